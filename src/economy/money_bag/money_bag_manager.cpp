/*
 * Runs the life of the bonus bag as a chain of routines: wait, spawn at the nearest open point,
 * watch the player, then shrink and wait again. OpenPanel fixes the offer in offeredMoney_, and
 * the ways to claim it, by ad, by gems or free, all end in MoneyBagBoughtSuccessfully. That method
 * pays out, stops the running chain and starts a new one after the cooldown. The allowance of
 * watches decides which layout and which models are shown, and is kept in Prefs together with the
 * end of its period.
 */
#include "economy/money_bag/money_bag_manager.h"

#include <algorithm>

#include "core/database/database_controller.h"
#include "core/helpers/transform_extensions.h"
#include "core/helpers/value_convertor.h"
#include "core/static_routines.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/rewarded_ad.h"
#include "engine/clock/clock_guard.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/wall_clock.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/text.h"
#include "kit/ads/ads_service.h"
#include "kit/zav_kit.h"
#include "player/player_movement.h"
#include "services/ad_manager.h"
#include "services/event_manager.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/hud/ui_manager.h"
#include "ui/popups/popup_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {

namespace {

constexpr const char* kPlacement = "moneybag";
constexpr std::string_view kPeriodEndKey = MoneyBagManager::kPeriodEndKey;
constexpr std::string_view kPeriodEndFormat = "yyyy-MM-ddTHH:mm:ss";
constexpr std::string_view kWatchesKey = "MoneyBag_Watches";
constexpr std::string_view kFirstClaimKey = "FirstMoneyBag";

// For tables that have no value.
constexpr int kDefaultGemPrice = 3;
constexpr float kDefaultCooldownSeconds = 25;

// An unclaimed bag stays this long, and after that for as long as the player is this near.
constexpr float kStaySeconds = 25;
constexpr float kNearDistance = 4;
// The pause before an ignored bag appears at its next point; a claimed one waits for the cooldown
// instead.
constexpr float kMoveSeconds = 1;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kPanelSeconds = 0.3f;

struct BagSize {
    int fromValue;
    const char* title;
};
// Must stay in ascending order, and an entry's index is also the model index that RefreshView
// looks up. The bounds are inclusive: 450 is still a bag, 451 a case, 1300 a safe.
constexpr BagSize kSizes[]{{0, "MONEY BAG"}, {451, "MONEY CASE"}, {1300, "MONEY SAFE"}};

float DistanceToPlayer(Ref<Node> node) { return Distance(node->Position(), PlayerMovement::instance->Position()); }

bool IsOwned(Ref<OwnershipBase> ownership) { return ownership && ownership->OwnedProp(); }

bool IsPeriodRunning(const MoneyBagConfig& config, GuardedTime& periodEnd) {
    const std::string stored = Prefs::GetString(kPeriodEndKey);
    std::optional<DateTime> end = DateTime::ParseExact(stored, kPeriodEndFormat);
    if (!end) end = DateTime::Parse(stored);
    // Text that neither parser can read counts as no running period, so LoadRvWatches hands out a
    // full allowance and writes a new end.
    if (!end) return false;
    const DateTime now = WallClock::Now();
    // An end that equals the present moment is already over.
    return periodEnd.Read(*end, now, TimeSpan::FromMinutes(config.watchesRefreshTimeInMinutes)) > now;
}

}  // namespace

// ---- Starting

void MoneyBagManager::OnValidate() {
    Require(moneyBag, "needs its bag");
    Require(MoneyBagCanvas && MoneyBagPanel && MoneyBagsParent && addMoneyText && titleText, "needs its panel");
    Require(SingleButtonParent && DoubleButtonParent && noRvWatchesButtonParent, "needs the panel's three layouts");
    Require(RewardedButton.button && DoubleRewardedButton.button && gemSpendButton && noRvWatchesButton,
            "needs the panel's buttons");
}

void MoneyBagManager::Start() {
    gemPrice_ = GetGemValue();
    for (const Ref<CurrencySpendButton> button : {gemSpendButton, noRvWatchesButton}) {
        button->SetButton(gemPrice_);
        button->OnButtonClicked.Add(this, &MoneyBagManager::BoughtWithGem);
    }
    // Hidden whatever state the scene left it in, so that its trigger cannot open the panel before
    // the first spawn.
    PutBagAway();
    BagUpdate();
    StartRoutine(WaitForOwnership());
}

Routine MoneyBagManager::WaitForOwnership() {
    co_await StaticRoutines::WaitUntilOptimized([this] {
        return !ownershipForMoneyBag || IsOwned(ownershipForMoneyBag) || IsOwned(ownershipForMoneyBagAlternative);
    });
    // Has to come before the first spawn, which picks the bag's model by whether a watch is left.
    LoadRvWatches();
    co_await WaitMoneyBag(static_cast<float>(FirstTime));
}

// Uses the key and format that IsPeriodRunning tries first, so an end stored by the guard can be
// read back at the next start.
void MoneyBagManager::StorePeriodEnd(DateTime end) { Prefs::SetString(kPeriodEndKey, end.ToText(kPeriodEndFormat)); }

// A period that ends during play is renewed only when the next scene starts.
void MoneyBagManager::LoadRvWatches() {
    if (!config.useWatchesLimit) return;
    if (IsPeriodRunning(config, periodEnd_)) {
        // Lets a lowered limit take effect within a running period: 3 stored watches under a limit
        // of 2 become 2.
        watchesAmount_ = std::min(Prefs::GetInt(kWatchesKey), config.watchesLimit);
        Log::Info("[MoneyBag] Rv watches loaded with: {}", watchesAmount_);
        return;
    }
    watchesAmount_ = config.watchesLimit;
    Prefs::SetString(kPeriodEndKey,
                     WallClock::Now().AddMinutes(config.watchesRefreshTimeInMinutes).ToText(kPeriodEndFormat));
    Prefs::SetInt(kWatchesKey, watchesAmount_);
}

// The flag starts out false, so no bag appears until this is called with true. Turning it off
// holds back the next spawn but leaves a bag that already stands.
void MoneyBagManager::SetActiveMoneyBag(bool active) {
    Debug(Format("activeMoneyBag changed: {0} -> {1}", activeMoneyBag_, active));
    activeMoneyBag_ = active;
}

int MoneyBagManager::GetGemValue() const {
    if (!IsRvWatchAvailable()) return config.noWatchesGemPrice;
    const int price = DatabaseController::GetInt("GemPoints", "moneybag", "value");
    // Zero stands for a missing table entry, so the table cannot make the bag free.
    return price != 0 ? price : kDefaultGemPrice;
}

float MoneyBagManager::GetMoneyBagCooldown() {
    const float cooldown = DatabaseController::GetFloat("Times", "money_bag", "cooldown");
    return cooldown != 0 ? cooldown : kDefaultCooldownSeconds;
}

// ---- The bag on the floor

Routine MoneyBagManager::WaitMoneyBag(float waitTime) {
    // The flag is awaited first, so the delay starts counting only once bags are switched on.
    co_await CoroutineUtils::WaitUntilBool([this] { return activeMoneyBag_; });
    co_await WaitSeconds(waitTime);
    SpawnMoneyBag();
}

void MoneyBagManager::SpawnMoneyBag() {
    BagUpdate();
    SortSpawnPoints();
    if (activeSpawnList_.empty()) {
        Debug("ERROR: ActiveSpawnList is EMPTY! Cannot spawn money bag.");
        return;
    }
    oldPoint_ = activeSpawnList_.front();
    Node& bag = moneyBag->node();
    bag.SetPosition(oldPoint_->Position());
    FloorDetector::instance->SetObjectFloorLayer(bag, false);
    moneyBag->RefreshView(selectBag_, IsRvWatchAvailable());
    bag.SetActive(true);
    StartRoutine(PlayerDistanceControl());
}

void MoneyBagManager::BagUpdate() {
    const int value = OwnershipManager::instance->GetMoneyBagValue(false);
    // Climbs while the next size's bound is reached: 800 passes 451 but not 1300, which gives
    // index 1, the case.
    selectBag_ = 0;
    while (selectBag_ + 1 < std::ssize(kSizes) && value >= kSizes[selectBag_ + 1].fromValue) ++selectBag_;
    titleText->text = kSizes[selectBag_].title;
}

// A point joins once its part of the mall is open, and then stays.
void MoneyBagManager::SortSpawnPoints() {
    for (const Ref<Node> point : spawnList) {
        // Points are added once and never removed, so the search for duplicates keeps repeated
        // calls from growing the list.
        if (point && point->IsActiveInHierarchy() && std::ranges::count(activeSpawnList_, point) == 0) {
            activeSpawnList_.push_back(point);
        }
    }
    if (!PlayerMovement::instance) {
        Debug("ERROR: _playerTransform is NULL! Cannot sort by distance.");
        return;
    }
    // Stable, so points at equal distance keep their order and a tie does not send the bag back
    // and forth.
    std::ranges::stable_sort(activeSpawnList_, {}, DistanceToPlayer);
}

// After the first stay, the bag is left alone while the player is within kNearDistance. Beyond
// that it moves only if another point has become the better one; otherwise the loop goes on
// watching.
Routine MoneyBagManager::PlayerDistanceControl() {
    co_await WaitSeconds(kStaySeconds);
    while (true) {
        while (DistanceToPlayer(moneyBag->node()) <= kNearDistance) co_await StaticRoutines::wait_05;
        if (!IsOnBestSpawnPoint()) break;
        co_await StaticRoutines::wait_1;
    }
    Tweens::Scale(moneyBag->node(), 0, kShrinkSeconds);
    co_await StaticRoutines::wait_06;
    PutBagAway();
    // The spawn at the end of this wait starts a fresh PlayerDistanceControl just before this one
    // ends, so one watcher follows another.
    co_await WaitMoneyBag(kMoveSeconds);
}

// The nearest one on the player's floor.
bool MoneyBagManager::IsOnBestSpawnPoint() {
    // Also takes in points that have opened since the last look, so a newly opened one can draw
    // the bag away.
    SortSpawnPoints();
    // The list is sorted by distance, so the first match is the nearest. With no point on the
    // player's floor the answer is false.
    const auto best = std::ranges::find_if(
        activeSpawnList_, [](Ref<Node> point) { return FloorDetector::instance->IsObjectFloorSameWithPlayer(point); });
    return best != activeSpawnList_.end() && *best == oldPoint_;
}

void MoneyBagManager::PutBagAway() const {
    Node& bag = moneyBag->node();
    // A shrink still running would go on writing the scale, so it is ended before the full scale
    // is restored. SpawnMoneyBag relies on that scale and does not set it.
    Tweens::Kill(bag);
    bag.SetActive(false);
    bag.SetLocalScale(kBagScale);
}

// ---- The panel

Routine MoneyBagManager::MoneyBagPanelOpenControl() {
    co_await StaticRoutines::wait_03;
    OpenPanel();
}

void MoneyBagManager::OpenPanel() {
    if (variantSwitcher) variantSwitcher->RefreshViews();
    // Fixed here, so the sum on the panel is the sum paid out, even if the mall's value changes
    // while it is open.
    offeredMoney_ = OwnershipManager::instance->GetMoneyBagValue(true);
    addMoneyText->text = "+" + ValueConvertor::FormatNumber(offeredMoney_);
    ShowLayout();
    // Needs ShowLayout to have run: the gems-only layout has no ad to offer, so it is not logged
    // as an opportunity.
    if (!noRvWatchesButtonParent->IsActiveSelf()) kit::ZavKit::LogRewardedOpportunity();
    MoneyBagsParent->RefreshView(selectBag_, IsRvWatchAvailable());
    PopupManager::instance->ShowPopup(PopupType::MoneyBagPanel, Priority::VeryHigh);
    Tweens::Scale(MoneyBagPanel, 1, kPanelSeconds).SetEase(Ease::InOutBack);
}

// Exactly one layout is on after this. Without the gem option it is the single one, whatever is
// left of the allowance.
void MoneyBagManager::ShowLayout() const {
    SingleButtonParent->SetActive(!IsGemOptionActivated);
    DoubleButtonParent->SetActive(IsGemOptionActivated && IsRvWatchAvailable());
    noRvWatchesButtonParent->SetActive(IsGemOptionActivated && !IsRvWatchAvailable());
}

void MoneyBagManager::FixedUpdate() {
    if (MoneyBagCanvas->IsActiveInHierarchy()) RewardedControl();
}

void MoneyBagManager::RewardedControl() const {
    const bool ready = AdManager::instance && kit::ZavKit::Ads() && kit::ZavKit::Ads()->IsRewardedReady();
    for (const AdButton& ad : {RewardedButton, DoubleRewardedButton}) {
        ad.button->interactable = ready;
        ad.rewardedIcon->SetActive(ready);
        ad.loadingCircle->SetActive(!ready);
    }
}

Job MoneyBagManager::ClosePanel() {
    co_await Tweens::Scale(MoneyBagPanel, 0, kPanelSeconds).SetEase(Ease::InOutBack);
    // Waits for the tween, or the panel would vanish before it had shrunk.
    PopupManager::instance->HidePopup(PopupType::MoneyBagPanel);
}

// ---- Claiming. The buttons stay live while the panel shrinks, so each way first checks that there is still an offer.

void MoneyBagManager::BuyMoneyBagSingleButton(bool isRewarded) {
    if (isRewarded) {
        ShowRewarded();
    } else {
        MoneyBagBoughtSuccessfully();
    }
}

void MoneyBagManager::BuyMoneyBagDoubleButton(bool isRewarded) {
    if (isRewarded) ShowRewarded();
}

void MoneyBagManager::BoughtWithGem(bool success) {
    // The offer is checked before the gems are taken. A second click on the shrinking panel would
    // otherwise cost gems and pay nothing.
    if (!success || offeredMoney_ == 0) return;
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, static_cast<float>(-gemPrice_));
    MoneyBagBoughtSuccessfully();
}

void MoneyBagManager::ShowRewarded() {
    if (offeredMoney_ > 0) ShowRewardedAd(kPlacement, this, &MoneyBagManager::GetMoneyBagReward);
}

void MoneyBagManager::GetMoneyBagReward() {
    if (EventManager::instance) EventManager::instance->RewardEvent(kPlacement);
    MoneyBagBoughtSuccessfully();
}

// A claim for gems uses up a watch too.
void MoneyBagManager::MoneyBagBoughtSuccessfully() {
    if (offeredMoney_ == 0) return;
    Prefs::SetInt(kFirstClaimKey, 1);
    // With an allowance of 3, the third claim stores 0, and the next panel offers gems only.
    if (IsGemOptionActivated) Prefs::SetInt(kWatchesKey, --watchesAmount_);
    // Ends the watcher of the claimed bag, which could otherwise move it and start a second spawn
    // chain. It must come before the new routine is started.
    StopAllRoutines();
    // The offer is emptied before the money is given, so a late click or ad reward finds 0 and
    // pays nothing.
    UIManager::GivePrepaid(CurrencyType::Money, std::exchange(offeredMoney_, 0));
    StartRoutine(CloseRewardedAfterBag());
}

Routine MoneyBagManager::CloseRewardedAfterBag() {
    // While this is up, MoneyBag neither opens the panel again nor forgets the visit. It falls
    // only after the bag is inactive.
    justTaked_ = true;
    co_await ClosePanel();
    Tweens::Scale(moneyBag->node(), 0, kShrinkSeconds);
    co_await StaticRoutines::wait_025;
    PutBagAway();
    justTaked_ = false;
    co_await WaitMoneyBag(GetMoneyBagCooldown());
}

void MoneyBagManager::Debug(std::string_view message) const {
    if (enableDebugLogs) Log::Info("[MoneyBag] {}", message);
}

}  // namespace mall
