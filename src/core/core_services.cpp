/*
 * Hangs each service on a child node of its own, named after its type, and only if a search finds
 * none already running.
 */
#include "core/core_services.h"

#include "core/database/database_controller.h"
#include "core/internet_monitor.h"
#include "core/localization.h"
#include "core/notification_manager.h"
#include "core/settings/zav_vibration.h"
#include "engine/scene/scene.h"

namespace mall {

namespace {

template <class Service>
void AddIfMissing(Node& scene) {
    // The search is not limited to the node passed in, so a service that lives elsewhere also
    // counts.
    if (!Scene::Find<Service>()) scene.AddChild(TypeName(typeid(Service))).Add<Service>();
}

}  // namespace

void AddPersistentServices(Node& scene) {
    AddIfMissing<DatabaseController>(scene);
    AddIfMissing<LocalizationManager>(scene);
    AddIfMissing<ZavVibration>(scene);
    AddIfMissing<NotificationManager>(scene);
    AddIfMissing<InternetMonitor>(scene);
}

}  // namespace mall
