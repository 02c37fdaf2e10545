/*
 * Pays out a level-up and runs the buttons of the promotion panel. Enabling the level-up panel
 * fixes its prize from the current level and the map's money bag. Its three buttons all lead to
 * Claim, with a gem charge or an ad's reward callback in between for the double prize. Claim
 * switches the node off, and the OnDisable that follows picks the next lesson. In the promotion
 * panel the ticket's action comes from the caller, while the look of the ad button follows whether
 * an ad is ready.
 */
#include "economy/levels/level_up_panel.h"

#include "core/helpers/transform_extensions.h"
#include "core/helpers/value_convertor.h"
#include "core/settings/sound_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/rewarded_ad.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "kit/zav_kit.h"
#include "offers/daily_quests.h"
#include "offers/level_pass/fund_manager.h"
#include "player/player_movement.h"
#include "services/event_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/hud/ui_manager.h"
#include "ui/notice_toast.h"

namespace mall {

namespace {

constexpr const char* kPlacement = "levelup";
// Of the map's unit of rewards.
constexpr float kPrizeFactor = 1.2f;
constexpr int kDoubled = 2;

constexpr float kStraightenDelay = 0.1f;

// The islands once the level is high enough, else the level pass. Either is skipped if it has been taught.
Routine LessonFor(int level) {
    // Not a coroutine itself: the choice is made at once, while the panel closes, and the caller
    // receives the routine of the chosen lesson.
    const Ref<TutorialManager> lessons = TutorialManager::Instance();
    const bool knowsMap = TutorialManager::IsTutorialAlreadyDone(Tutorial::MapTutorial);
    Log::Info("Check for available tutorials on level up panel disable");
    Log::Info("Current Level: {}", level);
    Log::Info(Format("Is Map Tutorial Done: {0}", knowsMap));
    Log::Info(Format("TutorialManager.Instance() != null:  {0}", static_cast<bool>(lessons)));

    // A level still too low for the islands falls through to the level pass, and so does a missing
    // manager, since the call below is static.
    if (lessons && level >= TutorialManager::kMapLessonLevel && !knowsMap) {
        return lessons->TutorialRoutine(Tutorial::MapTutorial, SaveMethod::OnTheEnd);
    }
    return TutorialManager::FundTutorialRoutineStatic(SaveMethod::OnTheEnd);
}

}  // namespace

// ---- Level up

void LevelUpPanel::OnValidate() {
    Require(levelText && rewardTxt && rewardTokenTxt && tokenObject, "the level-up panel needs its readouts");
    Require(normalButton && rewardedButton && gemSpendButton, "the level-up panel needs its three buttons");
}

void LevelUpPanel::Start() {
    instance = this;
    normalButton->onClick.Add(this, &LevelUpPanel::GivePrize);
    gemSpendButton->OnButtonClicked.Add(this, &LevelUpPanel::GivePrizeWithGem);
    rewardedButton->onClick.Add(this, &LevelUpPanel::OnRewardedButtonClicked);
}

void LevelUpPanel::OnEnable() {
    // Read anew at each opening, so a panel that reopens for a pending prize pays by the money bag
    // of that moment, not by that of the level-up.
    const int level = ProgressManager::instance->GetCurrentLevel();
    const auto rewardUnit = static_cast<float>(OwnershipManager::instance->GetMoneyBagValue(false));
    // A bag worth 100 gives 120, or 240 when doubled.
    rewardMoneyPrize_ = SaturateToInt(rewardUnit * kPrizeFactor);
    // Levels count from 0, so arriving at level 3 brings 3 tokens. Level 0 brings none, and the
    // token readout is hidden below.
    rewardTokenPrize_ = level;

    kit::ZavKit::LogRewardedOpportunity();
    OpenNewFeatures(level);
    gemSpendButton->SetButton(kGemPrice);
    levelText->text = ProgressManager::instance->GetCurrentLevelTextWithPrestige();
    rewardTxt->text = ValueConvertor::FormatNumber(rewardMoneyPrize_);
    rewardTokenTxt->text = std::to_string(rewardTokenPrize_);
    tokenObject->SetActive(rewardTokenPrize_ > 0);
    SoundManager::instance->PlaySound(SoundTypes::Level_Up);
}

void LevelUpPanel::OnDisable() {
    if (!FundManager::instance) return;
    const FundPanel& levelPass = *FundManager::instance->fundPanel;
    if (levelPass.CheckCanShowNotification()) levelPass.fundNotification->SetActive(true);
    // The player hosts the routine because this node is just being switched off and the lesson has
    // to outlast it.
    StartRoutineOn(PlayerMovement::instance, LessonFor(ProgressManager::instance->GetCurrentLevel()));
}

void LevelUpPanel::OpenNewFeatures(int level) const {
    // All are hidden first, as one may still be on from the last opening. A level past the end of
    // the list shows none: with 3 entries, level 3 has nothing to announce.
    SetAllActive(stageFeatures, false);
    if (level < std::ssize(stageFeatures)) stageFeatures[level]->SetActive(true);
}

void LevelUpPanel::GivePrizeWithGem(bool enough) {
    if (!enough) return;
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, -kGemPrice);
    Claim(kDoubled);
}

void LevelUpPanel::OnRewardedButtonClicked() {
    NoticeToast::CheckRewardedReady();
    // Nothing is paid here. The prize waits for OnGetRewarded, and the panel stays open until
    // then.
    ShowRewardedAd(kPlacement, this, &LevelUpPanel::OnGetRewarded);
}

void LevelUpPanel::OnGetRewarded() {
    if (EventManager::instance) EventManager::instance->RewardEvent(kPlacement);
    Claim(kDoubled);
}

// The pending mark goes first, so that the flush that keeps the prize also forgets that it is owed.
void LevelUpPanel::Claim(int factor) {
    ProgressManager::ClearPendingLevelUp();
    // The exchange leaves zero behind, so a second claim before the next opening, such as a late
    // ad callback, adds nothing. The product is taken in 64 bits: twice 1.5 billion does not fit
    // an int and is clamped.
    UIManager::GivePrepaid(CurrencyType::Money,
                           SaturateToInt(std::int64_t{factor} * std::exchange(rewardMoneyPrize_, 0)));
    UIManager::GivePrepaid(CurrencyType::Token, factor * std::exchange(rewardTokenPrize_, 0));
    Prefs::Flush();
    // Last, because this sets off OnDisable and its lesson, by which time the prize has been
    // flushed.
    node().SetActive(false);
}

// ---- Promotion

void PromotionPanel::OnValidate() {
    Require(normalButton && rewardedButton && ticketButton, "the promotion panel needs its three buttons");
    Require(rewardedImage && imageAnim && rewardedGhostText, "the promotion panel needs the parts of its ad button");
}

void PromotionPanel::SetRewardedSprites(Picture ready, Picture loading) {
    // The image itself changes at the next onRewardedReady.
    rewardedSprite = std::move(ready);
    loadRewardedSprite = std::move(loading);
}

void PromotionPanel::onRewardedReady(bool isReady) {
    rewardedImage->sprite = isReady ? rewardedSprite : loadRewardedSprite;
    // The animator turns the image while an ad loads. Stopping it can leave the image at an angle,
    // so a delayed call sets the rotation back.
    imageAnim->SetEnabled(!isReady);
    if (isReady) Invoke("ImageAnimRotToNormal", kStraightenDelay, [this] { ImageAnimRotToNormal(); });
}

void PromotionPanel::ImageAnimRotToNormal() const { imageAnim->node().SetLocalRotation({}); }

void PromotionPanel::AddPromotionButtonEvents(const ExpData::PromotionData& data,
                                              std::function<void()> onButtonClicked) {
    rewardedGhostText->text = std::to_string(data.ghostEnergyValue);
    // Locking the buttons is all that the normal button does here. The ticket gets the lock first
    // and then the caller's action.
    normalButton->onClick.Add(this, &PromotionPanel::InteractablesToFalse);
    ticketButton->onClick.Add(this, &PromotionPanel::InteractablesToFalse);
    ticketButton->onClick.Add(this, std::move(onButtonClicked));
}

void PromotionPanel::InteractablesToFalse() {
    // Nothing in this class makes them interactable again, so the first choice is final.
    for (const Ref<Button> button : {normalButton, rewardedButton, ticketButton}) button->interactable = false;
}

void PromotionPanel::OnDestroy() {
    // Level 1 means that the run has left its first level. The managers are tested because they
    // may already be gone when a whole scene is torn down; OnClose is raised in either case.
    const bool hasLevelledUp = ProgressManager::instance && ProgressManager::instance->GetCurrentLevel() >= 1;
    if (hasLevelledUp && DailyQuests::instance) DailyQuests::instance->CheckForTutorial();
    OnClose.Raise();
}

}  // namespace mall
