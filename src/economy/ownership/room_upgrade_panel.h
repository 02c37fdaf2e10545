// The choice among three looks that a room offers at each of its levels: two free, the third for an ad or for gems.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/event.h"
#include "engine/scene/node.h"
#include "engine/widgets/picture.h"

namespace mall {

class Image;
class Text;

inline constexpr int kRoomLooks = 3;

struct RoomLevelValues {
    int bonusStarInt = 0;
    int roomPrice = 0;
    std::string TitleText;
    Picture roomSprite;
};

struct RoomLevels {
    std::array<RoomLevelValues, kRoomLooks> roomLevelValues;
    int extraExpForRW = 0;
};

struct RoomLevelsData {
    std::vector<RoomLevels> currentRoomLevels;  // by room level
};

class IUpgradableOwnership {
public:
    virtual int roomLevel() const = 0;  // from 0
    virtual void OnUnlocked() = 0;
    virtual void OnBought() = 0;

protected:
    ~IUpgradableOwnership() = default;
};

// A room whose look is chosen on the panel.
class IPanelSelectableUpgradableOwnership : public IUpgradableOwnership {
public:
    Event<Ref<Node>> OnAppliedEvent;
    bool alreadyAddedExp = false;

    virtual const RoomLevelsData& currentRoomLevels() const = 0;
    virtual void DisplayRoomVisual(int index, bool isSelected, bool isDisplay) = 0;
    virtual void MaterialSelection(int index, bool isSelected) = 0;
    // `buttonTransform` is where an effect may start from.
    virtual void OnApplied(int index, Ref<Node> buttonTransform) = 0;

protected:
    ~IPanelSelectableUpgradableOwnership() = default;
};

// The card of one look.
class RoomUpgradeButton final : public Component {
public:
    Ref<Text> roomPriceText, bonusStarText;
    Ref<Image> sprite;
    Ref<Node> buttonTransform, gemButtonTransform;
    Ref<Node> rewardedObject, ticketObject;  // badges; optional

    void Set(const RoomLevelValues& look) const;

    void OnEnable() override;
};

class RoomUpgradePanel final : public Component {
public:
    static constexpr int kGemPrice = 3;
    static constexpr int kPremiumLook = 2;
    // In place of a look: the premium one, for gems.
    static constexpr int kApplyForGems = 3;

    static inline Ref<RoomUpgradePanel> Instance;

    Ref<Node> Visual;
    Ref<Text> levelTM, gemTM;
    Color insufficientGemColor{1, 0, 0, 1}, sufficientGemColor = kWhite;
    std::array<Ref<RoomUpgradeButton>, kRoomLooks> buttons;
    std::vector<Ref<Node>> selectDeskObjects;  // a marker for each look
    std::vector<Ref<Image>> RaycastTargetButtons;
    Ref<Node> RoomTypeBgParent;  // optional

    // The saved key of the room whose choice is open. A room that is left in mid-choice is for sale again.
    std::string cachedOwnershipKey;

    void SetButtons(Ref<IPanelSelectableUpgradableOwnership> room);
    void OnOpened() const;
    void OnClosed() const { Visual->SetActive(false); }

    // Previews a look.
    void DisplayVisual(int index) const;
    // Selects one.
    void DisplayButtonClick(int index) const;
    void ApplyButtonClick(int index);
    // Settles on one, and destroys the panel.
    void SelectVisual(int index) const;

    void Start() override;

private:
    void Apply(int index, Ref<Node> from) const;
    void ApplyForAd() { Apply(kPremiumLook, buttons[kPremiumLook]->buttonTransform); }
    void MarkSelected(int index) const;
    void StringChanged() const;
    void OnApplicationEvent();

    Ref<IPanelSelectableUpgradableOwnership> currentRoom_;
};

}  // namespace mall
