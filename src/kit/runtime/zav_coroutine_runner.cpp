#include "kit/runtime/zav_coroutine_runner.h"

#include "engine/per_run.h"
#include "engine/scene/scene.h"
#include "kit/runtime/zav_main_thread_queue.h"
#include "kit/runtime/zav_service_provider.h"

namespace mall::kit {
namespace {

PerRun<Event<>> appBackgrounded;
PerRun<Event<>> appResumed;

}  // namespace

Ref<ZavCoroutineRunner> ZavCoroutineRunner::Instance() {
    if (!instance_ && ZavServiceProvider::CanCreateHost()) {
        instance_ = Scene::PersistentRoot().AddChild("[ZavKit CoroutineRunner]").Add<ZavCoroutineRunner>();
    }
    return instance_;
}

Event<>& ZavCoroutineRunner::OnAppBackgrounded() { return *appBackgrounded; }
Event<>& ZavCoroutineRunner::OnAppResumed() { return *appResumed; }

void ZavCoroutineRunner::Update() {
    if (ZavMainThreadQueue* queue = ZavMainThreadQueue::Shared()) queue->Drain();
}

void ZavCoroutineRunner::OnApplicationPause(bool paused) {
    appPaused_ = paused;
    (paused ? appBackgrounded : appResumed)->Raise();
}

void ZavCoroutineRunner::OnApplicationQuit() { appBackgrounded->Raise(); }

void ZavCoroutineRunner::OnDestroy() {
    if (instance_ != this) return;
    appBackgrounded->Clear();
    appResumed->Clear();
}

}  // namespace mall::kit
