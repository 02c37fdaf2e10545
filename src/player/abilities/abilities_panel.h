// The abilities page: the tree as a column that grows upwards, dimmed above the last row bought, and the button that
// buys the next. Until the first purchase it shows hints instead of a way out, so the first row had better be free.
#pragma once

#include <string>
#include <vector>

#include "core/kinds/economy_types.h"
#include "engine/color.h"
#include "engine/scene/component.h"
#include "engine/widgets/picture.h"

namespace mall {

class Button;
class CurrencySpendButton;
class Image;
class ScrollView;
class Text;
struct Ability;
struct AbilityProperties;

// One node of the tree.
class AbilitiesHolder final : public Component {
public:
    Ref<Text> levelText, abilityText, abilityValueText, abilityLevelText;
    Ref<Image> abilityImage;
    // Shown only for a special row.
    Ref<Image> specialBackgroundSprite, miniAbilityIcon;
    // Shown before the row is bought, and after.
    Ref<Node> lockedLock;
    std::vector<Ref<Node>> unlockedObjects;
    Color unlockedAbilityColor;
    Ref<Image> holderFlash;  // fades away at the purchase
    Ref<Node> darkStartPoint;

    bool isSpecial = false;

    void SetHolderProperties(const Ability& ability, const AbilityProperties& kind, int level);
    void SetHolderLocked() { ShowUnlocked(false); }
    void SetHolderUnlocked();

private:
    void ShowUnlocked(bool unlocked);

    Picture unlockedIcon_;
};

// What the popup after a special purchase says.
class AbilitiesSpecialInfo final : public Component {
public:
    Ref<Text> abilityName, abilityInfo;
    Ref<Image> abilityIcon;

    void SetAbilitiyInfo(std::string name, std::string info, Picture sprite);
};

class AbilitiesPanel final : public Component {
public:
    std::vector<Ref<AbilitiesHolder>> abilities;  // by row
    Ref<ScrollView> scroll;
    // Where the node to be bought is brought first.
    Ref<Node> distanceControl;
    // The veil over what is not bought, and where it starts while nothing is.
    Ref<Node> darkBackground, darkLimitStart;

    Ref<Text> levelText, currencyText;
    Ref<Button> upgradeButtonComponent, btnSkin;
    Ref<Node> exitButton, skinButtonNotification;
    // Its children are the hints, which appear in turn.
    Ref<Node> tutorialObjectParent;

    // The offer of the missing tokens for gems, on a popup of its own.
    Ref<Text> neededCountTM;
    Ref<CurrencySpendButton> exchangeButton;

    // A preview of the special node that lies between the two limits, out of sight.
    Ref<Node> nextSpecialAbility;
    Ref<Image> nextSpecialAbilityImage, nextSpecialAbilityBackgroundImage;
    Ref<Text> nextSpecialAbilityLevelText;
    Ref<Node> minLimitTransform, maxLimitTransform;

    static bool IsTutorialDone();
    static int GemsFor(int missingTokens);

    // For the manager. These work while the page is hidden.
    void LoadAbilitiesPanel();
    void SetAbilitiesLevelText();
    void SetTokenAmountText();
    void MoveDarkBackgroundForTutorial();

    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Routine OpenAnimation();
    Routine ShowHints();
    void ShowTutorial(bool shown);
    void UpdateGridPosition(int nextUnlockIndex, float time);
    void SetDarkBackgroundPosition();
    void CheckNextSpecialAbility();

    void UpgradeButton();
    Routine Upgrade();
    void AbilityEarnUIScale(AbilitiesHolder& holder);
    void EnableUpgradeButton() { upgradeButtonAvailable_ = true; }
    void TokenNotEnough();
    void SetNotEnoughtPanel(int neededCount);
    void ExchangeButton(bool success);
    void CurrencyUpdated(CurrencyType type, int value);

    bool upgradeButtonAvailable_ = true;
    int cachedTokenCount_ = 0;
    Ref<Node> currentDarkParent_;
    Ref<AbilitiesHolder> cachedNextSpecialAbility_;
};

}  // namespace mall
