/*
 * Takes a vehicle from its parking place to the player and out of use again when its time is up.
 * Enabling the node parks it and chooses its kind, and a player who stands still in the trigger
 * makes the manager open its offer. buyBooster then mounts it, records the ride and starts
 * Countdown; if a ride is already on, it only adds time to currentTimer, which that routine reads
 * as it goes. At zero the vehicle is dropped and the manager is given 30 seconds until the next
 * offer.
 */
#include "player/boosters/booster.h"

#include "core/database/database_controller.h"
#include "core/kinds/layers.h"
#include "economy/levels/progress_manager.h"
#include "engine/animation/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/routines/waits.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "offers/daily_quests.h"
#include "player/boosters/booster_manager.h"
#include "player/boosters/riders.h"
#include "player/player_movement.h"
#include "ui/camera/camera_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {

namespace {

constexpr AnimatorId kDrive = "drive";

constexpr std::string_view kFirstBoosterKey = "FirstBooster";
constexpr std::string_view kFirstBoosterTypeKey = "FirstBoosterType";
constexpr std::string_view kBoosterIndexKey = "boosterIndex";
constexpr std::string_view kLotteryRewardKey = "LotteryBoosterReward";
// RecordRide counts with this, while KindByLevel divides by the size of boosterAnims, so a new
// kind has to be added in both places.
constexpr int kKindCount = 3;
constexpr int kRiddenAgain = 99;  // replaces the kind of the first ride

constexpr float kGrowSeconds = 0.3f;
constexpr float kQuestDelay = 1;
constexpr float kSecondsToNextOffer = 30;

void CountForQuest() {
    if (const auto quests = DailyQuests::instance) quests->AddProgressToDailyQuest(QuestType::UseBooster, 1);
}

}  // namespace

Ref<BoosterRider> Booster::BoosterAnimators::Rider() const {
    return VehicleModelInPlayer ? VehicleModelInPlayer->Get<BoosterRider>() : nullptr;
}

void Booster::BoosterAnimators::ShowRidden(bool ridden) const {
    DriverAnimator->node().SetActive(ridden);
    for (const Ref<Node> object : OpenObjects) object->SetActive(ridden);
    if (VehicleModel) VehicleModel->SetActive(!ridden);
    if (DoRotate) DoRotate->SetEnabled(!ridden);
}

float Booster::GetDuration() {
    const float seconds = DatabaseController::GetFloat("Times", "booster", "duration");
    return seconds != 0 ? seconds : kUsualRideSeconds;
}

bool Booster::IsFirstRideAhead() { return !Prefs::HasKey(kFirstBoosterKey) && !Prefs::HasKey(kLotteryRewardKey); }

// Foretells what KindByLevel will choose, without writing the key: 0 for the very first booster,
// otherwise the level modulo the count, so level 7 with 3 kinds gives 1. A booster that is already
// out answers with its own kind.
int Booster::KindOfNextGift(int kindCount) {
    const Ref<Booster> booster = BoosterManager::instance ? BoosterManager::instance->CurrentBooster : nullptr;
    if (booster && booster->node().IsActiveSelf()) return booster->typeInt;
    if (!Prefs::HasKey(kBoosterIndexKey) || !ProgressManager::instance || kindCount <= 0) return 0;
    return ProgressManager::instance->GetCurrentLevel() % kindCount;
}

void Booster::OnValidate() {
    trigger = node().Get<Collider>();
    Require(trigger && parkingDecoration && firstRideMarker, "a booster needs a trigger, a decoration and a marker");
    Require(!boosterAnims.empty(), "a booster needs at least one kind");
    for (const BoosterAnimators& kind : boosterAnims) {
        Require(kind.root && kind.DriverAnimator && kind.carryTransform, EnumName(kind.boosterType) + " is incomplete");
    }
}

// ---- Parked

void Booster::OnEnable() {
    // Mounting switches the trigger off with the player still inside, so OnTriggerExit may not
    // have cleared this, and OnTriggerStay would then make no offer.
    PlayerIn = false;
    parkingDecoration->SetActive(true);
    trigger->SetEnabled(true);
    SetterBooster(kKindByLevel);
}

void Booster::SetterBooster(int selectBooster) {
    // Called even when a kind is passed in, because it also writes kBoosterIndexKey, after which
    // the kind goes by level.
    const int byLevel = KindByLevel();
    typeInt = selectBooster == kKindByLevel ? byLevel : selectBooster;
    Log(Format("TYPE INT: {0}", typeInt));

    const BoosterAnimators& chosen = CurrentBoosterAnimator();
    for (const BoosterAnimators& kind : boosterAnims) kind.root->SetActive(&kind == &chosen);
    chosen.ShowRidden(false);
}

// The very first booster of an install is the first kind.
int Booster::KindByLevel() const {
    if (!Prefs::HasKey(kBoosterIndexKey)) {
        Log("Force typeint 0");
        Prefs::SetInt(kBoosterIndexKey, 0);
        Prefs::Flush();
        return 0;
    }
    const int level = ProgressManager::instance ? ProgressManager::instance->GetCurrentLevel() : 0;
    Log(Format("CURRENT LEVEL: {0}", level));
    return level % static_cast<int>(boosterAnims.size());
}

void Booster::OnTriggerStay(Collider& other) {
    // The offer waits until the player stands still inside, so this is tested during the whole
    // stay; PlayerIn then keeps it to one opening per visit.
    if (other.node().layer != kPlayerLayer || PlayerIn || timerActive || PlayerMovement::instance->isWalking) return;
    PlayerIn = true;
    BoosterManager::instance->openUI();
}

void Booster::OnTriggerExit(Collider& other) {
    if (other.node().layer == kPlayerLayer) PlayerIn = false;
}

void Booster::LeaveSpawnPoint() {
    const Ref<Node> parent = node().Parent();
    if (const auto point = parent ? parent->Get<BoosterSpawnPoint>() : nullptr) point->PointFull = false;
}

void Booster::Disable() { node().SetActive(false); }

// ---- Ridden

void Booster::buyBooster(float time, bool dailyLogin, bool prefSave) {
    // A running ride is lengthened and nothing is recorded again. With 40 s left and 60 more, a
    // daily login gives 100 s, while the rest is capped at kUsualRideSeconds.
    if (timerActive) {
        return AddTimeOnCurrentBooster(time, dailyLogin ? std::numeric_limits<float>::max() : kUsualRideSeconds);
    }
    if (const auto floors = FloorDetector::instance) floors->SetObjectFloorLayer(node(), true);
    Mount();
    RecordRide(prefSave);
    Invoke("Quest", kQuestDelay, CountForQuest);
    // `time` counts only for a daily login; any other new ride takes its length from GetDuration.
    StartRoutine(Countdown(dailyLogin ? time : GetDuration()));
}

void Booster::AddTimeOnCurrentBooster(float time, float maxTime) {
    currentTimer = std::min(currentTimer + time, maxTime);
}

void Booster::Mount() {
    PlayerMovement& player = *PlayerMovement::instance;
    // Has to come before SetParent, since the spawn point is looked up as the node's parent.
    LeaveSpawnPoint();
    node().SetParent(player.boosterParent);
    // If the node was off, this brings on OnEnable, which sets up the parked state, so the
    // decoration and the trigger have to be switched off after it.
    node().SetLocalPosition({}).SetLocalEulerAngles({}).SetActive(true);
    parkingDecoration->SetActive(false);
    trigger->SetEnabled(false);  // it would count as a part of the player

    const BoosterAnimators& kind = CurrentBoosterAnimator();
    Tweens::Kill(kind.root);
    Tweens::Scale(kind.root, 1, kGrowSeconds);
    kind.ShowRidden(true);
    player.UseBooster(*this, kind.carryTransform);
    if (const auto rider = kind.Rider()) rider->Equip(*this);
    if (player.isWalking) BoosterMoving(true);
}

void Booster::Dismount() {
    PlayerMovement::instance->DropBooster();
    if (const auto rider = CurrentBoosterAnimator().Rider()) rider->Drop();
    Disable();
}

void Booster::RecordRide(bool prefSave) const {
    // The first ride with prefSave records its kind. A later ride overwrites that with 99, which
    // is above kKindCount and so is not written again.
    if (prefSave && !Prefs::HasKey(kFirstBoosterKey)) {
        Prefs::SetInt(kFirstBoosterKey, 1);
        Prefs::SetInt(kFirstBoosterTypeKey, typeInt);
        Prefs::Flush();
    } else if (Prefs::GetInt(kFirstBoosterTypeKey) <= kKindCount) {
        Prefs::SetInt(kFirstBoosterTypeKey, kRiddenAgain);
        Prefs::Flush();
    }

    // Saving a ride on kind 1 stores 2, and on kind 2 stores 3; the ride after that finds 3 and
    // goes back to 0. KindByLevel and KindOfNextGift look only at whether the key exists.
    if (Prefs::GetInt(kBoosterIndexKey) >= kKindCount) {
        Prefs::SetInt(kBoosterIndexKey, 0);
    } else if (prefSave) {
        Prefs::SetInt(kBoosterIndexKey, typeInt + 1);
    }
}

// The time stands still while the camera is showing something else.
Routine Booster::Countdown(float seconds) {
    const Ref<BoosterManager> manager = BoosterManager::instance;
    timerActive = true;
    currentTimer = seconds;
    manager->timer.Show();
    while (currentTimer > 0) {
        manager->timer.Set(currentTimer, kUsualRideSeconds);
        co_await NextFrame();
        if (!CameraManager::instance->IsCameraBusy()) currentTimer -= Time::Delta();
    }
    manager->timer.Hide();
    // Dismount switches this node off, so the request for the next offer follows it directly, with
    // no wait in between.
    timerActive = false;
    Dismount();
    manager->boosterStart(kSecondsToNextOffer);
}

void Booster::BoosterMoving(bool moving) {
    const BoosterAnimators& kind = CurrentBoosterAnimator();
    kind.DriverAnimator->SetBool(kDrive, moving);
    if (kind.VehicleAnimator) kind.VehicleAnimator->SetBool(kDrive, moving);
    for (const Ref<ParticleSystem> smoke : kind.VechileSmokes) moving ? smoke->Play() : smoke->Stop();
    (moving ? OnMove : OnStop).Raise();
}

void Booster::Log(std::string_view message) const {
    // Plain Log would mean this method. The message goes in as an argument, so braces in it are
    // not read as placeholders.
    if (showLogs) mall::Log::Info("{}", message);
}

}  // namespace mall
