// What skins there are, and how each is come by.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/economy_types.h"
#include "engine/ref.h"
#include "engine/widgets/picture.h"

namespace mall {

class Node;

struct SkinProgressUnlockProperties {
    ProgressType targetProgressType = ProgressType::Level;
    int targetProgressMapIndex = 0;
    int targetProgressLevel = 0;  // as the player sees it on that map; 0 is never reached
    int targetProgressExp = 0;    // to hold as well, on the map being played
};

struct SkinPlayerProperties {
    float incomeBonus = 0;  // in percent; only shown
};

struct SkinConfig {
    enum class SkinGetType { Free, Progress, Gem, Rewarded };

    std::string skinID;  // part of saved keys
    std::string skinName;
    std::string skinUnlockInformation;
    Picture skinSprite;
    Picture fundSkinSprite;  // optional
    bool isMale = true;
    bool isEliteReward = false;
    SkinGetType skinGetType = SkinGetType::Free;
    SkinProgressUnlockProperties skinProgressUnlockProperties;
    int skinGemValue = 0;
    SkinPlayerProperties skinPlayerProperties;
    std::string eventToken;

    // Its portrait as a prize of the level pass.
    Picture GetFundSkinSprite() const { return fundSkinSprite ? fundSkinSprite : skinSprite; }
    bool IsProgressReached() const;
    // Free, or stored as unlocked.
    bool IsUnlocked() const;
};

struct SkinPanelConfig {
    std::vector<SkinConfig> skinList;  // in the order of the panel

    // Null for an unknown id.
    const SkinConfig* GetSkinConfig(std::string_view skinID) const;
};

// One object for each skin, of which one shows at a time.
struct SkinVisuals {
    std::map<std::string, Ref<Node>> bySkinID;

    void Show(std::string_view skinID) const;
};

}  // namespace mall
