// A place where pooled objects wait in plain sight: a carried stack, a shelf, a pile of bills.
//
// Objects are told apart by name alone, which is that of their PoolObjectType. A storage never looks at its own
// capacity when it takes one: whoever fills it asks IsStorageMax first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/kinds/pool_object_type.h"
#include "engine/scene/node.h"

namespace mall {

class MoneyStorage;
class StorageCarrier;
class Text;

class Storage : public Component {
public:
    // Any but the first lets in only the objects of that name.
    enum class InputType { Any, IceCreamArea };

    // As the scale of an object that is taken: leave it as it is.
    static constexpr float kKeepScale = -1;

    InputType inputType = InputType::Any;
    // Bottom first. A grid may leave empty entries.
    std::vector<Ref<Node>> storedObjects;
    int maxCapacity = 0;

    // A grid has one object in each child of SpawnPoints.
    bool is_Grid = false;
    Ref<Node> SpawnPoints;
    // Failing that, piles of pileSize stand in a row on the holder.
    bool is_vertical = false;
    int pileSize = 0;
    // With neither layout, objects gather on the holder and are not recorded.
    Ref<Node> holder;

    // All optional.
    Ref<Node> emptyVisual;
    Ref<Node> maxVisual;
    Ref<Text> storageInfoTM;
    // Replaces the count on the label while there is nothing here.
    std::string needText;

    float transferJumpPower = 1;
    float jumpTiming = 0.25f;

    // The companions on the same node, if any. A node named "MoneyStorage..." is given its MoneyStorage.
    Ref<StorageCarrier> storageCarrier;
    Ref<MoneyStorage> moneyStorage;
    bool moneyStorageAdded = false;

    // Empty entries count.
    int StoredCount() const { return static_cast<int>(storedObjects.size()); }
    bool IsEmpty() const { return storedObjects.empty(); }
    bool IsStorageMax() const;
    // Ignores letter case.
    bool HasType(PoolObjectType type) const;

    // A pile of bills, where an entry's index is that of its cell.
    bool IsCellBoundGrid() const { return moneyStorageAdded && is_Grid && SpawnPoints; }
    // Among the cells within the capacity; -1 when they are all taken.
    int FirstFreeCell() const;
    // Among all cells; the first when they are all taken.
    Node& CheckEmptyParent() const;
    int BillsInCells() const;

    // Records the object and makes it jump to its place, in a grid gridYOffset higher for each entry before it.
    // One that the filter refuses is left where it is.
    void Take(Ref<Node> taken, float withScaleOne = kKeepScale, float gridYOffset = 0);
    // Hands over the topmost object that the target accepts. The caller runs CheckStorage here afterwards.
    void Drop(Storage& targetStorage, float withScaleOne = kKeepScale);

    // These only forget the object; it stays where it is.
    void RemoveObjectWithReferance(Ref<Node> object);
    void RemoveObjectWithIndex(int index);

    // To the pool.
    static void SendBack(Ref<Node> object);
    void SendBackAllObjects();
    void SendBackThatDontMatch(PoolObjectType type);
    void SendBackThatMatch(PoolObjectType type);

    // Closes the gaps in a grid.
    void AdjustPositions();
    // Where the object belongs in the piles.
    Vec3 UpdatedPosition(Ref<Node> object) const;
    // Everything flies to the target and shrinks away, but stays recorded.
    void SendAllObjectsToPosition(const Node& target) const;
    void MoveObject(Ref<Node> object, Vec3 localPosition) const;
    static void MoveObjectWorld(Ref<Node> object, Vec3 position);

    // Before an accepted object is placed.
    virtual void OnTakenObject(Node& taken) {}
    // For an object that is handed on.
    virtual void OnEmptied(Node& emptiedObject) {}
    // Brings the visuals and the label up to date.
    virtual void CheckStorage();

    void OnValidate() override;
    void Start() override;

protected:
    // For each object that a send-back has returned to the pool.
    virtual void OnSentBack(const std::string& name) {}

private:
    bool Accepts(const Node& object) const;
    int IndexOf(Ref<Node> object) const;
    bool IsCellFree(int cell) const { return SpawnPoints->Child(cell).ChildCount() == 0; }

    void RecordInFreeCell(Ref<Node> taken);
    void RecordInFirstGap(Ref<Node> taken);
    void TakeObjectWithGrid(Ref<Node> taken, float withScaleOne, float yOffset);
    void TakeObjectWithHorizontal(Ref<Node> taken);
    void TakeObjectWithNormal(Ref<Node> taken);

    void SendBackWhere(const std::function<bool(Ref<Node>)>& goes);

    void UpdateLabel(int count);
    void AttachMoneyStorage();
    Routine StorageCheckRoutine();
};

// Whether the object is alive and of that kind.
bool IsOfType(Ref<Node> object, PoolObjectType type);

}  // namespace mall
