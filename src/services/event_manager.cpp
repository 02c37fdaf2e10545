#include "services/event_manager.h"

#include "engine/log.h"
#include "engine/scene/scene.h"

namespace mall {

void EventManager::OnCreate() {
    if (instance) return Destroy(node());
    instance = this;
    Scene::KeepAcrossLoads(node());
}

void EventManager::SendAdjustEvent(const std::string& token, const sdk::CallbackParameters& parameters) {
    Log::Info("[EventManager] Sending an attribution event");
    sdk::Get<sdk::IAttribution>().TrackEvent(token, parameters);
}

}  // namespace mall
