/*
 * Probes the network and shows or hides the popup by the result. Regained focus, a failed ad load
 * and a retry can each start CheckInternetConnection, which ends in OnInternetProvided or, if the
 * popup is not up yet, in RaiseConnectionError and its countdown. One flag keeps probes from
 * overlapping, and one handle keeps a single countdown.
 */
#include "services/remote_config_connection_check.h"

#include <memory>
#include <optional>

#include "core/singletons.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/widgets/text.h"
#include "sdk/network.h"
#include "services/vezo_razuvu_durezi.h"

namespace mall {

namespace {

constexpr int kCountdownSeconds = 5;
constexpr float kProbeTimeoutSeconds = 5;

}  // namespace

void RemoteConfigConnectionCheck::OnValidate() {
    Require(popUpObject && popUpBg && timerButton && RetryButton && timerText, "lacks a piece of its popup");
}

void RemoteConfigConnectionCheck::Start() { KeepAsOnlyInstance(instance, *this); }

void RemoteConfigConnectionCheck::OnApplicationFocus(bool focused) {
    if (focused) StartRoutine(CheckInternetConnection(false, true));
}

void RemoteConfigConnectionCheck::RaiseConnectionError() {
    ShowPopup(true);
    // Two countdowns at once would both write the text, and the older one would bring up the retry
    // button too early.
    countdown_.Stop();
    countdown_ = StartRoutine(CountDown());
}

// On real time: the popup may be covering the very panel that has stopped the game.
Routine RemoteConfigConnectionCheck::CountDown() {
    timerButton->SetActive(true);
    RetryButton->SetActive(false);
    for (int timer = kCountdownSeconds; timer > 0; --timer) {
        SetTimerText(timer);
        co_await WaitRealSeconds(1);
    }
    SetTimerText(0);
    timerButton->SetActive(false);
    RetryButton->SetActive(true);
}

void RemoteConfigConnectionCheck::RetryFetch() {
    ShowPopup(false);
    Log::Warning("retry fetch, fetch activated: {}", ToText(VezoRazuvuDurezi::IsReady()));
    // With values already fetched only the connection is in question; otherwise the fetch itself
    // is tried again.
    if (VezoRazuvuDurezi::IsReady()) {
        StartRoutine(CheckInternetConnection(false, false));
    } else {
        VezoRazuvuDurezi::Refetch({});
    }
}

Routine RemoteConfigConnectionCheck::CheckInternetConnection(bool popUpActivate, bool retryFetch) {
    if (std::exchange(checkingConnection_, true)) co_return;
    // Made only after the early exit above: otherwise a call turned away would clear the flag of
    // the probe still running.
    const Finally done([this] { checkingConnection_ = false; });

    // Acts only on a difference, so a popup that is already up keeps its countdown.
    if (popUpActivate != IsPopupShown()) popUpActivate ? RaiseConnectionError() : ShowPopup(false);

    // Shared with the callback, which may come after this routine is gone. Empty means no result
    // yet, which is not the same as false.
    const auto reached = std::make_shared<std::optional<bool>>();
    sdk::Get<sdk::INetwork>().Probe(probeUrl, kProbeTimeoutSeconds,
                                    [reached](const sdk::Failure& failure) { *reached = !failure; });
    co_await WaitUntil([reached] { return reached->has_value(); });

    if (**reached) {
        OnInternetProvided(retryFetch);
    } else if (!IsPopupShown()) {
        RaiseConnectionError();
    }
}

void RemoteConfigConnectionCheck::OnInternetProvided(bool retryFetch) {
    ShowPopup(false);
    if (!retryFetch || VezoRazuvuDurezi::IsReady()) return;
    Log::Info("On internet provided retry fetch");
    VezoRazuvuDurezi::Refetch({});
}

// Fits one digit only: 5 gives "00:05", but 10 would give "00:010".
void RemoteConfigConnectionCheck::SetTimerText(int seconds) const { timerText->text = "00:0" + ToText(seconds); }

void RemoteConfigConnectionCheck::ShowPopup(bool shown) const {
    popUpObject->SetActive(shown);
    popUpBg->SetActive(shown);
}

bool RemoteConfigConnectionCheck::IsPopupShown() const { return popUpObject->IsActiveSelf(); }

}  // namespace mall
