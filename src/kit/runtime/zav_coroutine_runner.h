// The kit's foothold in the scene: it hosts the kit's routines across scene loads, drains the main-thread queue every
// frame, and turns the application's notices into two events.
#pragma once

#include "engine/event.h"
#include "engine/scene/component.h"

namespace mall::kit {

class ZavCoroutineRunner final : public Component {
public:
    // Made on first use. Empty when there is none and the application is quitting.
    static Ref<ZavCoroutineRunner> Instance();
    // Starts the routine on the host; without one, nothing happens.
    static RoutineHandle Run(Routine routine) { return StartRoutineOn(Instance(), std::move(routine)); }

    // Both are raised only while there is a host. Quitting counts as going to the background.
    static Event<>& OnAppBackgrounded();
    static Event<>& OnAppResumed();
    static bool AppPaused() { return instance_ && instance_->appPaused_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static inline Ref<ZavCoroutineRunner> instance_;

    bool appPaused_ = false;
};

}  // namespace mall::kit
