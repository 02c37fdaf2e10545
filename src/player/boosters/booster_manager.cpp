/*
 * Runs the booster's cycle of offers and the panel that sells the ride. BeginOffers waits for the
 * activator, then boosterActive waits, parks the booster and hands over to boosterInactive, which
 * watches the player's distance and, once the booster is ignored, calls boosterStart again.
 * Neither routine schedules another offer when it finds the player riding, so the cycle then rests
 * until boosterStart is called again. In the panel, the free, gem and ad ways of getting a ride
 * all meet in BoosterBoughtSuccessfully.
 */
#include "player/boosters/booster_manager.h"

#include <algorithm>

#include "core/database/database_controller.h"
#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "economy/money/currency_manager.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "kit/ads/ads_service.h"
#include "kit/zav_kit.h"
#include "player/boosters/booster.h"
#include "player/player_movement.h"
#include "services/event_manager.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/popups/popup_manager.h"
#include "world/floors/floor_detector.h"
#include "world/storage/storage.h"

namespace mall {

namespace {

constexpr const char* kPlacement = "booster";
constexpr std::string_view kOffersBegunKey = "booster";

constexpr int kUsualGemPrice = 3;
constexpr float kUsualCooldown = 30;
constexpr float kGraceSeconds = 30;
constexpr float kReparkSeconds = 1;
// Compared with squared distances, so it stands for 5 units.
constexpr float kNearbySquared = 25;
constexpr float kPanelSeconds = 0.3f;
constexpr float kTimerSeconds = 0.5f;

// Ends any tween still running on the node first, so that a quick show and hide do not pull its
// scale two ways at once.
Tween Pop(Ref<Node> node, float scale, float seconds) {
    Tweens::Kill(node);
    return Tweens::Scale(node, scale, seconds).SetEase(Ease::InOutBack);
}

float FromPlayerSquared(const Component& thing) {
    return DistanceControl::GetDistanceSqrWithoutY(thing.Position(), PlayerMovement::instance->Position());
}

void RememberLayers(Node& node, std::vector<std::pair<Ref<Node>, int>>& layers) {
    layers.emplace_back(node, node.layer);
    for (const Ref<Node> child : node.Children()) RememberLayers(*child, layers);
}

}  // namespace

std::string BoosterTimer::TextFor(float seconds) {
    // Rounds before splitting, so that the seconds never read 60: 119.7 becomes 120 and shows as
    // 02m:00s.
    const int whole = RoundToInt(seconds);
    return Format("{0:00}m:{1:00}s", whole / 60, whole % 60);
}

void BoosterTimer::Show() const {
    BoosterTimerParent->SetActive(true);
    Pop(BoosterTimerParent, 1, kTimerSeconds);
}

void BoosterTimer::Set(float seconds, float fullSeconds) const {
    BoosterTimerText->text = TextFor(seconds);
    // Time added on top can exceed the full length, and the bar then just stays full: 200 of 180
    // seconds gives 1, 90 of 180 gives 0.5.
    BoosterFill->fillAmount = Clamp01(seconds / fullSeconds);
}

void BoosterTimer::Hide() const {
    // The callback holds the node itself and not this struct, so it does not depend on the struct
    // still being there when the shrinking ends.
    const Ref<Node> parent = BoosterTimerParent;
    Pop(parent, 0, kTimerSeconds).OnComplete(parent, [parent] { parent->SetActive(false); });
}

int BoosterManager::GetGemValue() {
    // A table value of 0 counts as no value, so it gives the usual price and not a free ride.
    const int gems = DatabaseController::GetInt("GemPoints", "booster", "value");
    return gems != 0 ? gems : kUsualGemPrice;
}

float BoosterManager::GetCooldown() {
    const float seconds = DatabaseController::GetFloat("Times", "booster", "cooldown");
    return seconds != 0 ? seconds : kUsualCooldown;
}

void BoosterManager::OnValidate() {
    // A list that is already filled is left alone. The search takes inactive points too, because
    // UsableSpawnPoints tests for activity each time it is asked.
    if (boosterSpawnPoints.empty()) PopulateSpawnPoints();
    Require(!boosterSpawnPoints.empty(), "the booster needs a place to park");
    Require(CurrentBooster && boosterManagerActivator, "needs a booster and an activator");
    Require(BoosterCanvas && BoosterPanel && RewardedButton && gemSpendButton, "needs a panel with its buttons");
}

void BoosterManager::PopulateSpawnPoints() {
    boosterSpawnPoints = node().GetAllInChildren<BoosterSpawnPoint>(Search::IncludeInactive);
}

void BoosterManager::Start() {
    gemSpendButton->OnButtonClicked.Add(this, &BoosterManager::BoughtWithGem);
    gemSpendButton->SetButton(GetGemValue());
    if (const auto floors = FloorDetector::instance)
        floors->OnFloorChanged.Add(this, &BoosterManager::ChangeBoosterFloor);
    StartRoutine(BeginOffers());
}

void BoosterManager::FixedUpdate() {
    if (BoosterCanvas->IsActiveSelf()) RewardedControl();
}

// ---- Parking

Routine BoosterManager::BeginOffers() {
    co_await CoroutineUtils::WaitUntilBool([this] { return boosterManagerActivator->IsActiveInHierarchy(); });
    if (!Prefs::HasKey(kOffersBegunKey)) {
        Prefs::SetInt(kOffersBegunKey, 1);
        Prefs::Flush();
    }
    boosterStart(GetCooldown());
}

Routine BoosterManager::boosterActive(float waitTime) {
    if (!boosterManagerActivator->IsActiveInHierarchy()) co_return;
    co_await WaitSeconds(waitTime);

    // Tested after the wait, since the player may have mounted or a booster may have been parked
    // meanwhile. Only points usable now are looked at, so a full one on another floor does not
    // hold up the offer.
    const auto isFull = [](Ref<BoosterSpawnPoint> point) { return point->PointFull; };
    if (PlayerMovement::instance->IsBooster() || std::ranges::any_of(UsableSpawnPoints(), isFull)) co_return;
    SpawnBooster();
    StartRoutine(boosterInactive());
}

std::vector<Ref<BoosterSpawnPoint>> BoosterManager::UsableSpawnPoints() const {
    std::vector<Ref<BoosterSpawnPoint>> points = boosterSpawnPoints;
    std::erase_if(points, [](Ref<BoosterSpawnPoint> point) {
        return !point->IsActiveAndEnabled() || !FloorDetector::instance->IsObjectFloorSameWithPlayer(point->node());
    });
    // Usable does not mean free: PointFull plays no part in this list, and callers must look at it
    // themselves.
    std::ranges::stable_sort(points, {}, [](Ref<BoosterSpawnPoint> point) { return FromPlayerSquared(*point); });
    return points;
}

void BoosterManager::SpawnBooster() {
    Node& booster = CurrentBooster->node();
    // Must come before a new point is marked, or the old one would stay full after the booster has
    // left it. With no usable point the booster is still shown, but is not moved here.
    CurrentBooster->LeaveSpawnPoint();
    if (const auto points = UsableSpawnPoints(); !points.empty()) {
        points.front()->PointFull = true;
        booster.SetParent(points.front()->node());
        booster.SetLocalPosition({}).SetLocalEulerAngles({});
    }
    booster.SetActive(true);
    CurrentBooster->firstRideMarker->SetActive(Booster::IsFirstRideAhead());
    FloorDetector::instance->SetObjectFloorLayer(booster, false);
    graceEndsAt_ = Time::Now() + kGraceSeconds;
}

// Takes the booster away once the player has stayed away from it, and offers it again nearer to them.
Routine BoosterManager::boosterInactive() {
    const Ref<PlayerMovement> player = PlayerMovement::instance;
    const Ref<Booster> booster = CurrentBooster;
    // Coming back is measured with height, while going away, below, is measured without it. A
    // player 4 units off and 2 up is at 16 + 4 = 20, under 25, and so nearby.
    const auto isNearby = [=] {
        return DistanceControl::GetDistanceSqr(player->Position(), booster->Position()) < kNearbySquared;
    };

    // Each round waits for the grace to end, then for the player to be more than 5 units away,
    // then for InActiveTime to run out. Coming back within that time starts the round again. With
    // a grace of 30 seconds and a wait of 15, the booster goes 45 seconds after parking at the
    // earliest.
    do {
        // Reads the member afresh at each check, so another SpawnBooster during the wait moves the
        // end back.
        co_await CoroutineUtils::WaitUntilBool([this] { return Time::Now() >= graceEndsAt_; });
        do {
            co_await StaticRoutines::wait_05;
        } while (FromPlayerSquared(*booster) <= kNearbySquared);

        const double givesUpAt = Time::Now() + InActiveTime;
        co_await WaitUntil([=] { return isNearby() || Time::Now() >= givesUpAt; }, {}, {.phase = Phase::PhysicsStep});
    } while (isNearby());

    // While PlayerIn is set the booster is not taken away. If the player mounts, the routine ends
    // here and must not go on to Disable, which would act on the booster being ridden.
    while (booster->PlayerIn) {
        if (player->IsBooster()) co_return;
        co_await StaticRoutines::wait_fixed;
    }
    booster->LeaveSpawnPoint();
    booster->Disable();
    player->SetRendererStatus(true);
    boosterStart(kReparkSeconds);
}

// What the player carries is seen on every floor, also from the back of a booster.
void BoosterManager::ChangeBoosterFloor() {
    const Ref<PlayerMovement> player = PlayerMovement::instance;
    std::vector<std::pair<Ref<Node>, int>> stackLayers;
    // Recorded before the booster's layers are set and put back afterwards. The other way round,
    // the changed layers would be the ones remembered.
    RememberLayers(player->storage->node(), stackLayers);
    FloorDetector::instance->SetObjectFloorLayer(CurrentBooster->node(), player->IsBooster());
    for (const auto& [object, layer] : stackLayers) object->layer = layer;
}

// ---- The panel

void BoosterManager::openUI() {
    kit::ZavKit::LogRewardedOpportunity();
    PopupManager::instance->ShowPopup(PopupType::BoosterPanel, Priority::VeryHigh);
    Pop(BoosterPanel, 1, kPanelSeconds);
    Log::Warning("typeInt Panel:{}", CurrentBooster->typeInt);
    // A typeInt of -1 matches no picture, so all of them are hidden.
    for (int kind = 0; kind < std::ssize(boosterImages); ++kind) {
        boosterImages[kind]->SetActive(kind == CurrentBooster->typeInt);
    }
}

Routine BoosterManager::BoosterPanelOpenControl() {
    co_await StaticRoutines::wait_03;
    openUI();
}

void BoosterManager::ClosePanel() {
    ShowRewardedReady(true);
    // The popup is hidden only once the window has shrunk, or the shrinking would not be seen.
    Pop(BoosterPanel, 0, kPanelSeconds).OnComplete(this, [] {
        PopupManager::instance->HidePopup(PopupType::BoosterPanel);
    });
}

void BoosterManager::RewardedControl() {
    const kit::IAdsService* ads = kit::ZavKit::Ads();
    // Having no ads service counts as not ready: the button is disabled and the loading circle
    // shows.
    ShowRewardedReady(ads && ads->IsRewardedReady());
}

void BoosterManager::ShowRewardedReady(bool ready) {
    rewardedIcon->SetActive(ready);
    loadingCircle->SetActive(!ready);
    RewardedButton->interactable = ready;
}

void BoosterManager::BuyBoosterSingleButton(bool isRewarded) {
    isRewarded ? ShowRewardedAd() : BoosterBoughtSuccessfully(true);
}

void BoosterManager::BuyBoosterDoubleButton(bool isRewarded) {
    if (isRewarded) return ShowRewardedAd();
    // The balance is checked here because this way in does not go through the gem button, which
    // passes its own result to BoughtWithGem.
    BoughtWithGem(CurrencyManager::instance->HasCurrencyValue(CurrencyType::Gem, GetGemValue()));
}

void BoosterManager::ShowRewardedAd() {
    kit::IAdsService* ads = kit::ZavKit::Ads();
    if (!ads) return;
    // The ad can end after this manager is gone, so the callback tests its reference before using
    // it. An ad that was not earned gives nothing.
    const auto onComplete = [self = Ref(this)](bool earned) {
        if (earned && self) self->GetBoosterReward();
    };
    ads->ShowRewarded(onComplete, kPlacement);
}

void BoosterManager::GetBoosterReward() {
    EventManager::instance->RewardEvent(kPlacement);
    BoosterBoughtSuccessfully(true);
}

void BoosterManager::BoughtWithGem(bool success) {
    if (!success) return;
    // Charges before the ride is given; a price of 3 changes the balance by -3.
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, static_cast<float>(-GetGemValue()));
    BoosterBoughtSuccessfully(true);
}

void BoosterManager::BoosterBoughtSuccessfully(bool isSuccess) {
    // A failure leaves the panel open and only shows the ad as not ready, until RewardedControl
    // next sets that state from the ads service.
    if (!isSuccess) return ShowRewardedReady(false);
    ClosePanel();
    CurrentBooster->buyBooster(Booster::kUsualRideSeconds, false, true);
    kit::ZavKit::LogPropUsed();
}

}  // namespace mall
