// What the work in a clothes shop looks like: an item is taken off the rack, laid on the counter and packed in a bag.
// Each fix serves the head of one line, and sets that line's `taskAfterCompleted` once the customer may walk on.
#pragma once

#include <string>
#include <vector>

#include "core/kinds/layers.h"
#include "core/kinds/pool_object_type.h"
#include "world/tasks/task_fix_object.h"

namespace mall {

class Animator;
class Area;
class ClothWaitingLine;
class CustomerWear;

class ClothTask : public TaskFixObject {
public:
    Ref<ClothWaitingLine> myLine;

protected:
    // Of the head of the line, if there is one.
    Ref<CustomerWear> CurrentWear() const;
};

// At a rack, whose goods bounce twice before one of them glides into the customer's hands.
class ClothAssetTask : public ClothTask {
public:
    // All optional; their first blend shape is the bounce.
    Ref<MeshRenderer> areaRenderer;
    std::vector<Ref<MeshRenderer>> areaRenderers;
    Ref<Node> itemSpawnTransformRef;
    PoolObjectType itemPoolName = PoolObjectType::Any;
    // Otherwise the item is carried shrunken.
    bool setLocScale = true;

    void OnTaskReady() override;
    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;

    void OnValidate() override;

private:
    void SetBounce(float weight);
    void ClothAssetWork(Ref<CustomerWear> wear);
    void GrowAndShrink(Ref<Node> item, Ref<CustomerWear> wear) const;
    Job TaskAfterComplete();

    Ref<Area> myArea_;
};

// At the till, where the item is put down, rung up and exchanged for a bag.
class ClothCashTask : public ClothTask {
public:
    // Optional; its blend shapes fill one after another.
    Ref<MeshRenderer> areaRenderer;
    // Optional; the progress scrubs the state of that name.
    Ref<Animator> taskAnimator;
    std::string cashRegisterKey = "CursorAnim 2";

    // The point on the counter. The second is used instead if it is set, and the bag then appears above it.
    Ref<Node> packageTransformRef;
    Ref<Node> packageTransformRef2;
    // Optional: shown while the item lies there.
    Ref<Node> objectToEnable;

    PoolObjectType bagPoolName = PoolObjectType::Any;
    int bagLayer = kGroundFloorLayer;
    // Unless zero, how the bag is turned as it appears.
    Vec3 packageTransformEuler;
    Vec3 ClothPackageOffset;
    float happinessValue = 1;

    void OnTaskReady() override;
    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;
    bool IsCashRegister() const override { return true; }

    void OnValidate() override;
    void Start() override;

private:
    Node& CounterPoint() const { return *(packageTransformRef2 ? packageTransformRef2 : packageTransformRef); }
    void ScrubRegister(float progress);
    void FillShapesInTurn(float progress);
    void ClothPackageProgressWork(Ref<CustomerWear> wear);
    Job ClothPackageWork(Ref<CustomerWear> wear);
    Node& PutBagOnCounter() const;

    bool clothPackageTweened_ = false;
};

class TshirtPickTask final : public ClothAssetTask {};
class LuxuryCashTask : public ClothCashTask {};
class BagCashTask final : public LuxuryCashTask {};

}  // namespace mall
