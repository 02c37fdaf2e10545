/*
 * Keeps a list of objects in step with where they stand in the scene. Take filters an object,
 * records it according to the layout and then animates it to its place; Drop and the send-backs
 * first erase the entry and then report the departure. The two grid variants differ in what an
 * index means: in a pile of bills it is the number of a cell, while elsewhere it is just the order
 * in the list. CheckStorage follows changes to refresh the visuals, and a slow routine notices
 * bills that were taken directly from their cells.
 */
#include "world/storage/storage.h"

#include <algorithm>

#include "core/pool.h"
#include "core/static_routines.h"
#include "economy/money/money_manager.h"
#include "economy/money/money_storage.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "engine/text/strings.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/text.h"
#include "world/storage/storage_carrier.h"

namespace mall {
namespace {

constexpr float kPileStep = 0.1f;
constexpr float kPileSpacing = 0.5f;
constexpr float kSlideSeconds = 0.1f;

constexpr float kFlyAwayHeight = 1;
constexpr float kFlyAwaySeconds = 0.5f;
constexpr float kShrinkSeconds = 0.4f;

constexpr Color kLabelColor{1, 1, 1, 1};
constexpr Color kAlertColor{1, 0, 0, 1};

bool IsLive(Ref<Node> entry) { return entry != nullptr; }

}  // namespace

bool IsOfType(Ref<Node> object, PoolObjectType type) { return object && object->name == EnumName(type); }

void Storage::OnValidate() {
    if (!storageCarrier) storageCarrier = node().Get<StorageCarrier>();
    AttachMoneyStorage();
    Require(!is_Grid || (SpawnPoints && SpawnPoints->ChildCount() > 0), "a grid needs cells");
    Require(is_Grid || holder, "needs a holder");
}

// The flag does more than prevent a second attachment: it also makes Start launch the polling
// routine and, for a grid, ties each entry's index to a cell.
void Storage::AttachMoneyStorage() {
    if (moneyStorageAdded || !node().name.starts_with("MoneyStorage")) return;
    if (node().Get<InitialMoney>() || node().Get<MoneyStorage>()) return;
    moneyStorageAdded = true;
    moneyStorage = node().Add<MoneyStorage>();
}

void Storage::Start() {
    if (moneyStorageAdded) StartRoutine(StorageCheckRoutine());
    CheckStorage();
}

// ---- Questions

bool Storage::IsStorageMax() const { return IsCellBoundGrid() ? FirstFreeCell() < 0 : StoredCount() >= maxCapacity; }

bool Storage::HasType(PoolObjectType type) const {
    if (type == PoolObjectType::Any) return !IsEmpty();
    const std::string name = EnumName(type);
    return std::ranges::any_of(storedObjects,
                               [&](Ref<Node> entry) { return entry && EqualsIgnoreCase(entry->name, name); });
}

// A cell is free when it has no child, whatever storedObjects says. With a capacity of 10 and 6
// cells, cells 0 to 5 are searched.
int Storage::FirstFreeCell() const {
    const int cells = std::min(maxCapacity, SpawnPoints->ChildCount());
    for (int cell = 0; cell < cells; ++cell) {
        if (IsCellFree(cell)) return cell;
    }
    return -1;
}

Node& Storage::CheckEmptyParent() const {
    for (int cell = 0; cell < SpawnPoints->ChildCount(); ++cell) {
        if (IsCellFree(cell)) return SpawnPoints->Child(cell);
    }
    return SpawnPoints->Child(0);
}

// An entry counts while its object is still the child of the cell with the same index, so a bill
// that has been moved elsewhere is left out even before its entry is cleared.
int Storage::BillsInCells() const {
    int bills = 0;
    for (int cell = 0; cell < std::min(StoredCount(), SpawnPoints->ChildCount()); ++cell) {
        const Ref<Node> bill = storedObjects[cell];
        if (bill && bill->Parent() == SpawnPoints->Child(cell)) ++bills;
    }
    return bills;
}

// With a pileSize of 4, index 6 is level 2 of pile 1, which gives {0, 0.2, 0.5}. A pileSize of 0
// makes one single pile, where index 6 lies at height 0.6. The object must already be recorded for
// its index to mean anything.
Vec3 Storage::UpdatedPosition(Ref<Node> object) const {
    const int index = IndexOf(object);
    const int pile = pileSize > 0 ? index / pileSize : 0;
    const int level = index - pile * pileSize;
    return {0, static_cast<float>(level) * kPileStep, static_cast<float>(pile) * kPileSpacing};
}

bool Storage::Accepts(const Node& object) const {
    return inputType == InputType::Any || object.name == EnumName(inputType);
}

int Storage::IndexOf(Ref<Node> object) const {
    const auto entry = std::ranges::find(storedObjects, object);
    return entry == storedObjects.end() ? -1 : static_cast<int>(entry - storedObjects.begin());
}

// ---- Arriving

void Storage::Take(Ref<Node> taken, float withScaleOne, float gridYOffset) {
    if (Accepts(*taken)) {
        // Overrides are called before the object is recorded, so they have to go by the object
        // they are given and not by the contents of the list.
        OnTakenObject(*taken);
        if (is_Grid) {
            // Recording comes before placing. FirstFreeCell and CheckEmptyParent then see the same
            // cells and agree on the first free one within the capacity, and the height offset can
            // be worked out from the new index.
            IsCellBoundGrid() ? RecordInFreeCell(taken) : RecordInFirstGap(taken);
            TakeObjectWithGrid(taken, withScaleOne, gridYOffset);
        } else if (is_vertical) {
            storedObjects.push_back(taken);
            TakeObjectWithHorizontal(taken);
        } else {
            TakeObjectWithNormal(taken);
        }
    }
    CheckStorage();
}

void Storage::RecordInFreeCell(Ref<Node> taken) {
    // An object that is taken again gives up its old entry first, so that it is not listed twice.
    std::ranges::replace(storedObjects, taken, Ref<Node>());
    const int cell = FirstFreeCell();
    if (cell < 0) return storedObjects.push_back(taken);
    // Entries are padded up to the cell. With two entries and cell 3 the first free one, the list
    // grows to four and entry 2 stays empty.
    if (cell >= StoredCount()) storedObjects.resize(cell + 1);
    storedObjects[cell] = taken;
}

// Here an index is not tied to a cell, so a new object simply fills the lowest hole: [a, empty, c]
// becomes [a, d, c].
void Storage::RecordInFirstGap(Ref<Node> taken) {
    const auto gap = std::ranges::find_if_not(storedObjects, IsLive);
    if (gap == storedObjects.end()) return storedObjects.push_back(taken);
    *gap = taken;
}

void Storage::TakeObjectWithGrid(Ref<Node> taken, float withScaleOne, float yOffset) {
    taken->SetParent(CheckEmptyParent());
    taken->SetLocalRotation({});
    if (withScaleOne != kKeepScale) taken->SetLocalScale(withScaleOne);
    MoveObject(taken, {0, static_cast<float>(IndexOf(taken)) * yOffset, 0});
}

void Storage::TakeObjectWithHorizontal(Ref<Node> taken) {
    taken->SetParent(holder);
    taken->SetLocalRotation({});
    MoveObject(taken, UpdatedPosition(taken));
}

void Storage::TakeObjectWithNormal(Ref<Node> taken) {
    taken->SetParent(holder);
    taken->SetLocalEulerAngles({0, 0, taken->LocalEulerAngles().z});
    MoveObject(taken, {});
}

// ---- Leaving

void Storage::Drop(Storage& targetStorage, float withScaleOne) {
    // Searches from the top down, passing over empty entries and objects that the target refuses.
    // If nothing suits, neither storage changes.
    int index = StoredCount() - 1;
    while (index >= 0 && !(storedObjects[index] && targetStorage.Accepts(*storedObjects[index]))) --index;
    if (index < 0) return;

    const Ref<Node> dropped = storedObjects[index];
    storedObjects.erase(storedObjects.begin() + index);
    // After the erase, index points at the entry that came next, so everything from there on moves
    // down one place. With piles of 4, the object that was at index 4 goes from the bottom of the
    // second pile to the top of the first.
    for (; index < StoredCount(); ++index) {
        if (const Ref<Node> above = storedObjects[index])
            Tweens::LocalMove(above, UpdatedPosition(above), kSlideSeconds);
    }
    // Reported after the erase, so a listener that asks HasType gets an answer without this
    // object.
    OnEmptied(*dropped);
    targetStorage.Take(dropped, withScaleOne);
}

void Storage::RemoveObjectWithReferance(Ref<Node> object) {
    const int index = IndexOf(object);
    if (index < 0) return Log::Error("There is no such object");
    RemoveObjectWithIndex(index);
}

void Storage::RemoveObjectWithIndex(int index) {
    if (index < 0 || index >= StoredCount()) return Log::Error("There is no element with index {}", index);
    storedObjects.erase(storedObjects.begin() + index);
    CheckStorage();
}

// A bundle of clothes is not itself pooled, but each garment in it is.
void Storage::SendBack(Ref<Node> object) {
    if (IsOfType(object, PoolObjectType::tshirtParent)) {
        for (const Ref<Node> garment : object->Children()) Pool::instance->SendBack(garment);
        Destroy(object);
    } else if (object) {
        Pool::instance->SendBack(object);
    }
}

void Storage::SendBackAllObjects() {
    SendBackWhere([](Ref<Node>) { return true; });
}

void Storage::SendBackThatDontMatch(PoolObjectType type) {
    // An empty entry matches no type, so it is cleared out here as well, whereas SendBackThatMatch
    // leaves it in place.
    SendBackWhere([type](Ref<Node> entry) { return !IsOfType(entry, type); });
}

void Storage::SendBackThatMatch(PoolObjectType type) {
    SendBackWhere([type](Ref<Node> entry) { return IsOfType(entry, type); });
}

// Whatever leaves is reported, so that drop points stop asking for goods that are no longer carried.
void Storage::SendBackWhere(const std::function<bool(Ref<Node>)>& goes) {
    // The leavers are set aside and erased before the first one is reported, so OnSentBack sees
    // the list in its final state. The condition runs once for the copy and once for the erase,
    // and must give the same answer both times.
    std::vector<Ref<Node>> leaving;
    std::ranges::copy_if(storedObjects, std::back_inserter(leaving), goes);
    std::erase_if(storedObjects, goes);
    for (const Ref<Node> object : leaving) {
        if (!object) continue;
        // Copied because SendBack may destroy the object before its name is reported.
        const std::string name = object->name;
        SendBack(object);
        OnSentBack(name);
    }
    CheckStorage();
}

// ---- Moving

void Storage::AdjustPositions() {
    // Relies on the lowest cell having just been vacated: the object from cell 1 moves into cell
    // 0, which frees cell 1 for the next, and so on up the stack.
    for (const Ref<Node> entry : storedObjects) {
        if (entry) TakeObjectWithGrid(entry, kKeepScale, 0);
    }
    CheckStorage();
}

void Storage::SendAllObjectsToPosition(const Node& target) const {
    for (const Ref<Node> entry : storedObjects) {
        if (entry) MoveObjectWorld(entry, target.Position());
    }
}

void Storage::MoveObject(Ref<Node> object, Vec3 localPosition) const {
    // Ends any slide or jump still running, which would otherwise pull the object towards its
    // former place.
    Tweens::Kill(object);
    Tweens::LocalJump(object, localPosition, transferJumpPower, 1, jumpTiming);
}

void Storage::MoveObjectWorld(Ref<Node> object, Vec3 position) {
    // The shrinking takes 0.4 s of the 0.5 s flight, so the object has vanished before it lands.
    Tweens::Jump(object, position, kFlyAwayHeight, 1, kFlyAwaySeconds);
    Tweens::Scale(object, 0, kShrinkSeconds);
}

// ---- Keeping up to date

void Storage::CheckStorage() {
    // Counts live objects and not entries: [a, empty, b] shows as 2.
    const auto count = static_cast<int>(std::ranges::count_if(storedObjects, IsLive));
    if (emptyVisual) emptyVisual->SetActive(count == 0);
    if (maxVisual) maxVisual->SetActive(count >= maxCapacity);
    if (storageInfoTM) UpdateLabel(count);
}

void Storage::UpdateLabel(int count) {
    // With a capacity of 8, three objects show "3/8" in white. At zero, needText takes over in red
    // if there is one; otherwise the label reads "0/8".
    const bool inNeed = count == 0 && !needText.empty();
    storageInfoTM->text = inNeed ? needText : fmt::format("{}/{}", count, maxCapacity);
    storageInfoTM->color = inNeed || IsStorageMax() ? kAlertColor : kLabelColor;
}

// Bills are collected straight out of their cells, without a word to the pile.
Routine Storage::StorageCheckRoutine() {
    while (true) {
        co_await StaticRoutines::wait_1;
        for (int cell = 0; cell < std::min(StoredCount(), SpawnPoints->ChildCount()); ++cell) {
            if (!storedObjects[cell] || !IsCellFree(cell)) continue;
            // The entry is emptied and not erased, since an erase would shift the later bills to
            // indices that no longer match their cells. RecordInFreeCell can fill it again.
            storedObjects[cell] = nullptr;
            CheckStorage();
        }
    }
}

}  // namespace mall
