#include "kit/runtime/zav_service_provider.h"

#include <vector>

#include "engine/app.h"
#include "engine/per_run.h"
#include "engine/scene/scene.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {
namespace {

PerRun<std::vector<std::unique_ptr<IZavService>>> everyService;

void InitializeOne(IZavService& service) {
    if (service.IsInitialized()) return;
    try {
        service.Initialize();
        KitLog::Info("Initialized: {0}", service.ServiceName());
    } catch (const std::exception& error) {
        KitLog::Error("Failed to initialize {0}: {1}", service.ServiceName(), KitLog::Describe(error));
    }
}

}  // namespace

Ref<ZavServiceProvider> ZavServiceProvider::Instance() {
    if (!instance_ && CanCreateHost()) {
        instance_ = Scene::PersistentRoot().AddChild("[ZavKit ServiceProvider]").Add<ZavServiceProvider>();
    }
    return instance_;
}

bool ZavServiceProvider::CanCreateHost() { return !App::IsQuitting(); }

void ZavServiceProvider::OnCreate() {
    if (instance_ && instance_ != this) return Destroy(node());
    instance_ = this;
    Scene::KeepAcrossLoads(node());
}

void ZavServiceProvider::InitializeAll() {
    if (initialized_) return KitLog::Warning("Services already initialized.");
    KitLog::Info("Initializing all services...");
    // Over a copy of the names: a service may register another as it starts.
    for (const std::string_view interfaceName : services_.Keys()) InitializeOne(*services_.at(interfaceName));
    initialized_ = true;
    KitLog::Info("All services initialized.");
}

IZavService& ZavServiceProvider::Register(std::string_view interfaceName, std::unique_ptr<IZavService> service) {
    if (services_.contains(interfaceName)) {
        KitLog::Warning("Service {0} is already registered. Overwriting.", interfaceName);
    }
    IZavService& registered = *everyService->emplace_back(std::move(service));
    services_.Set(interfaceName, &registered);
    KitLog::Info("Registered service: {0}", registered.ServiceName());
    return registered;
}

void ZavServiceProvider::ReportMissing(std::string_view interfaceName) {
    KitLog::Error("Service {0} not found. Did you register it?", interfaceName);
}

}  // namespace mall::kit
