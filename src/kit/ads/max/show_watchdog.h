// Gives up on a show that the SDK never answers, so that whoever asked for it is not left waiting for ever.
// A released unit is "late" (callbacks that still come for it are not to be trusted) and "held out" (it is not shown
// again until it has reloaded). Safe to call from any thread. An empty unit stands for the watched one.
#pragma once

#include <mutex>
#include <set>
#include <string>

namespace mall::kit {

class ShowWatchdog {
public:
    static constexpr float DefaultTimeoutSeconds = 15;
    // One long frame, such as the return from the background, must not use up the time-out.
    static constexpr float MaxTickSeconds = 0.5f;

    enum class CallbackRoute { Current, Late, Stray };

    explicit ShowWatchdog(float timeoutSeconds = DefaultTimeoutSeconds);

    const float TimeoutSeconds;

    bool Active() const;
    bool Displayed() const;
    bool Counting() const;
    float ForegroundSeconds() const;
    std::string Unit() const;

    void Start(const std::string& unit);
    void OnDisplayed(const std::string& unit);
    void Stop(const std::string& unit);

    // True exactly when this tick released the show.
    bool Tick(float deltaSeconds, bool foreground);

    CallbackRoute Route(const std::string& unit) const;
    bool IsLate(const std::string& unit) const;
    bool IsHeldOut(const std::string& unit) const;
    void OnLoaded(const std::string& unit);
    void OnLateEnd(const std::string& unit);

private:
    bool Watches(const std::string& unit) const { return active_ && (unit.empty() || unit == unit_); }

    mutable std::mutex lock_;
    std::set<std::string> late_;
    std::set<std::string> heldOut_;
    std::string unit_;
    bool active_ = false;
    bool displayed_ = false;
    float foreground_ = 0;
};

}  // namespace mall::kit
