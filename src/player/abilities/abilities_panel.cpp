/*
 * Draws the manager's rows as nodes of a scrolling column and runs a purchase from the press of
 * the button to what follows it. UpgradeButton checks the balance and starts Upgrade, which
 * scrolls to the node if needed, has the manager buy the row, and lets AbilityEarnUIScale play the
 * effects and then scroll on or open the popup for a special row. A press without enough tokens
 * leads to the gem offer instead, and ExchangeButton returns from it to the tree. Progress is read
 * from the manager's AbilityCurrentLevel rather than kept here.
 */
#include "player/abilities/abilities_panel.h"

#include <algorithm>

#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "economy/money/currency_manager.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "player/abilities/abilities_manager.h"
#include "player/skins/skin_controller.h"
#include "player/skins/skin_panel.h"
#include "services/event_manager.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/popups/popup_manager.h"

namespace mall {

namespace {

constexpr std::string_view kTutorialDoneKey = "AbilityTutorialDone";
constexpr int kTokensPerGem = 3;

constexpr int kNodesAtFoot = 3;  // the column does not scroll for these
constexpr int kNodesGrown = 11;
constexpr float kGrowStagger = 0.05f, kGrowSeconds = 0.25f;
constexpr float kScrollSeconds = 0.25f, kScrolledToWithin = 0.2f;
constexpr float kVeilSeconds = 0.8f;
constexpr float kHintSeconds = 0.5f;
constexpr float kButtonPunch = 1.5f, kButtonPunchSeconds = 0.5f;
constexpr float kNodePunchSeconds = 0.75f;
constexpr float kUpgradeCooldown = 0.6f;

AbilitiesManager& Tree() { return *AbilitiesManager::instance; }

SkinPanel& Popup() { return *SkinController::instance->skinPanel; }

std::string SmallLevel(int level) { return Format("<size=90%>lvl </size>{0}", level); }

}  // namespace

// `level` is the place in the tree, while ability.abilityLevel counts within the kind. Special
// rows change their picture with the latter; ordinary ones start with the first picture whatever
// their level. This must run before SetHolderUnlocked, which uses the icon kept here.
void AbilitiesHolder::SetHolderProperties(const Ability& ability, const AbilityProperties& kind, int level) {
    isSpecial = ability.IsSpecial();
    levelText->text = SmallLevel(level);
    abilityText->text = ability.abilityDisplayName;
    abilityValueText->text =
        Format(ability.abilityType == AbilityType::Capacity ? "+{0}" : "+{0}%", ability.abilityValue);
    abilityLevelText->text = isSpecial ? SmallLevel(ability.abilityLevel) : ToText(ability.abilityLevel);

    abilityImage->sprite = kind.GetSprite(isSpecial ? ability.abilityLevel : 1);
    unlockedIcon_ = isSpecial ? Picture() : kind.abilityUnlockedSprite;
    specialBackgroundSprite->color = kind.GetSpecialBackgroundSprite(ability.abilityLevel);
    specialBackgroundSprite->node().SetActive(isSpecial);
    miniAbilityIcon->sprite = kind.specialMiniIcon;
    miniAbilityIcon->node().SetActive(isSpecial);
}

// Works one way: SetHolderLocked does not bring back the text colours or the picture replaced
// here.
void AbilitiesHolder::SetHolderUnlocked() {
    ShowUnlocked(true);
    levelText->color = abilityText->color = abilityValueText->color = unlockedAbilityColor;
    if (unlockedIcon_) abilityImage->sprite = unlockedIcon_;
}

void AbilitiesHolder::ShowUnlocked(bool unlocked) {
    for (const Ref<Node> object : unlockedObjects) object->SetActive(unlocked);
    if (lockedLock) lockedLock->SetActive(!unlocked);
}

void AbilitiesSpecialInfo::SetAbilitiyInfo(std::string name, std::string info, Picture sprite) {
    abilityName->text = std::move(name);
    abilityInfo->text = std::move(info);
    abilityIcon->sprite = std::move(sprite);
}

// ---- Filling

void AbilitiesPanel::OnValidate() {
    Require(scroll && distanceControl && darkBackground && darkLimitStart, "the tree needs its column and its veil");
    Require(upgradeButtonComponent && exchangeButton && btnSkin && exitButton, "the tree needs its buttons");
}

void AbilitiesPanel::OnCreate() {
    upgradeButtonComponent->onClick.Add(this, &AbilitiesPanel::UpgradeButton);
    exchangeButton->OnButtonClicked.Add(this, &AbilitiesPanel::ExchangeButton);
    scroll->onValueChanged.Add(this, &AbilitiesPanel::CheckNextSpecialAbility);
}

void AbilitiesPanel::LoadAbilitiesPanel() {
    const AbilitiesManager& tree = Tree();
    for (int index = 0; index < std::ssize(tree.abilityList); ++index) {
        const Ability& ability = tree.abilityList[index];
        AbilitiesHolder& holder = *abilities[index];
        holder.SetHolderProperties(ability, tree.abilitiesConfig.Of(ability.abilityType),
                                   AbilitiesManager::kFirstRowLevel + index);
        // With nothing bought AbilityCurrentLevel is -1, so even index 0 counts as locked.
        index > tree.AbilityCurrentLevel ? holder.SetHolderLocked() : holder.SetHolderUnlocked();
    }
    SetAbilitiesLevelText();
    SetTokenAmountText();
    // The player may have been quicker than the table.
    SetDarkBackgroundPosition();
    UpdateGridPosition(tree.AbilityCurrentLevel, 0);
}

void AbilitiesPanel::SetAbilitiesLevelText() {
    // With nothing bought this gives 2 - 1 = 1, and buying the first row gives 2, the level
    // printed on that row's node.
    levelText->text =
        Format("<size=90%>LEVEL </size>{0}", AbilitiesManager::kFirstRowLevel + Tree().AbilityCurrentLevel);
}

// With 4 tokens against a cost of 10, this prints a red 4 before the /10 and prepares the offer of
// 6 missing tokens. With enough tokens the offer keeps its last figures.
void AbilitiesPanel::SetTokenAmountText() {
    const Ability* next = Tree().NextAbility();
    if (!next) return;
    if (next->abilityCost == 0) {
        currencyText->text = "<color=green>FREE</color>";
        return;
    }
    const int tokens = SaturateToInt(CurrencyManager::instance->GetCurrencyValue(CurrencyType::Token));
    const int missing = next->abilityCost - tokens;
    currencyText->text = Format("<size=150%><color={0}>{1}</color></size>/{2}", missing > 0 ? "#FF5151" : "green",
                                tokens, next->abilityCost);
    if (missing > 0) SetNotEnoughtPanel(missing);
}

// ---- Opening and closing

bool AbilitiesPanel::IsTutorialDone() { return Prefs::HasKey(kTutorialDoneKey); }

void AbilitiesPanel::OnEnable() {
    if (!AbilitiesManager::instance) return;
    // A page closed in the middle of an upgrade starts afresh: the flag is reset here, and the
    // button's interactable in OnDisable.
    EnableUpgradeButton();
    StartRoutine(OpenAnimation());
    SetDarkBackgroundPosition();
    if (!IsTutorialDone()) StartRoutine(ShowHints());
    if (!CurrencyManager::instance) return;
    // Tokens can arrive while the page is open, and the upgrade button follows them every frame.
    CurrencyManager::instance->OnCurrencyUpdated.Add(this, &AbilitiesPanel::CurrencyUpdated);
    SetTokenAmountText();
}

void AbilitiesPanel::OnDisable() {
    // Pairs with the Add in OnEnable, which runs again at the next opening.
    if (CurrencyManager::instance) CurrencyManager::instance->OnCurrencyUpdated.RemoveAll(this);
    cachedNextSpecialAbility_ = nullptr;
    nextSpecialAbility->SetActive(false);
    upgradeButtonComponent->interactable = true;
    Popup().DisableNotification();
}

Routine AbilitiesPanel::OpenAnimation() {
    co_await NextFrame();
    const int bought = Tree().AbilityCurrentLevel;
    UpdateGridPosition(bought, 0);

    // Tweens with delays, rather than waits, so that closing the page leaves no node shrunk.
    const int last = std::min(bought + kNodesGrown, static_cast<int>(abilities.size()) - 1);
    // The node next for sale, bought + 1, keeps its full size. With bought at 4 and 99 nodes, last
    // is 15, so nodes 6 to 14 grow, with delays from 0.1 to 0.5 s. Close to the top of the tree
    // the range is empty.
    for (int index = bought + 2; index < last; ++index) {
        Node& holder = abilities[index]->node();
        Tweens::Kill(holder);
        Tweens::Scale(holder.SetLocalScale(0), 1, kGrowSeconds)
            .SetEase(Ease::OutBack)
            .SetDelay(kGrowStagger * static_cast<float>(index - bought));
    }
}

Routine AbilitiesPanel::ShowHints() {
    ShowTutorial(true);
    co_await StaticRoutines::wait_01;
    for (const Ref<Node> hint : tutorialObjectParent->Children()) {
        hint->SetActive(true);
        Tweens::Scale(hint, 1, kHintSeconds).From(Vec3(0));
        co_await StaticRoutines::wait_1;
    }
}

void AbilitiesPanel::ShowTutorial(bool shown) {
    tutorialObjectParent->SetActive(shown);
    btnSkin->node().SetActive(!shown);
    exitButton->SetActive(!shown);
}

// ---- The column

void AbilitiesPanel::UpdateGridPosition(int nextUnlockIndex, float time) {
    // Indices below 3 leave the column at its foot, which also covers -1 and 0, where index - 1
    // would fall outside the list. Otherwise the column is shifted by the height of the node
    // before the given one: for index 7, by that of node 6.
    const float y = nextUnlockIndex < kNodesAtFoot ? 0 : abilities[nextUnlockIndex - 1]->node().LocalPosition().y;
    Node& column = scroll->content->node();
    // Dragging would fight the tween. If a running tween is killed here, the new one takes over
    // switching the scroll view back on.
    scroll->SetEnabled(false);
    Tweens::Kill(column);
    Tweens::LocalMove(column, Axis::Y, -y, time).SetEase(Ease::InOutQuad).OnComplete(this, [this] {
        scroll->SetEnabled(true);
    });
}

void AbilitiesPanel::SetDarkBackgroundPosition() {
    const int bought = Tree().AbilityCurrentLevel;
    // Null leaves the veil alone, so that the tutorial's tween can move it to darkLimitStart
    // without LateUpdate pulling it back.
    currentDarkParent_ = bought < 0 ? nullptr : abilities[bought]->darkStartPoint;
}

void AbilitiesPanel::MoveDarkBackgroundForTutorial() {
    Tweens::Move(darkBackground, darkLimitStart->Position(), kVeilSeconds);
}

void AbilitiesPanel::LateUpdate() {
    if (currentDarkParent_) darkBackground->SetPosition(currentDarkParent_->Position());
}

// Runs as the column scrolls. A previewed node is kept while it is still between the limits; after
// that the search goes from the last row down, so if rows 20 and 24 are both in range, 24 is
// shown.
void AbilitiesPanel::CheckNextSpecialAbility() {
    const auto isAhead = [this](Ref<AbilitiesHolder> holder) {
        const float y = holder->Position().y;
        return holder->isSpecial && y > minLimitTransform->Position().y && y < maxLimitTransform->Position().y;
    };
    Ref<AbilitiesHolder>& previewed = cachedNextSpecialAbility_;
    if (previewed && isAhead(previewed)) return;

    const auto farthest = std::find_if(abilities.rbegin(), abilities.rend(), isAhead);
    previewed = farthest != abilities.rend() ? *farthest : nullptr;
    nextSpecialAbility->SetActive(previewed != nullptr);
    if (!previewed) return;
    nextSpecialAbilityImage->sprite = previewed->abilityImage->sprite;
    nextSpecialAbilityBackgroundImage->color = previewed->specialBackgroundSprite->color;
    // Relies on the nodes being siblings in row order: the one with sibling index 8 is labelled
    // Lv10.
    nextSpecialAbilityLevelText->text =
        Format("Lv{0}", AbilitiesManager::kFirstRowLevel + previewed->node().SiblingIndex());
}

// ---- Upgrading

void AbilitiesPanel::UpgradeButton() {
    // The flag holds back further presses from here until 0.6 s after the purchase, so a second
    // Upgrade cannot start while the first is still scrolling to its node.
    if (!upgradeButtonAvailable_ || !Tree().NextAbility()) return;
    if (!Tree().IsTokenEnough()) return TokenNotEnough();
    upgradeButtonAvailable_ = false;
    upgradeButtonComponent->interactable = false;
    StartRoutine(Upgrade());
}

Routine AbilitiesPanel::Upgrade() {
    const int next = Tree().AbilityCurrentLevel + 1;
    const Ref<AbilitiesHolder> holder = abilities[next];
    if (Distance(distanceControl->Position(), holder->Position()) > kScrolledToWithin) {
        UpdateGridPosition(next, kScrollSeconds);
        co_await WaitSeconds(kScrollSeconds);
    }

    // Written before the purchase, so that the flush in BuyCurrentAbility covers it too.
    Prefs::SetInt(kTutorialDoneKey, 1);
    ShowTutorial(false);
    holder->SetHolderUnlocked();
    Tree().BuyCurrentAbility();
    // Comes after the purchase, because it places the veil by the new AbilityCurrentLevel.
    AbilityEarnUIScale(*holder);

    Tweens::PunchScale(upgradeButtonComponent->node(), Vec3(kButtonPunch), kButtonPunchSeconds, {.vibrato = 1})
        .OnComplete(this, [this] { upgradeButtonComponent->interactable = true; });
}

void AbilitiesPanel::AbilityEarnUIScale(AbilitiesHolder& holder) {
    Tweens::Field(holder.holderFlash, holder.holderFlash->color.a, 0, kNodePunchSeconds).From(1.0f);
    SetDarkBackgroundPosition();
    ZavVibration::instance->VibrateMedium();
    Invoke("EnableUpgradeButton", kUpgradeCooldown, [this] { EnableUpgradeButton(); });

    // The level is read when the punch ends, not now: if another row has been bought in the
    // meantime, the column goes to the newest one.
    const auto moveOn = [this, special = holder.isSpecial] {
        special ? Tree().OpenSpecialInfo() : UpdateGridPosition(Tree().AbilityCurrentLevel, kScrollSeconds);
    };
    // When rows are bought quickly, this node may still be growing from OpenAnimation. Completing
    // that tween brings it to full size before the punch, where killing it would leave it small.
    Tweens::Complete(holder.node());
    Tweens::PunchScale(holder.node(), Vec3(1), kNodePunchSeconds, {.vibrato = 1, .elasticity = 0.5f})
        .SetEase(Ease::OutBack)
        .OnComplete(this, moveOn);
}

// ---- Tokens for gems

void AbilitiesPanel::CurrencyUpdated(CurrencyType type, int value) {
    if (type == CurrencyType::Token) SetTokenAmountText();
}

int AbilitiesPanel::GemsFor(int missingTokens) {
    // Rounds up: 6 missing tokens cost (6 + 2) / 3 = 2 gems, and 7 cost 3. The minimum of 1 covers
    // a count of 0, which would otherwise come to no gems.
    return std::max(1, (missingTokens + kTokensPerGem - 1) / kTokensPerGem);
}

void AbilitiesPanel::TokenNotEnough() {
    // Fills the offer through SetNotEnoughtPanel before the popup appears, so that it shows the
    // current shortfall.
    SetTokenAmountText();
    Popup().ClosePanels();
    PopupManager::instance->ShowPopup(PopupType::AbilitiesNotEnoughPanel, Priority::Urgent);
}

void AbilitiesPanel::SetNotEnoughtPanel(int neededCount) {
    // Kept so that ExchangeButton hands over the count shown and charges the same price as the
    // button: 7 tokens for 3 gems.
    cachedTokenCount_ = neededCount;
    neededCountTM->text = ToText(neededCount);
    exchangeButton->SetButton(GemsFor(neededCount));
}

void AbilitiesPanel::ExchangeButton(bool success) {
    if (success) {
        const int gems = GemsFor(cachedTokenCount_);
        CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Token, static_cast<float>(cachedTokenCount_));
        CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, static_cast<float>(-gems));
        EventManager::instance->AbilityExchangeEvent(Tree().AbilityCurrentLevel, gems);
        PopupManager::instance->HidePopup(PopupType::AbilitiesNotEnoughPanel);
        Popup().OpenAbilitiesPanel();
    }
    SetTokenAmountText();
}

}  // namespace mall
