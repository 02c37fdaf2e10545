// The no-connection popup: it counts down, then offers a retry. It is an overlay of its own, outside the popup queue,
// and the game goes on behind it. The first one lives for the whole run; later copies destroy their node.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace mall {

class Text;

class RemoteConfigConnectionCheck final : public Component {
public:
    // Set at its first frame.
    static inline Ref<RemoteConfigConnectionCheck> instance;

    Ref<Node> popUpObject, popUpBg;
    Ref<Node> timerButton, RetryButton;
    Ref<Text> timerText;
    // Any page that is reliably there.
    std::string probeUrl = "https://www.example.org/";

    void RaiseConnectionError();
    // A refetch that fails does not bring the popup back; the next failed probe does.
    void RetryFetch();
    void OnAdLoadFailedToNetwork() { StartRoutine(CheckInternetConnection(true, false)); }

    void OnValidate() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    // One probe at a time. `popUpActivate` says whether the popup shows meanwhile.
    Routine CheckInternetConnection(bool popUpActivate, bool retryFetch);
    void OnInternetProvided(bool retryFetch);
    Routine CountDown();
    void SetTimerText(int seconds) const;
    void ShowPopup(bool shown) const;
    bool IsPopupShown() const;

    RoutineHandle countdown_;
    bool checkingConnection_ = false;
};

}  // namespace mall
