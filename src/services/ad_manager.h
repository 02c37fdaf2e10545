// The game's own corner of advertising. The first one lives for the whole run; later copies destroy their node.
// Ads themselves are shown through kit::ZavKit::Ads().
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/scene/component.h"

namespace mall {

// The ad units of each store, kept for whoever sets up a build. The kit takes its own from its configuration.
struct SDKBuilderSettings {
    std::string gp_bannerID, gp_interID, gp_rvID, gp_appOpenID;
    std::string ios_bannerID, ios_interID, ios_rvID, ios_appOpenID;
};

class AdManager final : public Component {
public:
    // How the player came by a reward.
    enum class RewardGetType { Rewarded, Ticket };

    // The install's first interstitial is triggered by the delayed trigger ownership, not the plain one.
    static constexpr bool FirstInterDelayedArm = true;

    // Set at the manager's first frame.
    static inline Ref<AdManager> instance;
    static Ref<AdManager> Instance() { return instance; }

    SDKBuilderSettings settings;
    bool editorUseUnlockOwnershipArm = false;

    // After each interstitial has closed.
    Event<> OnInterClosed;

    bool isFirstInterDelayedEditor() const { return !editorUseUnlockOwnershipArm; }
    void SetIsFirstInterDelayedEditor(bool delayed) { editorUseUnlockOwnershipArm = !delayed; }

    // Stops the player walking on behind whatever is about to cover the screen.
    void ResetJoystick();

    void Start() override;

private:
    Routine SendGameStartOnce();
};

}  // namespace mall
