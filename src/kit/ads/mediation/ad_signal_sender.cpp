/*
 * Sends ad signals to the SDK, holding them back while consent is open or the SDK has not started.
 * Dispatch sends, queues or drops each signal by the gate's answer. Nothing here polls that gate,
 * so FlushPendingSignals has to be called when consent or the SDK state changes. Resource changes
 * are summed first and reach Dispatch on a timer or when the app goes to the background.
 */
#include "kit/ads/mediation/ad_signal_sender.h"

#include <algorithm>
#include <utility>

#include "engine/routines/waits.h"
#include "engine/text/numbers.h"
#include "kit/config/zav_kit_config.h"
#include "kit/consent/consent_manager.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_coroutine_runner.h"

namespace mall::kit {
namespace {

std::string Describe(const sdk::Fields& parameters) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : parameters) pairs.push_back(name + "=" + sdk::ValueText(value));
    return pairs.empty() ? "(no params)" : Join(" ", pairs);
}

}  // namespace

void AdSignalSender::Dispatch(AdSignalEvent event, sdk::Fields parameters) {
    Signal signal{std::string(AdSignalNames::For(event)), std::move(parameters)};
    if (!config_.sendAppLovinEvents || signal.name.empty()) return;

    switch (EvaluateSignalGate()) {
        case SignalGate::Send: return SendSignal(signal);
        case SignalGate::Wait: return Enqueue(std::move(signal));
        case SignalGate::Drop: return;
    }
}

void AdSignalSender::TrackAdActivitySignal(AdSignalEvent signal) {
    // Ad activity needs two switches: this one, and sendAppLovinEvents inside Dispatch.
    if (config_.sendAppLovinAdEvents) Dispatch(signal);
}

AdSignalSender::SignalGate AdSignalSender::EvaluateSignalGate() const {
    const AdConsentState consent = ConsentManager::AdConsent();
    if (consent == AdConsentState::Denied) return SignalGate::Drop;
    // Consent without a started SDK still waits, and so does a started SDK without an answer on
    // consent. Only a denial drops.
    return consent == AdConsentState::Granted && sdkStarted ? SignalGate::Send : SignalGate::Wait;
}

void AdSignalSender::Enqueue(Signal signal) {
    // A full queue keeps its oldest signals and loses the new one.
    if (pendingSignals_.size() < MAX_PENDING_SIGNALS) {
        pendingSignals_.push_back(std::move(signal));
    } else {
        KitLog::Error("Ad signal queue full ({0}) — dropping {1}. Did the consent flow ever run?", MAX_PENDING_SIGNALS,
                      signal.name);
    }
}

void AdSignalSender::FlushPendingSignals() {
    const SignalGate gate = EvaluateSignalGate();
    if (pendingSignals_.empty() || gate == SignalGate::Wait) return;

    // Empties the queue before either branch, so a denial clears it too, and a signal queued
    // during the sending cannot disturb the loop.
    const std::vector<Signal> waiting = std::exchange(pendingSignals_, {});
    if (gate == SignalGate::Drop) {
        KitLog::Info("Dropping {0} queued ad signal(s) — consent or ATT denied", waiting.size());
        return;
    }
    KitLog::Info("Flushing {0} queued ad signal(s)", waiting.size());
    for (const Signal& signal : waiting) SendSignal(signal);
}

void AdSignalSender::SendSignal(const Signal& signal) {
    sdk_.TrackEvent(signal.name, signal.parameters);
    KitLog::Info("Ad signal sent: {0} {1}", signal.name, Describe(signal.parameters));
}

// ---- Resources

void AdSignalSender::TrackResourceChange(ZavResourceType resourceType, int delta) {
    // Gains and losses are kept apart and losses keep their sign: +10, +5 and -3 give 15 earned
    // and -3 spent, not 12.
    if (delta == 0 || !config_.sendAppLovinEvents) return;
    (delta > 0 ? resourceEarned_ : resourceSpent_)[resourceType] += delta;

    // The first change starts the timer loop and the background handler. The flag stays set, so
    // neither is added twice.
    if (std::exchange(resourceFlushRunning_, true)) return;
    ZavCoroutineRunner::OnAppBackgrounded().Add(this, &AdSignalSender::FlushResourceSignals);
    ResourceFlushLoop();
}

Job AdSignalSender::ResourceFlushLoop() {
    while (true) {
        // The lower bound keeps a zero or negative setting from making the loop flush without a
        // pause.
        co_await WaitRealSeconds(std::max(kShortestFlushSeconds, config_.appLovinResourceFlushSeconds));
        FlushResourceSignals();
    }
}

// Runs on backgrounding as well, since the system may end the app there before the timer comes
// round.
void AdSignalSender::FlushResourceSignals() {
    FlushResourceBucket(resourceEarned_);
    FlushResourceBucket(resourceSpent_);
}

void AdSignalSender::FlushResourceBucket(ResourceBucket& bucket) {
    // The bucket is emptied before anything is dispatched, so no sum is sent twice.
    for (const auto& [resourceType, sum] : std::exchange(bucket, {})) {
        Dispatch(AdSignalEvent::VirtualResourceTransaction,
                 {{"value", ToText(SaturateToInt(static_cast<double>(sum)))},
                  {"resource_type", std::string(AdSignalNames::For(resourceType))}});
    }
}

}  // namespace mall::kit
