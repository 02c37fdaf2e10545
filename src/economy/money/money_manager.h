// The bills that lie about the mall: what each is worth, and how the player picks them up. One for each map.
//
// A bill is a pooled node. It is registered from its spawn until it is collected, which unregisters it at once; its
// value reaches the balance when its flight to the player ends.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class PaymentVFX;
class Storage;

class MoneyManager final : public Component {
public:
    // What a bill of income is worth.
    static constexpr int kBillValue = 10;
    static constexpr int kDefaultReachSquared = 4;

    static inline Ref<MoneyManager> instance;
    static Ref<MoneyManager> Instance() { return instance; }

    // What distances are measured to and bills fly into. The scene's player unless set.
    Ref<Node> playerTransform;
    Ref<PaymentVFX> paymentVFX;
    int distanceForMoneyDefault = kDefaultReachSquared;
    Vec3 moneySpawnScale{1};

    // The bills that can be picked up, oldest first.
    std::vector<Ref<Node>> distanceList;
    // For each payment, with the pile that it goes to and its amount.
    Event<Storage&, int> OnIncome;
    // For each bill, as it reaches the player.
    Event<> OnMoneyCollect;

    // The player's reach on the ground, squared.
    float distanceForMoney() const;
    // Widens the reach for a second.
    Job AllMoneyToPlayer();

    // One bill after another, for the whole tens of the value. What finds the pile full is lost.
    void GenerateIncome(Ref<Storage> moneyStorage, Vec3 source, int layer, int value);
    void GenerateMoneyForStorage(Vec3 spawnPoint, Ref<Storage> storage, int value, int layer);
    // A loose bill, in no pile.
    Node& GenerateMoneyForMoneyBag(Vec3 spawnPoint, int value, int layer);
    void AddGeneratedMoneyToStorage(Ref<Node> bill, Ref<Storage> storage, int value);

    // Gives the bill its value.
    void AddMoneyToList(Ref<Node> bill, int value) { moneyDictionary_[bill] = value; }
    // The same, and lets the player pick it up.
    void AddCollectable(Ref<Node> bill, int value);
    // Unregisters the bill. 0 if it had no value.
    int GetMoneyValue(Ref<Node> bill);
    // -1 if it has none.
    int PeekMoneyValue(Ref<Node> bill) const;

    // Up in the air, into the player and back to the pool.
    void MoneyCollectAnimation(Ref<Node> bill);
    // Collects every other bill, wherever it lies.
    void CollectOtherMoneys(Ref<Node> bill);

    Ref<PaymentVFX> GetPaymentVFX() const { return paymentVFX; }

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void Update() override;

private:
    Routine IncomeRoutine(Ref<Storage> moneyStorage, Vec3 source, int layer, int value);
    void CollectBillsInReach();
    float Collect(Ref<Node> bill);
    void FlyIntoPlayer(Ref<Node> bill);
    void FinishCollecting(Ref<Node> bill);
    void RunDownSound();

    std::unordered_map<Ref<Node>, int> moneyDictionary_;
    float distanceForMoneyOffset_ = 0;
    float moneySoundCounter_ = 0;
};

// Makes the bills that a scene laid in the storage beside it collectable, at a small value each.
class InitialMoney final : public Component {
public:
    static constexpr int kBillValue = 3;

    Ref<Storage> myStorage;

    void OnValidate() override;
    void Start() override { StartRoutine(RegisterBills()); }
    void OnDisable() override;

private:
    Routine RegisterBills();
};

// The map's landmarks.
class LocationManager final : public Component {
public:
    static inline Ref<LocationManager> instance;
    static Ref<LocationManager> Instance() { return instance; }

    Ref<Node> stage1Enterance;

    void OnCreate() override { instance = this; }
};

}  // namespace mall
