/*
 * Remembers the latest shows in a short queue and joins each callback to the newest show of its
 * unit. Revenue that comes before the display is held until End settles the show; revenue after
 * the display passes at once.
 */
#include "kit/ads/max/fullscreen_show_gate.h"

#include <algorithm>
#include <utility>

namespace mall::kit {

bool FullscreenShowGate::BeginShow(std::string_view unit) {
    const std::scoped_lock guard(lock_);
    bool lostHeldEvent = false;
    // The fifth show pushes out the first, whose late callbacks then no longer find it.
    if (shows_.size() >= History) {
        lostHeldEvent = shows_.front().ShownHeld;
        shows_.pop_front();
    }
    shows_.push_back({.Unit = std::string(unit)});
    return lostHeldEvent;
}

FullscreenShowGate::RevenueDecision FullscreenShowGate::OnRevenue(std::string_view unit) {
    const std::scoped_lock guard(lock_);
    Show* show = Find(unit);
    if (!show) return {};

    const int count = ++show->RevenueCount;
    // For a repeat, the count is what tells the caller not to raise the event again.
    if (count > 1 || show->Display == DisplayState::Displayed) return {count, ShownDecision::Now};
    if (show->Display != DisplayState::Pending) return {count, ShownDecision::Dropped};
    show->ShownHeld = true;
    return {count, ShownDecision::Held};
}

bool FullscreenShowGate::End(std::string_view unit, DisplayState state) {
    const std::scoped_lock guard(lock_);
    Show* show = Find(unit);
    if (!show || show->Display != DisplayState::Pending) return false;
    show->Display = state;
    // Clearing the mark lets the held event be released once.
    return std::exchange(show->ShownHeld, false);
}

bool FullscreenShowGate::TryGrantReward(std::string_view unit) {
    const std::scoped_lock guard(lock_);
    Show* show = Find(unit);
    return !show || !std::exchange(show->RewardGranted, true);
}

// Callers must hold lock_ while they use the returned pointer.
FullscreenShowGate::Show* FullscreenShowGate::Find(std::string_view unit) {
    const auto latest = std::find_if(shows_.rbegin(), shows_.rend(),
                                     [unit](const Show& show) { return unit.empty() || show.Unit == unit; });
    return latest == shows_.rend() ? nullptr : &*latest;
}

}  // namespace mall::kit
