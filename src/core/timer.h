// Countdowns on game time, at most one for each object and interval. Those of one interval tick together.
//
// They count ticks, not seconds, and the first tick comes at the start: 3 ticks a second apart report 2 at once,
// 1 after a second, and complete after two. A countdown goes with the object it is attached to.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/scene/node.h"
#include "engine/text/ordered_map.h"

namespace mall {

class Timer final : public Component {
public:
    struct TimerObject {
        double time = 0;
        double timeLeft = 0;
        std::function<void(double timeLeft)> onTimerTick;
        std::function<void()> onTimerCompleted;

        double GetTimePassed() const { return time - timeLeft; }
    };

    static inline Ref<Timer> Instance;

    // Does nothing unless the interval and the time are positive. An object keeps the countdown it already has.
    void AddTimer(float interval, double time, Ref<Node> attachedObject, std::function<void(double)> onTimerTick,
                  std::function<void()> onTimerCompleted, bool startTimer = true);
    void RemoveTimer(float interval, Ref<Node> attachedObject);

    // Stopped countdowns keep their remaining ticks.
    void StartTimer(float interval);
    void StopTimer(float interval);
    void StopAllTimers();

    void Dispose(float interval);
    void DisposeAll();

    // Stores the time of leaving; runs at every pause too.
    void ApplicationQuit();

    void OnCreate() override;
    void OnDisable() override { StopAllTimers(); }
    void OnDestroy() override { DisposeAll(); }

private:
    // The countdowns of one interval. Both are shared with a tick in progress, whose callbacks may remove either.
    struct TimerType {
        OrderedMap<Ref<Node>, std::shared_ptr<TimerObject>> timerObjects;
        std::optional<CancelSource> run;

        void Tick();
        void Remove(Ref<Node> attachedObject);
        void Stop();
    };

    std::shared_ptr<TimerType> FindOrLog(float interval, std::string_view complaint) const;
    static Routine TimerCoroutine(std::shared_ptr<TimerType> group, float interval);

    std::map<float, std::shared_ptr<TimerType>> timerTypes_;
};

}  // namespace mall
