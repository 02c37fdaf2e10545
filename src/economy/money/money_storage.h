// A pile of bills that is still there next time. It sits beside the Storage that holds them.
//
// During play the pile's worth lives in its bills. It is written under the pile's key at every pause and at quit, and
// at the next start it is turned back into bills, together with a share of what the map earned meanwhile.
#pragma once

#include <string>
#include <vector>

#include "core/kinds/layers.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class Collider;
class Storage;

class MoneyStorage : public Component {
public:
    static constexpr int kNothingSaved = -1;

    Ref<Storage> myStorage;
    // What the pile holds on a fresh save. Bills that the scene laid in it stay as far as this covers them.
    int moneyTotal = kNothingSaved;
    // Counted in bills rather than by value, and left out of the map's totals and idle earnings.
    bool isTutorialMoney = false;
    // The layer of the bills it rebuilds. A pile on an upper floor takes that floor's.
    int layer = kGroundFloorLayer;
    // Saves depend on it. Unless set, it is made from the names on the way to the pile's node.
    std::string guid;
    Ref<Collider> boxCollider;
    Event<> OnMoneyGiven;

    // What every pile key of that map begins with.
    static std::string KeyPrefix(int mapIndex);
    const std::string& Key() const { return moneyStorageKey_; }

    // The values of the bills that bring back a saved total and a share of idle earnings. They add up to both, in at
    // most `freeCells` bills.
    static std::vector<int> SplitIntoBills(int savedTotal, int share, int capacity, int freeCells);

    int FreeCells() const;
    // Writes what the pile holds now, and adds it to the map's sums.
    void UpdateSavedTotal();
    // Writes what the pile holds now and leaves the flush to whoever flushes next, so that a bill taken from the pile
    // reaches the disk no later than the Money it is credited as. Nothing before the pile has been restored.
    void WriteTotal() const;
    void ResetSavedTotal() const;
    // Switches the trigger off and on again, so that a player standing in it enters anew.
    Routine ResetCollider();
    void OnMoneyGivenInvoke() const { OnMoneyGiven.Raise(); }

    void OnValidate() override;
    void Start() override { StartRoutine(Restore()); }

private:
    Routine Restore();
    void KeepOnlySavedBills();
    void CreateMoneys();
    std::vector<int> PrestigeMoneyDistribute() const;
    void CreateMoney(int value);
    int SavedBillCount() const;
    int CountTotal() const;
    int BillValue(Ref<Node> bill) const;

    std::string moneyStorageKey_;
    bool isWhole_ = false;
};

// The pile keys of one map, for changing its piles from outside it.
struct MoneyStoragePrefs {
    std::vector<std::string> keys;

    void DeleteKeys() const;
    // Leaves each pile `remain` parts in `total`.
    void ScaleKeys(int remain, int total) const;
};

// Sums up a map's piles for the islands map, and hands them the map's idle earnings when it starts. One for each map.
class MoneyStorageManager final : public Component {
public:
    // From its first frame on.
    static inline Ref<MoneyStorageManager> Instance;

    // Where the sums of a map's last pause are kept.
    static std::string TotalMoneyKey(int stage);
    static std::string PileCountKey(int stage);

    static MoneyStoragePrefs PrefsForStage(int stage);
    static void DeleteKeysForStage(int stage);
    static void ScaleKeysForStage(int stage, int remain, int total) { PrefsForStage(stage).ScaleKeys(remain, total); }

    // The next share of idle earnings; 0 once they are all taken.
    int TakeShare();
    // For each pile, as it is saved.
    void CountPile(int total);

    void OnCreate() override { SplitIdleEarnings(); }
    void Start() override;

private:
    void SplitIdleEarnings();
    Routine CreditUndistributedLater();
    void CreditUndistributed();
    void ResetSums();
    void SaveTotalMoneyStoredOnStorages();

    // The idle earnings that no pile has taken yet.
    int undistributedMoney_ = 0;
    int share_ = 0;
    int sharesLeft_ = 0;

    int totalMoneyStoredOnStorages_ = 0;
    int totalMoneyStorageCount_ = 0;
};

}  // namespace mall
