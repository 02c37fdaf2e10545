/*
 * Fills the track of a level pass with prizes, opens the rows that the player's level has reached,
 * pays out claims and scrolls to where the player stands. FundPanel::SetPanel gives each row its
 * prizes and its level; a row reads that level when it is enabled, so the track has to be filled
 * before it is shown. Claims are stored in Prefs by tier, row and map, and a prize keeps a copy in
 * `claimed` to draw itself by. Update picks the big prize to hint at and leaves its place in
 * targetY for the jump button.
 */
#include "offers/level_pass/fund_panel.h"

#include <algorithm>

#include "core/helpers/value_convertor.h"
#include "core/save_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/map_registry.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/layout.h"
#include "offers/level_pass/fund_manager.h"
#include "player/skins/skin_controller.h"
#include "services/event_manager.h"
#include "ui/hud/ui_manager.h"

namespace mall {
namespace {

constexpr float kFadedAlpha = 0.5f;
constexpr int kWelcomeRows = 2;  // open before the first level

constexpr float kPortraitScale = 0.82f;
constexpr Vec3 kPortraitPlace{5, 15, 0};
constexpr Vec2 kPortraitSize{128, 128};

constexpr int kFirstScrolledLevel = 2;
constexpr int kRowsAhead = 3;
constexpr int kLastLandmarkRow = 26;
constexpr float kEndBelowLandmark = 300;
constexpr float kJumpOvershoot = 1.07f;
constexpr float kJumpSeconds = 0.5f;

// A big prize, which is hinted at for as long as its row lies more than `depth` below the view's pivot.
struct Landmark {
    int row;
    float depth;
    const char* level;
    const char* gems;
};
constexpr Landmark kLandmarks[] = {
    {11, 83, "Level 9:", "20"}, {19, 40, "Level 18:", "40"}, {kLastLandmarkRow, 35, "Level 25:", "75"}};

// The row is the place among the siblings in the grid, so moving or inserting rows hands stored
// claims to other prizes. For the third row on the first map the key ends in 2 and then 1.
std::string ClaimKeyOf(FundPassType tier, int row) {
    return Format("FundClaim{0}{1}{2}", tier, row, SaveManager::GetCurrentMapIndex() + 1);
}

int PlayerLevel() { return ProgressManager::instance->GetCurrentLevelWithPrestige(); }

// The type has to come first: the text and the picture are both set according to it, and setting
// it also reloads the claim.
void Fill(FundPrizeHolder& holder, const FundConfig::FundPrize& prize) {
    holder.SetPrizeType(prize.prizeType);
    holder.SetPrizeValue(prize.prizeValue);
    holder.SetPrizeImage(FundManager::instance->fundConfig.GetPrizeSprite(prize.prizeType, prize.prizeValue));
}

}  // namespace

// ---- A prize

void FundPrizeHolder::OnValidate() {
    Require(fundPrizeImage && fundPrizeText && claimButton && canvasGroup, "a prize needs its widgets");
    Require(lockObject && darkBG && lightBG && checkMark && shine, "a prize needs a look for each state");
    Require(node().GetInParent<FundMainPrizeHolder>(), "a prize must lie in a row");
}

void FundPrizeHolder::OnCreate() { claimButton->onClick.Add(this, &FundPrizeHolder::ClaimPrize); }

std::string FundPrizeHolder::ClaimKey() const {
    return ClaimKeyOf(fundPassType, node().GetInParent<FundMainPrizeHolder>()->node().SiblingIndex());
}

bool FundPrizeHolder::GetIsClaimed() const { return FundPanel::GetIsClaimed(ClaimKey()); }

void FundPrizeHolder::SetPrizeType(FundPrizeType type) {
    prizeType = type;
    SetPrizeClaimStatus(GetIsClaimed());
}

void FundPrizeHolder::SetPrizeValue(std::string value) {
    prizeValue = std::move(value);
    SetPrizeText();
}

void FundPrizeHolder::SetPrizeText() const {
    fundPrizeText->text = isCurrency() ? ValueConvertor::FormatNumber(ParseInt(prizeValue).value_or(0)) : "";
}

void FundPrizeHolder::SetPrizeImage(Picture sprite) const {
    // Tested before the picture is moved from. Nothing here switches the node on again, should a
    // later picture not be empty.
    if (!sprite) node().SetActive(false);
    fundPrizeImage->sprite = std::move(sprite);
    if (prizeType != FundPrizeType::Skin) return;
    fundPrizeImage->rect().SetSize(kPortraitSize);
    fundPrizeImage->node().SetLocalScale(kPortraitScale).SetLocalPosition(kPortraitPlace);
}

// The shine is only ever switched off here. Switching it on is left to SetPrizeLockedByLevel.
void FundPrizeHolder::SetPrizeClaimStatus(bool isClaimed) {
    claimed = isClaimed;
    checkMark->SetActive(claimed);
    canvasGroup->alpha = claimed ? kFadedAlpha : 1;
    claimButton->interactable = !claimed;
    if (claimed) shine->SetActive(false);
}

void FundPrizeHolder::SetPrizeLockedByLevel(bool locked) {
    darkBG->SetActive(locked);
    lightBG->SetActive(!locked);
    shine->SetActive(!locked);
    // Has to come last, so that a claimed prize loses the shine that was just switched on.
    SetPrizeClaimStatus(claimed);
}

// Does not look at the level itself: a row that is still closed holds back its clicks through its
// canvas group. A repeated click stops at `claimed`.
void FundPrizeHolder::ClaimPrize() {
    if (claimed || prizeType == FundPrizeType::Empty) return;
    Log::Info("Click Claim Prize");
    Prefs::SetInt(ClaimKey(), 1);  // before paying, so that one flush stores both
    Pay();
    if (EventManager::instance) EventManager::instance->FundClaimEvent(EnumName(fundPassType));
    SetPrizeClaimStatus(true);
    SaveClaim();
}

void FundPrizeHolder::Pay() const {
    // A value that is not a number pays 0. For a skin the value is its name, and the amount goes
    // unused.
    const int amount = ParseInt(prizeValue).value_or(0);
    switch (prizeType) {
        case FundPrizeType::Money: return UIManager::GivePrepaid(CurrencyType::Money, amount);
        case FundPrizeType::Gem: return UIManager::GivePrepaid(CurrencyType::Gem, amount);
        case FundPrizeType::Token: return UIManager::GivePrepaid(CurrencyType::Token, amount);
        case FundPrizeType::Skin: return SkinController::instance->UnlockSkin(prizeValue);
        case FundPrizeType::Empty: return;
    }
}

void FundPrizeHolder::SaveClaim() const {
    Prefs::SetInt(ClaimKey(), 1);
    Prefs::Flush();
}

// ---- A row

void FundMainPrizeHolder::OnValidate() {
    Require(freePrizeHolder && proPrizeHolder && elitePrizeHolder && canvasGroup, "a row needs its three prizes");
    Require(levelTM && levelTM2 && imageForLevel && closedObject && openedObject, "a row needs its level marker");
}

void FundMainPrizeHolder::OnEnable() {
    // Rows that are open from the start have a negative level and show the picture instead. The
    // others count from one, so prizeLevel 0 reads "1".
    const bool isNumbered = prizeLevel >= 0;
    levelTM->node().SetActive(isNumbered);
    imageForLevel->SetActive(!isNumbered);
    if (isNumbered) levelTM->text = levelTM2->text = ToText(prizeLevel + 1);
    SetPrizeUnlocked();
    CheckLevel();
}

void FundMainPrizeHolder::SetPrizeUnlocked() const {
    for (const Ref<FundPrizeHolder> prize : Prizes()) {
        prize->lockObject->SetActive(false);
        prize->SetPrizeClaimStatus(prize->claimed);
    }
}

// A row opens once the level exceeds prizeLevel: the one marked "1" has prizeLevel 0 and opens at
// level 1. Without a ProgressManager the row keeps the look it had.
void FundMainPrizeHolder::CheckLevel() const {
    if (!ProgressManager::instance) return;
    const bool isOpen = prizeLevel < PlayerLevel();
    if (isOpen) SetPrizeReady();
    canvasGroup->alpha = isOpen ? 1 : kFadedAlpha;
    canvasGroup->interactable = isOpen;
    closedObject->SetActive(!isOpen);
    openedObject->SetActive(isOpen);
}

void FundMainPrizeHolder::SetPrizeReady() const {
    for (const Ref<FundPrizeHolder> prize : Prizes()) prize->SetPrizeLockedByLevel(false);
}

// ---- The panel

void FundPanel::OnValidate() {
    Require(scroll && gridTransform && fundNotification, "the level pass needs its track and its badge");
    Require(fundNameTM && fundNameTM2, "the level pass needs its two titles");
    Require(levelJumpObject && levelJumpText && levelJumpValueText && levelJumpButton, "the level pass needs its hint");
    Require(tutorial1 && tutorialPrizeHolder, "the level pass needs the pointer and the prize of its lesson");
}

// Needs an entry in the list for each row, as at() throws when the list is shorter; surplus
// entries are ignored. Rows already on screen do not check their level again until they are next
// enabled.
void FundPanel::SetPanel(const std::vector<FundConfig::FundPrizeProperties>& list) const {
    for (int index = 0; const Ref<FundMainPrizeHolder> row : mainPrizeHolders) {
        Fill(*row->freePrizeHolder, list.at(index).freePrize);
        Fill(*row->proPrizeHolder, list.at(index).proPrize);
        Fill(*row->elitePrizeHolder, list.at(index).elitePrize);
        // The first two rows get -2 and -1, and the third gets 0.
        row->prizeLevel = index++ - kWelcomeRows;
    }
}

void FundPanel::Start() { levelJumpButton->onClick.Add(this, &FundPanel::UpdateGridToTargetY); }

void FundPanel::OnEnable() {
    Layout::Rebuild(node());  // at the first opening the rows have no places yet
    UpdateGridPosition(false, 0);
    fundNotification->SetActive(false);
    ShowName();
}

void FundPanel::ShowName() const {
    const int map = SaveManager::GetCurrentMapIndex();
    // Map index 0 reads entry 1, so entry 0 is not used for it. A list that is too short gives an
    // empty name.
    const std::string fallback = map + 1 < std::ssize(foundNames) ? foundNames[map + 1] : "";
    fundNameTM->text = fundNameTM2->text = ToUpper(MapRegistry::FundNameOr(map, fallback));
}

void FundPanel::Update() {
    const float scrolled = gridTransform->node().LocalPosition().y;
    // Rows lie at negative y, and scrolling down raises the grid's y. With row 11 at -1500 and the
    // grid at 1400 the sum is -100, which is below -83, so the hint shows; at 1420 it is -80, and
    // the next landmark is tried. Taking the first match relies on the landmarks being listed from
    // top to bottom.
    const auto* next = std::ranges::find_if(
        kLandmarks, [&](const Landmark& landmark) { return scrolled + RowY(landmark.row) < -landmark.depth; });
    const bool isAhead = next != std::end(kLandmarks);
    levelJumpObject->SetActive(isAhead);
    targetY = isAhead ? RowY(next->row) : 0;
    if (!isAhead) return;
    levelJumpText->text = next->level;
    levelJumpValueText->text = next->gems;
}

// At level 5 the last open row is row 6, and the track scrolls to row 8, which leaves the next two
// rows in view as well. Past the last row it stops 300 below row 26, so the track must have that
// row.
float FundPanel::YForLevel(int level) const {
    if (level < kFirstScrolledLevel) return 0;
    const int row = level + kRowsAhead;
    return row < std::ssize(mainPrizeHolders) ? RowY(row) : RowY(kLastLandmarkRow) - kEndBelowLandmark;
}

// The goal is worked out once, at the start, so it does not matter that Update changes targetY
// while the grid is moving. A goal of 0 leaves the grid where it is and only makes sure that
// scrolling is on.
void FundPanel::UpdateGridPosition(bool forceGrid, float time) const {
    if (!tutorialDone) return;
    const float y = forceGrid ? targetY * kJumpOvershoot : YForLevel(PlayerLevel());
    if (forceGrid) Log::Info("[FundPanel] Jumping to {}", y);

    // An earlier move must not go on pulling at the grid along with the new one.
    Tweens::Kill(gridTransform->node());
    scroll->SetEnabled(y == 0);
    if (y == 0) return;
    // The scroll view stays off during the move, so that the two do not both place the grid. The
    // sign flips because a row at -900 is reached with the grid at 900.
    Tweens::LocalMove(gridTransform->node(), Axis::Y, -y, time)
        .SetEase(Ease::InOutQuad)
        .OnComplete(scroll, [view = scroll] { view->SetEnabled(true); });
}

void FundPanel::UpdateGridToTargetY() const { UpdateGridPosition(true, kJumpSeconds); }

void FundPanel::ResetToZero() const { gridTransform->SetAnchoredPosition({gridTransform->AnchoredPosition().x, 0}); }

// Still true at the level that opens the last row: with 28 rows that row has prizeLevel 25, so
// this holds up to level 26. There must be at least one row.
bool FundPanel::CheckCanShowNotification() const { return mainPrizeHolders.back()->prizeLevel + 1 >= PlayerLevel(); }

bool FundPanel::GetIsClaimed(const std::string& key) { return Prefs::GetInt(key) != 0; }

// Asks the stored claims of the current map rather than the prizes' own flags, so it does not
// depend on SetPanel having run.
bool FundPanel::IsAnyProOrEliteClaim() const {
    for (int row = 0; row < gridTransform->node().ChildCount(); ++row) {
        if (GetIsClaimed(ClaimKeyOf(FundPassType::Pro, row)) || GetIsClaimed(ClaimKeyOf(FundPassType::Elite, row))) {
            return true;
        }
    }
    return false;
}

}  // namespace mall
