// Tells the mediation SDK what the player does, if the configuration asks for that and the player has consented.
// Signals wait for the answer; resource changes, which come at game speed, are summed and sent now and then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/text/ordered_map.h"
#include "kit/ads/ad_signals.h"
#include "sdk/ad_sdk.h"

namespace mall::kit {

struct AdsConfig;

class AdSignalSender : public Object {
public:
    static constexpr std::size_t MAX_PENDING_SIGNALS = 32;
    static constexpr float kShortestFlushSeconds = 5;

    // Both must outlive the sender.
    AdSignalSender(const AdsConfig& config, sdk::IAdSdk& sdk) : config_(config), sdk_(sdk) {}

    // Until then even consented signals wait.
    bool sdkStarted = false;

    void Dispatch(AdSignalEvent signal, sdk::Fields parameters = {});
    // Ad views and clicks have a switch of their own.
    void TrackAdActivitySignal(AdSignalEvent signal);
    void TrackResourceChange(ZavResourceType resourceType, int delta);

    // Sends or drops what has been waiting, if it is now clear which.
    void FlushPendingSignals();

private:
    enum class SignalGate { Send, Wait, Drop };

    struct Signal {
        std::string name;
        sdk::Fields parameters;
    };
    using ResourceBucket = OrderedMap<ZavResourceType, std::int64_t>;

    SignalGate EvaluateSignalGate() const;
    void Enqueue(Signal signal);
    void SendSignal(const Signal& signal);

    Job ResourceFlushLoop();
    void FlushResourceSignals();
    void FlushResourceBucket(ResourceBucket& bucket);

    const AdsConfig& config_;
    sdk::IAdSdk& sdk_;
    std::vector<Signal> pendingSignals_;
    ResourceBucket resourceEarned_;
    ResourceBucket resourceSpent_;
    bool resourceFlushRunning_ = false;
};

}  // namespace mall::kit
