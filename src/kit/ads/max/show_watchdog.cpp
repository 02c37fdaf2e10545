/*
 * Times a show in foreground seconds and sorts callbacks by whether their unit is watched,
 * released or another one. Start begins a watch, OnDisplayed ends the counting but keeps the
 * watch, Stop ends it, and Tick releases the show at the time-out. Start and OnLateEnd clear both
 * marks of a released unit, while a load clears only the hold-out. The public methods take one
 * non-recursive mutex, so they must not call each other while holding it.
 */
#include "kit/ads/max/show_watchdog.h"

#include <algorithm>

namespace mall::kit {

// Zero, a negative number or NaN gives the default.
ShowWatchdog::ShowWatchdog(float timeoutSeconds)
    : TimeoutSeconds(timeoutSeconds > 0 ? timeoutSeconds : DefaultTimeoutSeconds) {}

bool ShowWatchdog::Active() const {
    const std::scoped_lock guard(lock_);
    return active_;
}

bool ShowWatchdog::Displayed() const {
    const std::scoped_lock guard(lock_);
    return displayed_;
}

bool ShowWatchdog::Counting() const {
    const std::scoped_lock guard(lock_);
    return active_ && !displayed_;
}

float ShowWatchdog::ForegroundSeconds() const {
    const std::scoped_lock guard(lock_);
    return foreground_;
}

std::string ShowWatchdog::Unit() const {
    const std::scoped_lock guard(lock_);
    return unit_;
}

void ShowWatchdog::Start(const std::string& unit) {
    const std::scoped_lock guard(lock_);
    unit_ = unit;
    active_ = true;
    displayed_ = false;
    foreground_ = 0;
    late_.erase(unit);
    heldOut_.erase(unit);
}

void ShowWatchdog::OnDisplayed(const std::string& unit) {
    const std::scoped_lock guard(lock_);
    if (Watches(unit)) displayed_ = true;
}

void ShowWatchdog::Stop(const std::string& unit) {
    const std::scoped_lock guard(lock_);
    if (Watches(unit)) active_ = false;
}

bool ShowWatchdog::Tick(float deltaSeconds, bool foreground) {
    const std::scoped_lock guard(lock_);
    if (!active_ || displayed_ || !foreground) return false;
    // A 3-second frame adds only 0.5, so the default 15 seconds take at least 30 foreground ticks.
    if (deltaSeconds > 0) foreground_ += std::min(deltaSeconds, MaxTickSeconds);
    if (foreground_ < TimeoutSeconds) return false;

    active_ = false;
    late_.insert(unit_);
    heldOut_.insert(unit_);
    return true;
}

ShowWatchdog::CallbackRoute ShowWatchdog::Route(const std::string& unit) const {
    const std::scoped_lock guard(lock_);
    // Tested first, so a released unit stays late even while another unit is being watched; the
    // next line would call it stray.
    if (late_.contains(unit)) return CallbackRoute::Late;
    return active_ && !Watches(unit) ? CallbackRoute::Stray : CallbackRoute::Current;
}

bool ShowWatchdog::IsLate(const std::string& unit) const {
    const std::scoped_lock guard(lock_);
    return late_.contains(unit);
}

bool ShowWatchdog::IsHeldOut(const std::string& unit) const {
    const std::scoped_lock guard(lock_);
    return heldOut_.contains(unit);
}

void ShowWatchdog::OnLoaded(const std::string& unit) {
    const std::scoped_lock guard(lock_);
    heldOut_.erase(unit);
}

void ShowWatchdog::OnLateEnd(const std::string& unit) {
    const std::scoped_lock guard(lock_);
    late_.erase(unit);
    heldOut_.erase(unit);
}

}  // namespace mall::kit
