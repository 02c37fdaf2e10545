/*
 * Spawns bills into storages, keeps a value for each registered bill, and turns those near the
 * player into Money. A bill enters through AddCollectable, which fills moneyDictionary_ and
 * distanceList together, and leaves through GetMoneyValue, which clears it from both. On alternate
 * frames Update walks the list; a bill in reach is unregistered, its pile's saved total is
 * rewritten, and tweens carry it to the player and back to the pool. The money goes separately, as
 * a delayed credit to CurrencyManager. InitialMoney feeds bills already lying in a scene into the
 * same registry.
 */
#include "economy/money/money_manager.h"

#include "core/helpers/distance_control.h"
#include "core/pool.h"
#include "core/settings/sound_manager.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_storage.h"
#include "economy/ownership/ownership_base.h"
#include "economy/ownership/payment_vfx.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "player/abilities/abilities_manager.h"
#include "player/player_movement.h"
#include "tutorial/tutorial_manager.h"
#include "world/floors/floor_detector.h"
#include "world/storage/storage.h"

namespace mall {

namespace {

constexpr float kSecondsBetweenBills = 0.15f;

constexpr float kMagnetExtraReachSquared = 26;
constexpr float kMagnetSeconds = 1;

// The flight of a collected bill. Its value is credited as it ends.
constexpr float kRiseSeconds = 0.3f;
constexpr float kSwellSeconds = 0.1f;
constexpr float kDiveSeconds = 0.3f;
// The sum of rise, swell and dive, 0.3 + 0.1 + 0.3. The credit runs on its own timer, not on the
// tween's end, so a change to one leg must be made here too.
constexpr float kFlightSeconds = 0.7f;
constexpr float kPeakHeight = 4;
constexpr float kPeakScatter = 2;
constexpr float kSwell = 1.2f;

constexpr float kSoundLingerSeconds = 0.5f;

bool IsPlayerWalking() { return PlayerMovement::instance && PlayerMovement::instance->isWalking; }

// A lesson holds the player still while the magnet works.
bool MustWalkToCollect() { return !TutorialManager::instance || TutorialManager::instance->IsGraduated(); }

bool IsSavingForFirstShop() {
    const Ref<TutorialManager> lessons = TutorialManager::instance;
    return lessons && lessons->tutorialNotFinished && !lessons->burgerOwnership->Owned;
}

// Takes the sum of a whole pass, so five bills of 10 picked up together make one change of 50,
// saved and announced once.
void CreditAfterFlight(double sum) {
    if (sum >= 1) CurrencyManager::instance->ChangeCurrencyValueDelayed(kFlightSeconds, CurrencyType::Money, sum);
}

}  // namespace

void MoneyManager::OnValidate() {
    if (!paymentVFX) paymentVFX = Scene::Find<PaymentVFX>(Search::IncludeInactive);
    if (playerTransform) return;
    if (const auto player = Scene::Find<PlayerMovement>(Search::IncludeInactive)) playerTransform = player->node();
}

// ---- Making bills

void MoneyManager::GenerateIncome(Ref<Storage> moneyStorage, Vec3 source, int layer, int value) {
    // Listeners hear the full amount before the first bill exists: for 57 they get 57, while the
    // routine lays five bills of 10.
    OnIncome.Raise(*moneyStorage, value);
    StartRoutine(IncomeRoutine(moneyStorage, source, layer, value));
}

Routine MoneyManager::IncomeRoutine(Ref<Storage> moneyStorage, Vec3 source, int layer, int value) {
    for (int bill = 0; bill < value / kBillValue; ++bill) {
        GenerateMoneyForStorage(source, moneyStorage, kBillValue, layer);
        co_await WaitSeconds(kSecondsBetweenBills);
    }
}

void MoneyManager::GenerateMoneyForStorage(Vec3 spawnPoint, Ref<Storage> storage, int value, int layer) {
    storage->CheckStorage();
    // Fullness is tested before the bill is made; otherwise a refused bill would be registered and
    // lie in no pile.
    if (!storage->IsStorageMax()) storage->Take(GenerateMoneyForMoneyBag(spawnPoint, value, layer), 1);
}

Node& MoneyManager::GenerateMoneyForMoneyBag(Vec3 spawnPoint, int value, int layer) {
    Node& bill = Pool::instance->Get(PoolObjectType::Money, layer);
    Tweens::Kill(bill);
    bill.SetPosition(spawnPoint).SetLocalScale(moneySpawnScale);
    AddCollectable(bill, value);
    return bill;
}

// Does not ask whether the pile is full, so the caller must have counted the room first, as
// MoneyStorage does.
void MoneyManager::AddGeneratedMoneyToStorage(Ref<Node> bill, Ref<Storage> storage, int value) {
    AddCollectable(bill, value);
    storage->Take(bill, 1);
}

// ---- What they are worth

void MoneyManager::AddCollectable(Ref<Node> bill, int value) {
    // Register a bill once: a second call replaces its value but lists it twice.
    AddMoneyToList(bill, value);
    distanceList.push_back(bill);
}

// Reads and removes in one step, so a second call for the same bill yields 0 and cannot pay twice.
// Some callers use it only to unregister.
int MoneyManager::GetMoneyValue(Ref<Node> bill) {
    std::erase(distanceList, bill);
    const auto entry = moneyDictionary_.extract(bill);
    return entry ? entry.mapped() : 0;
}

int MoneyManager::PeekMoneyValue(Ref<Node> bill) const {
    const auto entry = moneyDictionary_.find(bill);
    return bill && entry != moneyDictionary_.end() ? entry->second : -1;
}

// ---- Picking them up

float MoneyManager::distanceForMoney() const {
    const auto base = static_cast<float>(distanceForMoneyDefault);
    const float percent =
        AbilitiesManager::instance ? AbilitiesManager::instance->GetAbilityValue(AbilityType::CashRadius) : 0;
    // The percentage raises the base alone, not the magnet's part. A base of 4 with an ability
    // value of 50 gives 6, or 32 while the magnet works.
    return distanceForMoneyOffset_ + base + percent * base / 100;
}

Job MoneyManager::AllMoneyToPlayer() {
    distanceForMoneyOffset_ = kMagnetExtraReachSquared;
    co_await WaitSeconds(kMagnetSeconds);
    distanceForMoneyOffset_ = 0;
}

void MoneyManager::Update() {
    if (Time::FrameCount() % 2 == 0 || (!IsPlayerWalking() && MustWalkToCollect())) return;
    CollectBillsInReach();
    RunDownSound();
}

void MoneyManager::CollectBillsInReach() {
    const float reach = distanceForMoney();
    // A player who stands still gets this far only during lessons, and then collects only with a
    // widened reach: 4 ends the pass, the magnet's 30 does not.
    if (reach <= kDefaultReachSquared && !IsPlayerWalking()) return;

    const Vec3 player = playerTransform->Position();
    const int floorLayer = FloorDetector::instance->GetFloorLayer();
    // The distance ignores height, so without the layer test a bill on the floor above or below
    // would count as near.
    const auto isInReach = [&](Ref<Node> bill) {
        return bill && bill->layer == floorLayer &&
               DistanceControl::GetDistanceWithoutY(bill->Position(), player) < reach;
    };

    // Collecting takes bills out of the list, so the same index is looked at again.
    double sum = 0;
    // The size is read afresh each round, because CollectOtherMoneys can empty the list in the
    // middle of the loop.
    for (std::size_t index = 0; index < distanceList.size();) {
        if (const Ref<Node> bill = distanceList[index]; isInReach(bill)) {
            sum += Collect(bill);
            // With a base of 4, this holds only without ability bonus or magnet. The other bills
            // get a credit of their own, so they are not added to this sum.
            if (reach == kDefaultReachSquared && IsSavingForFirstShop()) CollectOtherMoneys(bill);
        } else {
            ++index;
        }
    }
    CreditAfterFlight(sum);
}

void MoneyManager::CollectOtherMoneys(Ref<Node> bill) {
    Log::Info("distanceList Count: {}", distanceList.size());
    double sum = 0;
    // Walks a copy, since Collect erases from distanceList and would invalidate the iteration.
    for (const Ref<Node> other : std::vector(distanceList)) {
        if (other && other != bill) sum += Collect(other);
    }
    CreditAfterFlight(sum);
}

// The pile forgets the bill at once. Its credit comes after the flight, so a flush in between loses the bill rather
// than leaving it in the saved pile and in the saved wallet both.
float MoneyManager::Collect(Ref<Node> bill) {
    const int value = GetMoneyValue(bill);
    // The pile is looked up before the animation, which detaches the bill from it. The total is
    // written after, because a grid stops counting a bill only when it has left its cell.
    const Ref<MoneyStorage> pile = bill->GetInParent<MoneyStorage>();
    MoneyCollectAnimation(bill);
    if (pile) pile->WriteTotal();
    return static_cast<float>(value);
}

void MoneyManager::MoneyCollectAnimation(Ref<Node> bill) {
    SoundManager::instance->PlaySound(SoundTypes::Money_Collect);
    moneySoundCounter_ = kSoundLingerSeconds;
    ZavVibration::instance->VibrateLight();

    const Vec3 scatter{Random::Range(-kPeakScatter, kPeakScatter), 0, Random::Range(-kPeakScatter, kPeakScatter)};
    // The height is measured from the player, so bills from the top and the bottom of a pile peak
    // at the same level.
    const Vec3 peak = WithY(bill->Position() + scatter, playerTransform->Position().y + kPeakHeight);
    const Vec3 tumble{Random::Range(0, 360), Random::Range(0, 360), node().EulerAngles().z + 180};

    bill->SetParent({});
    // A bill can be caught while still moving into its pile, and that tween would fight the new
    // one.
    Tweens::Kill(bill);
    Tweens::MakeSequence(bill)
        .Append(Tweens::Move(bill, peak, kRiseSeconds).SetEase(Ease::Linear))
        .Join(Tweens::Rotate(bill, tumble, kRiseSeconds).SetEase(Ease::Linear))
        .Append(Tweens::Scale(bill, bill->LocalScale() * kSwell, kSwellSeconds).SetEase(Ease::Linear))
        .OnComplete(this, [=, this] { FlyIntoPlayer(bill); });
}

// As a child of the player it finds them however they move.
void MoneyManager::FlyIntoPlayer(Ref<Node> bill) {
    bill->SetParent(playerTransform);
    Tweens::LocalMove(bill, {}, kDiveSeconds).SetEase(Ease::Linear).OnComplete(this, [=, this] {
        FinishCollecting(bill);
    });
}

void MoneyManager::FinishCollecting(Ref<Node> bill) {
    ZavVibration::instance->VibrateLight();
    Pool::instance->SendBack(bill);
    // A pile straightens all of a bill's turn but its roll, which would leave the next one lying askew.
    bill->SetLocalScale(moneySpawnScale).SetLocalRotation({});
    OnMoneyCollect.Raise();
}

void MoneyManager::RunDownSound() {
    // Clamped at zero, which makes the exact comparison below reliable.
    moneySoundCounter_ = std::max(moneySoundCounter_ - Time::Delta(), 0.0f);
    if (moneySoundCounter_ == 0) SoundManager::instance->StopSound(SoundTypes::Money_Collect);
}

// ---- Bills laid out by the scene

void InitialMoney::OnValidate() {
    myStorage = node().Get<Storage>();
    Require(myStorage, "initial money needs a Storage beside it");
}

Routine InitialMoney::RegisterBills() {
    // The manager may appear later than this component, and registering needs it.
    co_await StaticRoutines::WaitUntilOptimized([] { return MoneyManager::instance; });
    for (const Ref<Node> bill : myStorage->storedObjects) {
        // This is the class's own kBillValue, 3, not the manager's 10.
        if (bill) MoneyManager::instance->AddCollectable(bill, kBillValue);
    }
}

// Bills that are out of sight are out of reach.
void InitialMoney::OnDisable() {
    if (!MoneyManager::instance) return;
    for (const Ref<Node> bill : myStorage->storedObjects) {
        // The storage may still list a bill that was collected and put to use elsewhere. Only one
        // still under this node may lose its registration; its value is dropped, not credited.
        if (bill && bill->IsInside(node())) MoneyManager::instance->GetMoneyValue(bill);
    }
}

}  // namespace mall
