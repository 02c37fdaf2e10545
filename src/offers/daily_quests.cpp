/*
 * Keeps the daily quests in Prefs and draws them: a quest's type, target and claim are stored by
 * slot, its progress by type. Progress reported during play goes into dailyQuestProgress and
 * Prefs, then through UpdateQuestBars to the bars, which work out their own state, and on to
 * SetBarProgress, which derives the final prize from the stored claims. A claim stores its key,
 * pays, and refreshes what depends on it. Bars reach back through DailyQuests::instance, so it
 * must be set before a bar shows its state.
 */
#include "offers/daily_quests.h"

#include <algorithm>

#include "core/on_application_handler.h"
#include "core/settings/zav_vibration.h"
#include "economy/ownership/ownership_base.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/widgets/controls.h"
#include "offers/daily_quest_timer.h"
#include "services/event_manager.h"
#include "ui/hud/ui_manager.h"

namespace mall {
namespace {

constexpr const char* kFinalCollectedKey = "QuestFinalCollected";
constexpr const char* kSetUpKey = "setuppedQuests";
constexpr const char* kTutorialDoneKey = "DailyTutorial";
constexpr const char* kTutorialShownKey = "dailyTutorialShown";
constexpr const char* kOpenedKey = "dailyOpened";

constexpr double kMoneyBagsToEarn = 15;
constexpr float kBadgeCheckSeconds = 3;
constexpr Color kFinalReadyColor{0, 1, 0, 1};
constexpr Vec2 kBackgroundPlace{0, 75};

std::string TypeKey(int slot) { return Format("Quest{0}", slot); }
std::string TargetKey(int slot) { return Format("QuestTarget{0}", slot); }
std::string CollectedKey(int slot) { return Format("QuestCollected{0}", slot); }
std::string ProgressKey(int type) { return Format("QuestProgress{0}", type); }

// Writes and flushes only when the flag is not yet 1, so callers may repeat it on every refresh
// without another flush.
void StoreFlag(std::string_view key) {
    if (Prefs::GetInt(key) == 1) return;
    Prefs::SetInt(key, 1);
    Prefs::Flush();
}

// The number of renewals is the index: before the first renewal it picks tokens[0], and with three
// tokens a count of 3 or more stores nothing.
void MarkTokenOfTheDay(const std::vector<std::string>& tokens) {
    const int renewals = *DailyQuestTimer::questResetCount;
    if (renewals >= 0 && renewals < std::ssize(tokens)) StoreFlag("tokenSent" + tokens[renewals]);
}

// Quests count from 1, and the final prize comes after the last.
void ReportClaim(int quest) {
    if (EventManager::instance) EventManager::instance->DailyQuestEvent(DailyQuests::instance->currentDay, quest);
}

// Replaces every X in the text, so "Earn X" with 3000 becomes "Earn 3000". The X is then gone, and
// a second call on the same quest would change its target but not its text.
void SetMoneyTarget(DailyQuests::Quest& quest, int target) {
    if (quest.type != QuestType::EarnXMoney) return;
    quest.questTarget = target;
    quest.questString = ReplaceAll(quest.questString, "X", ToText(target));
}

void ShowProgress(Text& label, Image& fill, int current, int target) {
    label.text = Format("{0}/{1}", current, target);
    // The casts keep 3 of 5 at 0.6 instead of an integer 0; a target of 0 shows a full bar rather
    // than dividing by it.
    fill.fillAmount = target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 1;
}

}  // namespace

// ---- Setting up

void DailyQuests::OnValidate() {
    if (!panel) return;
    Require(firstDayQuests.size() == kQuestCount && questBars.size() == kQuestCount, "needs five quests and five bars");
    Require(notification && DailyButtonBg && mainCanvas, "the quests need their entry on the HUD");
    Require(progressTM && progressFill && mainDiamondIcon && goButton && claimButton && backgroundImage,
            "the quests need the widgets of their final prize");
    for (int slot = 0; slot < kQuestCount; ++slot) {
        // The bars find their claim keys by sibling index, while this class goes by the position
        // in questBars, so the two must agree.
        Require(questBars[slot]->node().SiblingIndex() == slot, "a quest's bar must be the child of its slot");
        Require(firstDayQuests[slot].type != QuestType::NotDefined, "every quest needs a type");
    }
}

void DailyQuests::Start() {
    // Comes first because showing a bar that can be claimed goes through instance to light the
    // badge.
    instance = this;
    if (!panel) return;
    CheckForTutorial();

    bool isSaved = false;
    for (int slot = 0; slot < kQuestCount; ++slot) isSaved |= Prefs::HasKey(TypeKey(slot));
    if (isSaved) {
        // Progress has to be loaded first, since GetSavedQuests ends by drawing the bars from it.
        LoadProgress();
        GetSavedQuests();
        Log::Info("get saved quests");
    } else {
        Log::Info("try setup quests");
        TrySetupQuests();
    }

    InvokeRepeating("CheckDoneQuests", 0, kBadgeCheckSeconds, [this] { CheckDoneQuests(); });
    dailyOpened = Prefs::GetInt(kOpenedKey) == 1;
    // CheckForTutorial above may have stored this flag just now; in later runs the flag alone
    // brings the entry back.
    if (dailyTutorialShown()) ShowEntry();
}

void DailyQuests::LoadProgress() {
    for (int type = 0; type < kQuestCount; ++type) {
        dailyQuestProgress[type] = Prefs::GetInt(ProgressKey(type));
        Log::Info("{}: {}", ProgressKey(type), dailyQuestProgress[type]);
    }
}

// Prefs hold just the type and target of a slot; texts, prizes and tokens come from
// firstDayQuests. The money quest also needs its stored target put back into its text, which
// starts each run with the X again.
void DailyQuests::GetSavedQuests() {
    for (int slot = 0; slot < kQuestCount; ++slot) {
        const auto type = static_cast<QuestType>(Prefs::GetInt(TypeKey(slot)));
        const auto known = std::ranges::find(firstDayQuests, type, &Quest::type);
        // A saved type that no configured quest has leaves the bar without a quest, and
        // UpdateQuestBars passes over such a bar.
        if (known == firstDayQuests.end()) continue;
        Log::Info("Quest {}: {}", slot, EnumName(type));
        if (type == QuestType::EarnXMoney) {
            firstDayQuests[slot] = *known;
            SetMoneyTarget(firstDayQuests[slot], Prefs::GetInt(TargetKey(slot)));
        }
        questBars[slot]->SetBar(firstDayQuests[slot]);
    }
    UpdateQuestBars();
}

// The money target is fixed here, for good.
void DailyQuests::TrySetupQuests() {
    if (Prefs::GetInt(kSetUpKey) == 1) return;
    // A bag value of 200 gives a target of 3000. The product is a double, brought into the range
    // of int before it is stored.
    const int target = SaturateToInt(OwnershipManager::instance->GetMoneyBagValue(false) * kMoneyBagsToEarn);
    for (Quest& quest : firstDayQuests) SetMoneyTarget(quest, target);
    NewQuests();
    StoreFlag(kSetUpKey);
}

// The order matters: the bars need their new quests before they are drawn, and the old progress
// and claims must be cleared by then or they would show again. The flush in ResetProgresses also
// stores what ShowAndSaveQuests wrote.
void DailyQuests::NewQuests() {
    ShowAndSaveQuests();
    ResetProgresses();
    UpdateQuestBars();
}

void DailyQuests::ShowAndSaveQuests() const {
    for (int slot = 0; const Quest& quest : firstDayQuests) {
        questBars[slot]->SetBar(quest);
        Prefs::SetInt(TypeKey(slot), static_cast<int>(quest.type));
        Prefs::SetInt(TargetKey(slot), quest.questTarget);
        ++slot;
    }
}

void DailyQuests::ResetProgresses() {
    dailyQuestProgress = {};
    // One index serves two meanings, a type for the progress key and a slot for the claim key;
    // both run from 0 to 4.
    for (int index = 0; index < kQuestCount; ++index) {
        Prefs::SetInt(ProgressKey(index), 0);
        Prefs::SetInt(CollectedKey(index), 0);
    }
    Log::Info("reset progresses");
    Prefs::SetInt(kFinalCollectedKey, 0);
    Prefs::Flush();
}

// ---- Progress

void DailyQuests::AddProgressToDailyQuest(QuestType type, int value) {
    if (type == QuestType::NotDefined) return;
    // The entry is also inactive in the hierarchy when a parent is off, so the canvas is asked
    // too: with the canvas itself switched off, progress still counts.
    if (panel && !DailyButtonBg->IsActiveInHierarchy() && mainCanvas->IsActiveSelf()) return;

    const std::string key = ProgressKey(static_cast<int>(type));
    int& progress = dailyQuestProgress.at(static_cast<std::size_t>(type));
    // Added as doubles, because 2147483000 + 1000 would overflow an int; the sum stops at the
    // limit instead.
    progress = SaturateToInt(static_cast<double>(progress) + value);
    Prefs::SetInt(key, progress);
    Log::Info("Saved progress for quest: {} with value: {}", key, progress);
    OnApplicationHandler::SaveNow("AddProgressToDailyQuest");
    if (panel) UpdateQuestBars();
}

void DailyQuests::OwnershipProgress(const OwnershipBase& ownership) {
    if (ownership.ownershipType == OwnershipType::Stage) return;
    // Asked before the level, so a helper at level 1 counts as hired and not as a new area. Other
    // purchases above level 1 are no progress.
    if (ownership.isHelper) {
        AddProgressToDailyQuest(QuestType::HireAHelper, 1);
    } else if (ownership.level == 1) {
        AddProgressToDailyQuest(QuestType::UnlockNewArea, 1);
    }
}

void DailyQuests::UpdateQuestBars() {
    for (const Ref<DailyQuestBar> bar : questBars) {
        const QuestType type = bar->currentQuest.type;
        if (type == QuestType::NotDefined) continue;
        const int progress = dailyQuestProgress[static_cast<std::size_t>(type)];
        bar->SetBarProgress(progress);
        Log::Info("updated quest bar with key: {} and value: {}", EnumName(type), progress);
    }
    SetBarProgress();
}

// Counts the claims afresh from Prefs, so call it after a claim key has changed. Three claims show
// "3/5"; the fifth turns on the claim button, which stays until the final prize is taken.
void DailyQuests::SetBarProgress() {
    const auto collected = std::ranges::count_if(questBars, [](auto bar) { return bar->CheckIsCollected(); });
    ShowProgress(*progressTM, *progressFill, static_cast<int>(collected), kQuestCount);

    const bool isDone = collected == kQuestCount;
    notif = isDone && Prefs::GetInt(kFinalCollectedKey) == 0;
    if (notif) Log::Info("quest done claim to true");
    claimButton->node().SetActive(notif);
    goButton->node().SetActive(!notif);
    // Goes away only once all five are claimed and the final prize is taken too.
    mainDiamondIcon->SetActive(!isDone || notif);
    progressFill->color = isDone ? kFinalReadyColor : kWhite;
}

// Works the badge out from the final prize and all the bars. ShowState can switch it on but not
// off, so it goes out here, at the latest on the next repeat.
void DailyQuests::CheckDoneQuests() const {
    notification->SetActive(notif || std::ranges::any_of(questBars, [](auto bar) { return bar->notif; }));
}

void DailyQuests::ClaimPrize() {
    if (!notif) return;
    if (ZavVibration::instance) ZavVibration::instance->VibrateMedium();
    Prefs::SetInt(kFinalCollectedKey, 1);
    UIManager::GivePrepaid(CurrencyType::Gem, questFinalCollectPrize);
    Prefs::Flush();
    ReportClaim(kQuestCount + 1);
    MarkTokenOfTheDay(finalPrizeAdjustTokens);
    // Reads the key stored above and clears notif, so a second tap stops at the first line and
    // pays nothing.
    SetBarProgress();
    CheckDoneQuests();
}

// ---- The panel

bool DailyQuests::dailyTutorialShown() { return Prefs::GetInt(kTutorialShownKey) == 1; }

// The invitation marks itself as shown, but the key tested here is stored on the first opening of
// the panel. Until then, each Start invites again.
bool DailyQuests::CheckForTutorial() {
    if (!panel || Prefs::HasKey(kTutorialDoneKey)) return false;
    PopupManager::instance->ShowPopup(PopupType::DailyQuestTutorial, Priority::VeryLow);
    StoreFlag(kTutorialShownKey);
    ShowEntry();
    return true;
}

void DailyQuests::ShowEntry() {
    DailyButtonBg->SetActive(true);
    isDailyActive = true;
}

void DailyQuests::OpenDailyPanel() {
    // The invitation may have waited in the queue until after the first look.
    PopupManager::instance->HidePopup(PopupType::DailyQuestTutorial);
    if (!Prefs::HasKey(kTutorialDoneKey)) {
        StoreFlag(kTutorialDoneKey);
        // The entry returns in later runs by this flag, so it is stored here as well, in case the
        // panel was opened without an invitation.
        StoreFlag(kTutorialShownKey);
    }
    panel->SetActive(true);
    PopupManager::instance->ShowPopup(PopupType::DailyQuest, Priority::VeryHigh);
    OpenObjects(true);
    DailyQuestTimer::Instance->StartCountdown();
    OnDailyOpened.Raise();
}

void DailyQuests::ClosePanel() {
    panel->SetActive(false);
    OnDailyClosed.Raise();
    OpenObjects(false);
}

// Closing needs no more than the base class does. Each opening sets the background's colour,
// sprite, scale and place again, whatever they were before.
void DailyQuests::OpenObjects(bool activate) {
    IUIOpenObjectHaver::OpenObjects(activate);
    if (!activate) return;
    backgroundImage->color = backgroundColor;
    backgroundImage->sprite = backgroundSprite;
    backgroundImage->node().SetLocalScale(1);
    backgroundImage->rect().SetAnchoredPosition(kBackgroundPlace);
    dailyOpened = true;
    StoreFlag(kOpenedKey);
}

// ---- One quest

void DailyQuestBar::OnValidate() {
    Require(infoTM && prizeTM && progressTM && progressFill && iconImage, "a quest's bar needs its readouts");
    Require(goButton && claimButton, "a quest's bar needs its two buttons");
    Require(notCompletedObject && completedObject && claimedObject && notCompletedFill && completedFill,
            "a quest's bar needs a look for each state");
}

// Changes the quest and its texts but not the progress or the buttons; UpdateQuestBars must follow
// to bring those in line.
void DailyQuestBar::SetBar(DailyQuests::Quest quest) {
    currentQuest = std::move(quest);
    infoTM->text = currentQuest.questString;
    prizeTM->text = ToText(currentQuest.prize);
}

void DailyQuestBar::SetBarProgress(int current) {
    const int target = currentQuest.questTarget;
    // Only the readout is capped: 7 towards a target of 5 shows "5/5".
    ShowProgress(*progressTM, *progressFill, std::min(current, target), target);
    ShowState(current >= target);
}

bool DailyQuestBar::CheckIsCollected() const { return Prefs::GetInt(CollectedKey(node().SiblingIndex())) != 0; }

// Picks one of three looks: under way, ready to claim, or claimed. A stored claim outweighs the
// progress, so a claimed quest cannot become claimable again before ResetProgresses clears its
// key.
void DailyQuestBar::ShowState(bool isDone) {
    const bool collected = CheckIsCollected();
    const bool isUnderWay = !isDone && !collected;
    notif = isDone && !collected;

    for (Node* part : {&*notCompletedObject, &*notCompletedFill, &goButton->node()}) part->SetActive(isUnderWay);
    for (Node* part : {&*completedObject, &*completedFill, &claimButton->node()}) part->SetActive(notif);
    for (Node* part : {&iconImage->node(), &prizeTM->node()}) part->SetActive(!collected);
    claimedObject->SetActive(collected);
    if (!notif) return;
    // Lights the badge at once instead of at the next repeat, up to three seconds later.
    DailyQuests::instance->notification->SetActive(true);
    MarkTokenOfTheDay(currentQuest.adjustTokens);
}

void DailyQuestBar::ClaimPrize() {
    using enum DailyQuests::Quest::PrizeType;
    if (!notif) return;
    const int slot = node().SiblingIndex();
    if (ZavVibration::instance) ZavVibration::instance->VibrateLight();
    ReportClaim(slot + 1);

    Prefs::SetInt(CollectedKey(slot), 1);  // before paying, so that one flush stores both
    Log::Warning(CollectedKey(slot));
    if (currentQuest.prizeType == Token) UIManager::GivePrepaid(CurrencyType::Token, currentQuest.prize);
    if (currentQuest.prizeType == Gem) UIManager::GivePrepaid(CurrencyType::Gem, currentQuest.prize);
    Prefs::Flush();

    // With the claim key stored, this clears notif and so blocks a second payment. The overall bar
    // comes next, as this may be the fifth claim, and the badge last, since it reads the results
    // of both.
    ShowState(true);
    DailyQuests::instance->SetBarProgress();
    DailyQuests::instance->CheckDoneQuests();
}

}  // namespace mall
