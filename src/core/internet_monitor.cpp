/*
 * Polls reachability on a repeating timer and raises one shared event when the answer differs from
 * the last. The handlers live outside the component, so they can subscribe before a monitor
 * exists.
 */
#include "core/internet_monitor.h"

#include "core/singletons.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "sdk/network.h"

namespace mall {

namespace {

constexpr float kFirstPollDelay = 1;
constexpr float kPollInterval = 2;

PerRun<Event<bool>> onStatusChanged;

}  // namespace

bool InternetMonitor::IsOnline() { return sdk::Get<sdk::INetwork>().IsReachable(); }

Event<bool>& InternetMonitor::OnInternetStatusChanged() { return *onStatusChanged; }

void InternetMonitor::ResetStatics() {
    instance_ = nullptr;
    onStatusChanged->Clear();
}

void InternetMonitor::OnCreate() { KeepAsOnlyInstance(instance_, *this); }

void InternetMonitor::Start() {
    // Taken before the timer starts, so the first poll has a real state to compare with.
    wasConnected_ = IsOnline();
    InvokeRepeating("CheckInternetStatus", kFirstPollDelay, kPollInterval, [this] { CheckInternetStatus(); });
}

void InternetMonitor::CheckInternetStatus() {
    const bool isConnected = IsOnline();
    // Stores the new state and compares the old one in one step: readings of true, true, false
    // raise the event once, with false.
    if (std::exchange(wasConnected_, isConnected) == isConnected) return;
    Log::Info("[InternetMonitor] Connection changed: {}", ToText(isConnected));
    onStatusChanged->Raise(isConnected);
}

}  // namespace mall
