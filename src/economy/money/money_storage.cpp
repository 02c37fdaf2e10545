/*
 * Rebuilds piles of bills from saved totals, and turns them back into totals when the application
 * handler raises its events. On the way in, SplitIdleEarnings cuts the map's idle earnings into
 * shares, and piles that have to be rebuilt take one each on top of their own money; what nobody
 * takes is credited to the balance. On the way out, the manager zeroes its sums, the piles report
 * theirs, and the manager then saves the sum and the number of piles. That number decides how many
 * shares the next split makes.
 */
#include "economy/money/money_storage.h"

#include <algorithm>
#include <cstdint>

#include "core/on_application_handler.h"
#include "core/pool.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/map_registry.h"
#include "economy/maps/playerstats.h"
#include "economy/maps/prestige_data.h"
#include "economy/maps/prestige_earner.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_manager.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/random.h"
#include "engine/storage/prefs.h"
#include "engine/text/guid.h"
#include "engine/text/numbers.h"
#include "engine/tween/tweens.h"
#include "world/storage/storage.h"

namespace mall {

namespace {

constexpr int kBill = MoneyManager::kBillValue;
// By then every pile that is going to start has taken its share.
constexpr float kSharesWaitRealSeconds = 5;

// `count` equal parts; the last also takes what does not divide.
std::vector<int> SplitEvenly(std::int64_t total, int count) {
    // The count must be at least 1. 125 in 4 parts gives 31, 31, 31 and 32.
    std::vector<int> parts(count, SaturateToInt(total / count));
    parts.back() = SaturateToInt(total / count + total % count);
    return parts;
}

// The node's path, in which namesakes are told apart by their order.
std::string UniquePath(const Node& node) {
    const Ref<Node> parent = node.Parent();
    if (!parent) return node.name;
    int namesakes = 0;
    // Only earlier siblings of the same name count: two children called Pile become Pile#0 and
    // Pile#1, and a sibling with another name changes neither.
    for (int index = 0; index < node.SiblingIndex(); ++index) namesakes += parent->Child(index).name == node.name;
    return fmt::format("{}/{}#{}", UniquePath(*parent), node.name, namesakes);
}

// The same for the same text, in every run and on every machine.
std::string StableGuid(std::string_view text) {
    // Written out because std::hash may differ between library builds. The result becomes part of
    // a save key, so another hash or generator would lose the saved totals of piles that got their
    // id here.
    std::uint64_t hash = 0xCBF29CE484222325;  // FNV-1a
    for (const unsigned char letter : text) hash = (hash ^ letter) * 0x100000001B3;
    Rng rng(hash);
    Guid guid;
    for (std::uint8_t& byte : guid.bytes) byte = static_cast<std::uint8_t>(rng.Next());
    return guid.ToText();
}

}  // namespace

// ---- One pile

// The number is one less than the map's, so the first map's keys begin "MoneyStorage_-1_".
std::string MoneyStorage::KeyPrefix(int mapIndex) {
    return fmt::format("MoneyStorage_{}_", MapRegistry::BuildIndex(mapIndex) - 2);
}

void MoneyStorage::OnValidate() {
    myStorage = node().Get<Storage>();
    Require(myStorage, "a pile of money needs a Storage beside it");
    if (!myStorage->moneyStorage) myStorage->moneyStorage = this;
    if (!boxCollider) boxCollider = node().Get<Collider>();
    layer = std::max(layer, node().layer);
    // An id already set is kept. One derived here follows the path, so renaming or moving the node
    // gives the pile a new key and leaves its old total unread.
    if (guid.empty()) guid = StableGuid(UniquePath(node()));
    moneyStorageKey_ = KeyPrefix(SaveManager::GetCurrentMapIndex()) + guid;
}

// The pile joins the chains only once it is whole again: saved any earlier, it would write itself off.
Routine MoneyStorage::Restore() {
    // Without a saved entry, the amount already set on the pile stands.
    moneyTotal = Prefs::GetInt(Key(), moneyTotal);
    // CreateMoneys takes its share from the manager, so the manager must exist first.
    co_await WaitUntil([] { return MoneyStorageManager::Instance; });
    if (myStorage->IsEmpty()) {
        co_await StaticRoutines::wait_fixed;
        CreateMoneys();
    } else {
        KeepOnlySavedBills();
    }
    isWhole_ = true;
    co_await StaticRoutines::WaitUntilOptimized(OnApplicationHandler::Instance);
    OnApplicationHandler::Instance()->AddEvents(this, &MoneyStorage::UpdateSavedTotal, &MoneyStorage::UpdateSavedTotal);
}

// Whole bills only: 57 makes 5, and a negative total makes none.
int MoneyStorage::SavedBillCount() const { return std::max(moneyTotal, 0) / kBill; }

void MoneyStorage::KeepOnlySavedBills() {
    while (myStorage->StoredCount() > SavedBillCount()) {
        const Ref<Node> bill = myStorage->storedObjects.back();
        myStorage->RemoveObjectWithIndex(myStorage->StoredCount() - 1);
        // Unregistered before it is destroyed, or the manager would go on listing a dead bill.
        if (MoneyManager::instance) MoneyManager::instance->GetMoneyValue(bill);
        Destroy(bill);
    }
}

void MoneyStorage::CreateMoneys() {
    // The smaller of room and saved bills: 8 saved with 5 free cells makes 5. Such a pile is laid
    // in plain tens and takes no share.
    const int tutorialBills = std::clamp(FreeCells(), 0, SavedBillCount());
    for (const int value : isTutorialMoney ? std::vector(tutorialBills, kBill) : PrestigeMoneyDistribute()) {
        CreateMoney(value);
    }
}

// A pile with no room leaves its share with the manager, which credits it.
std::vector<int> MoneyStorage::PrestigeMoneyDistribute() const {
    // Room is checked first because a share, once taken, is gone from the manager and would be
    // lost if it could not be laid.
    if (FreeCells() > 0) {
        return SplitIntoBills(moneyTotal, MoneyStorageManager::Instance->TakeShare(), myStorage->maxCapacity,
                              FreeCells());
    }
    if (moneyTotal > 0) Log::Warning("MoneyStorage {}: no free cell for {} bills", Key(), SavedBillCount());
    return {};
}

// The parts add up to the saved total plus the share, short of the int limit, and never number
// more than the free cells. With no free cell the result is empty and the caller still owns the
// money.
std::vector<int> MoneyStorage::SplitIntoBills(int savedTotal, int share, int capacity, int freeCells) {
    if (freeCells <= 0) return {};
    const int saved = std::max(savedTotal, 0);
    const int savedBills = saved / kBill;
    // Widened before adding, since the two together can exceed an int.
    const std::int64_t total = std::int64_t{saved} + share;
    if (savedBills > freeCells) return SplitEvenly(total, freeCells);

    // A pile that is over half full absorbs the share; any other grows by up to a third of its capacity.
    std::vector<int> bills(savedBills, kBill);
    const bool absorbsShare = savedBills > capacity / 2;
    // With capacity 30, 57 saved and a share of 45, the pile keeps 5 tens and gains min(10, 4) = 4
    // bills of 11. The changes of 1 and 7 follow as two more bills, 102 in all.
    const int shareBills = absorbsShare ? savedBills : std::min(capacity / 3, share / kBill);
    if (absorbsShare) {
        // With capacity 30, 200 saved and a share of 45, each of the 20 bills grows by 2 to 12,
        // and the 5 left over becomes a bill of its own. More than half full means at least one
        // bill, so the division holds.
        for (int& bill : bills) bill = SaturateToInt(std::int64_t{bill} + share / shareBills);
    } else if (shareBills > 0) {
        bills.insert(bills.end(), shareBills, share / shareBills);
    }
    // A share under 10 may make no bill above; it is then laid whole as change, which also avoids
    // a remainder by zero.
    for (const int change : {shareBills > 0 ? share % shareBills : share, saved % kBill}) {
        if (change > 0) bills.push_back(change);
    }
    // The change can push the count past the room. The 11 bills of the first example, with 10 free
    // cells, become nine of 10 and one of 12.
    return std::ssize(bills) > freeCells ? SplitEvenly(total, freeCells) : bills;
}

void MoneyStorage::CreateMoney(int value) {
    Node& bill = Pool::instance->Get(PoolObjectType::Money, layer);
    bill.SetPosition(Position());
    MoneyManager::instance->AddGeneratedMoneyToStorage(bill, myStorage, value);
    Tweens::Complete(bill);  // it has lain there all along
}

int MoneyStorage::FreeCells() const {
    if (!myStorage->IsCellBoundGrid()) {
        const auto isLive = [](Ref<Node> bill) { return static_cast<bool>(bill); };
        return myStorage->maxCapacity - static_cast<int>(std::ranges::count_if(myStorage->storedObjects, isLive));
    }
    // In a grid the cells are asked, not the list, which can still name bills that have left.
    // Capacity 40 over 36 cells, 30 of them filled, leaves 6.
    const Node& cells = *myStorage->SpawnPoints;
    int free = 0;
    for (int cell = 0; cell < std::min(myStorage->maxCapacity, cells.ChildCount()); ++cell) {
        free += cells.Child(cell).ChildCount() == 0;
    }
    return free;
}

void MoneyStorage::WriteTotal() const {
    // Until the pile is restored, a pickup would overwrite the saved total with a partial count.
    // There is no flush, as this runs for each bill collected from the pile.
    if (isWhole_ && !Key().empty()) Prefs::SetInt(Key(), CountTotal());
}

void MoneyStorage::UpdateSavedTotal() {
    const int total = CountTotal();
    Prefs::SetInt(Key(), total);
    Prefs::Flush();
    // Has to run between the manager's begin and end events. A tutorial pile takes no share, so
    // counting it would set one aside for nobody.
    if (!isTutorialMoney) MoneyStorageManager::Instance->CountPile(total);
}

// A grid goes on listing a collected bill for up to a second, so only those that still lie in their cells count.
int MoneyStorage::CountTotal() const {
    const auto liesHere = [this](Ref<Node> bill, int index) {
        if (!bill || !myStorage->IsCellBoundGrid()) return static_cast<bool>(bill);
        const Node& cells = *myStorage->SpawnPoints;
        // List and cells run in step: the bill at index 3 counts only while its parent is cell 3.
        return index < cells.ChildCount() && bill->Parent() == cells.Child(index);
    };
    double total = 0;
    for (int index = 0; index < myStorage->StoredCount(); ++index) {
        if (const Ref<Node> bill = myStorage->storedObjects[index]; liesHere(bill, index)) total += BillValue(bill);
    }
    return SaturateToInt(total);
}

int MoneyStorage::BillValue(Ref<Node> bill) const {
    const int value = MoneyManager::instance && !isTutorialMoney ? MoneyManager::instance->PeekMoneyValue(bill) : -1;
    // A registered value stands, even 0. A bill without one counts as 10, as do all bills of a
    // tutorial pile.
    return value >= 0 ? value : kBill;
}

void MoneyStorage::ResetSavedTotal() const { Prefs::DeleteKey(Key()); }

Routine MoneyStorage::ResetCollider() {
    co_await StaticRoutines::wait_02;
    boxCollider->SetEnabled(false);
    co_await StaticRoutines::wait_01;
    boxCollider->SetEnabled(true);
}

// ---- A map's piles from outside

void MoneyStoragePrefs::DeleteKeys() const {
    for (const std::string& key : keys) Prefs::DeleteKey(key);
}

void MoneyStoragePrefs::ScaleKeys(int remain, int total) const {
    if (total <= 0) return;
    for (const std::string& key : keys) {
        // Multiplied before dividing, in 64 bits: 15 scaled by 1/2 gives 7, whereas dividing first
        // would give 0.
        const std::int64_t amount = Prefs::GetInt(key);
        if (amount > 0) Prefs::SetInt(key, SaturateToInt(amount * remain / total));
    }
}

MoneyStoragePrefs MoneyStorageManager::PrefsForStage(int stage) {
    return {MoneyStorageDataGatherer::GatherData(stage)};
}

void MoneyStorageManager::DeleteKeysForStage(int stage) {
    // A registry that lacks the map stops the deletion; having no registry at all does not.
    if (MapRegistry::HasRegistry() && !MapRegistry::Get(stage)) {
        Log::Error("MoneyStorageManager: no money storage key list for map {}", stage);
        return;
    }
    PrefsForStage(stage).DeleteKeys();
}

// ---- All the piles of the map being played

std::string MoneyStorageManager::TotalMoneyKey(int stage) { return fmt::format("TotalMoneyStoredOnStorages{}", stage); }
// Saved under the current stage and read by SplitIdleEarnings under the saved map index, so both
// must number a map alike.
std::string MoneyStorageManager::PileCountKey(int stage) { return fmt::format("totalMoneyStorageCount{}", stage); }

void MoneyStorageManager::SplitIdleEarnings() {
    const int map = Prefs::GetInt(SaveManager::kCachedMapIndexPref, Prefs::GetInt(SaveManager::kLastOpenedStagePref));
    const int earnings = Prefs::GetInt(PrestigeEarner::EarningKey(map));
    // No share is worth less than a bill. Earnings of 125 over 20 piles make 12 shares of 10, the
    // last being 15. Below 10, or with no pile counted yet, the earnings stay saved for another
    // time.
    const int shares = std::min(Prefs::GetInt(PileCountKey(map)), earnings / kBill);
    if (shares <= 0) return;
    Log::Info("needed money storage for distribution: {}", shares);
    Log::Info("money to distribute per storage: {}", earnings / shares);
    undistributedMoney_ = earnings;
    sharesLeft_ = shares;
    share_ = earnings / shares;
    // Cleared once the fields hold the money, or the next split would pay it out again.
    Prefs::SetInt(PrestigeEarner::EarningKey(map), 0);
}

// The last share also takes what did not divide.
int MoneyStorageManager::TakeShare() {
    if (sharesLeft_ == 0) return 0;
    const int share = --sharesLeft_ == 0 ? undistributedMoney_ : share_;
    undistributedMoney_ -= share;
    return share;
}

void MoneyStorageManager::Start() {
    // This releases the piles waiting in Restore, so the earnings must be split before it; a pile
    // that asks earlier than the split gets 0.
    Instance = this;
    const Ref<OnApplicationHandler> handler = OnApplicationHandler::Instance();
    handler->AddBeginEvents(this, &MoneyStorageManager::ResetSums, &MoneyStorageManager::ResetSums);
    handler->AddEndEvents(this, &MoneyStorageManager::SaveTotalMoneyStoredOnStorages,
                          &MoneyStorageManager::SaveTotalMoneyStoredOnStorages);
    // Shares that are still waiting exist nowhere but here.
    handler->AddEndEvents(this, &MoneyStorageManager::CreditUndistributed, &MoneyStorageManager::CreditUndistributed);
    if (sharesLeft_ > 0) StartRoutine(CreditUndistributedLater());
}

Routine MoneyStorageManager::CreditUndistributedLater() {
    co_await WaitRealSeconds(kSharesWaitRealSeconds);
    CreditUndistributed();
}

void MoneyStorageManager::CreditUndistributed() {
    // Both fields are emptied before the credit: a pile that starts late finds no share, and a
    // second call, from the timer or an application event, pays nothing.
    sharesLeft_ = 0;
    const int sum = std::exchange(undistributedMoney_, 0);
    if (sum <= 0 || !CurrencyManager::instance) return;
    Log::Info("offline payout parts no stack took, credited: {}", sum);
    CurrencyManager::instance->AddMoney(sum);
}

void MoneyStorageManager::ResetSums() { totalMoneyStoredOnStorages_ = totalMoneyStorageCount_ = 0; }

void MoneyStorageManager::CountPile(int total) {
    totalMoneyStoredOnStorages_ = SaturateToInt(std::int64_t{totalMoneyStoredOnStorages_} + total);
    // An empty pile counts as well, since it can still take a share.
    ++totalMoneyStorageCount_;
}

void MoneyStorageManager::SaveTotalMoneyStoredOnStorages() {
    // Correct only as an end event; before the piles have reported, the count would be too low and
    // the next split would make too few shares.
    const int stage = Playerstats::instance->currentStage();
    Prefs::SetInt(TotalMoneyKey(stage), totalMoneyStoredOnStorages_);
    Prefs::SetInt(PileCountKey(stage), totalMoneyStorageCount_);
}

}  // namespace mall
