/*
 * Shows a purchase from rack to till, for the customer at the head of a line. ClothAssetTask takes
 * an item from the pool and glides it into the customer's hand; ClothCashTask lays the customer's
 * current package on the counter partway through the work, and swaps it for a bag at the end. Both
 * clear the line's taskAfterCompleted when they are readied and set it again a little after
 * completion, while the last movements are still running. CustomerWear carries the goods from one
 * task to the other.
 */
#include "shops/sequential/cloth_tasks.h"

#include <cmath>

#include "core/helpers/transform_extensions.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "customers/customer_manager.h"
#include "customers/customer_wear.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log.h"
#include "shops/sequential/cloth_waiting_line.h"
#include "shops/sequential/sequential_shops.h"
#include "world/floors/floor_layers.h"

namespace mall {
namespace {

constexpr float kFull = MeshRenderer::kFullWeight;

// Into a hand, in a straight line.
constexpr float kGlideSeconds = 0.5f;
constexpr float kGlideHeight = 0.005f;
// On the way an item swells and then shrinks.
constexpr float kSwollen = 1.1f;
constexpr float kShrunken = 0.7f;

constexpr float kPutDownAtProgress = 0.33f;
constexpr float kBagDropHeight = 1.1f;
constexpr float kBagTurnDelay = 0.1f;
constexpr float kDelighted = 2;

// The target is the local origin, so the package must be parented to the hand before this is
// called.
Tween GlideIntoHand(Ref<Node> package) { return Tweens::LocalJump(package, {}, kGlideHeight, 1, kGlideSeconds); }

}  // namespace

Ref<CustomerWear> ClothTask::CurrentWear() const { return CustomerWear::Get(myLine->CurrentCustomer()); }

// ---- ClothAssetTask

void ClothAssetTask::OnValidate() {
    myArea_ = node().GetInParent<Area>();
    Require(myArea_, "needs an area");
}

void ClothAssetTask::OnTaskReady() {
    // An inactive fix returns before the base call, so neither the task nor the line's flag is
    // touched.
    if (!node().IsActiveInHierarchy()) return;
    if (!myLine) return Log::Error("clothWaitingLine is null, my object: ");
    if (!myLine->CurrentCustomer()) return Log::Error("current customer null");
    ClothTask::OnTaskReady();
    SetBounce(0);
    myLine->taskAfterCompleted = false;
}

void ClothAssetTask::OnTaskProgress(float progress) {
    constexpr float kLegs = 4;  // up, down, up, down
    // A triangle wave: progress 0.25 gives full weight, 0.5 gives zero, 0.75 full again and 1
    // zero, so the goods end at rest.
    SetBounce((1 - std::abs(std::fmod(progress * kLegs, 2.0f) - 1)) * kFull);
}

void ClothAssetTask::SetBounce(float weight) {
    if (areaRenderer) areaRenderer->SetBlendShapeWeight(0, weight);
    for (const Ref<MeshRenderer> rack : areaRenderers) rack->SetBlendShapeWeight(0, weight);
}

void ClothAssetTask::OnTaskComplete() {
    if (!node().IsActiveInHierarchy()) return;
    ClothTask::OnTaskComplete();
    if (myLine->lineList.empty()) {
        Log::Info("line list empty my object: ");
        Log::Info("line list empty: ");
    }
    if (const Ref<CustomerWear> wear = CurrentWear()) ClothAssetWork(wear);
}

void ClothAssetTask::ClothAssetWork(Ref<CustomerWear> wear) {
    if (!itemSpawnTransformRef) return Log::Error("itemSpawnTransformRef is null, my object: ");
    Node& item = Pool::instance->Get(itemPoolName, myArea_->customerManager->spawnLayer);
    item.SetPosition(itemSpawnTransformRef->Position()).SetRotation(itemSpawnTransformRef->Rotation());

    // Keeps a hand already set for this kind of item and otherwise enters the default one, so the
    // lookup below finds an entry.
    wear->wearTransformRefs.TryAdd(itemPoolName, wear->defaultWearTransformRef);
    const Ref<Node> hand = wear->wearTransformRefs.at(itemPoolName);
    if (!hand) Log::Error("transform ref null for: {}", EnumName(itemPoolName));
    item.SetParent(hand);
    wear->setLocScale = setLocScale;

    // Not awaited: its short wait runs beside the tweens started below.
    TaskAfterComplete();
    GrowAndShrink(item, wear);
    QuaternionExtensions::DOIdentityLocal(item, kGlideSeconds);
    GlideIntoHand(item);
}

void ClothAssetTask::GrowAndShrink(Ref<Node> item, Ref<CustomerWear> wear) const {
    // Read before the tweens change it. A size of 2 swells to 2.2, where the item is passed to the
    // wear after a quarter of a second, then shrinks to 1.4. With setLocScale it ends at 2 again,
    // otherwise it stays at 1.4.
    const Vec3 size = item->LocalScale();
    Tweens::MakeSequence(item)
        .Append(Tweens::Scale(item, size * kSwollen, kGlideSeconds / 2))
        .AppendCallback([wear, item, kind = itemPoolName] { wear->PassToWearAnim(kind, item); })
        .Append(Tweens::Scale(item, size * kShrunken, kGlideSeconds / 2))
        .OnComplete(item, [item, size, restore = setLocScale] {
            if (restore) item->SetLocalScale(size);
        });
}

Job ClothAssetTask::TaskAfterComplete() {
    co_await StaticRoutines::wait_03;
    myLine->taskAfterCompleted = true;
}

// ---- ClothCashTask

void ClothCashTask::OnValidate() {
    Require(myLine && packageTransformRef, "needs a line and a point on the counter");
    // Replaces whatever value the scene has set.
    if (node().GetInParent<WomensShopStation>()) happinessValue = kDelighted;
}

void ClothCashTask::Start() {
    if (const auto floor = node().GetInParent<FloorMeshRendererDetector>()) bagLayer = floor->layerNumber;
}

void ClothCashTask::OnTaskReady() {
    if (!node().IsActiveInHierarchy()) return;
    ClothTask::OnTaskReady();
    FillShapesInTurn(0);
    myLine->taskAfterCompleted = false;
    // Stopped so that the animation does not run on by itself; ScrubRegister picks each pose from
    // the progress.
    if (taskAnimator) taskAnimator->speed = 0;
    ScrubRegister(0);
    clothPackageTweened_ = false;
}

void ClothCashTask::OnTaskProgress(float progress) {
    ScrubRegister(progress);
    FillShapesInTurn(progress);
    // Happens once for each readying, at the first progress above 0.33. While inactive the flag
    // stays unset, so a later call can still put the item down.
    if (progress <= kPutDownAtProgress || clothPackageTweened_ || !node().IsActiveInHierarchy()) return;
    clothPackageTweened_ = true;
    if (const Ref<CustomerWear> wear = CurrentWear()) ClothPackageProgressWork(wear);
}

void ClothCashTask::OnTaskComplete() {
    if (!node().IsActiveInHierarchy()) return;
    ScrubRegister(0);
    ClothTask::OnTaskComplete();
    // The wear is looked up now and kept by the job, because the head of the line may change once
    // the customer is let go.
    ClothPackageWork(CurrentWear());
}

void ClothCashTask::ScrubRegister(float progress) {
    if (taskAnimator) taskAnimator->Play(cashRegisterKey, 0, progress);
}

void ClothCashTask::FillShapesInTurn(float progress) {
    const int count = areaRenderer ? areaRenderer->BlendShapeCount() : 0;
    for (int shape = 0; shape < count; ++shape) {
        // With three shapes and a progress of 0.5, the scaled value is 1.5: the first shape is
        // full, the second half full and the third still empty.
        areaRenderer->SetBlendShapeWeight(shape, Clamp01(progress * float(count) - float(shape)) * kFull);
    }
}

void ClothCashTask::ClothPackageProgressWork(Ref<CustomerWear> wear) {
    const Ref<Node> item = wear->currentPackage;
    if (!item) return;
    if (objectToEnable) objectToEnable->SetActive(true);
    // The item remains the wear's currentPackage, which is how ClothPackageWork finds it when the
    // task completes.
    item->SetParent(CounterPoint());
    Tweens::Rotate(item, CounterPoint().Rotation(), kGlideSeconds);
    TransformExtensions::DOEasyJump(item, CounterPoint().Position());
}

Job ClothCashTask::ClothPackageWork(Ref<CustomerWear> wear) {
    if (!wear) co_return Log::Error("CustomerWear is null in ClothPackageWork");
    if (!wear->currentPackage) {
        Log::Error("CustomerWear currentPackage is null in ClothPackageWork");
        co_return Log::Error("CustomerWear is null in ClothPackageWork customer");
    }

    // The pool gives a shrunken item its size back.
    wear->GiveUpPackage();
    // The old item is given up before this overwrites the reference to it. From here on the bag is
    // the current package, and isStillTheirs compares against it after each wait.
    const Ref<Node> bag = wear->currentPackage = PutBagOnCounter();
    if (objectToEnable) objectToEnable->SetActive(false);
    // An upgrade may take the customer away at any moment, and the bag with it.
    const auto isStillTheirs = [wear, bag] { return wear && wear->currentPackage == bag; };

    co_await StaticRoutines::wait_02;
    // The customer may walk on from here, before the bag is in hand. The bag is then parented to
    // the hand, so its local glide follows the moving customer.
    myLine->taskAfterCompleted = true;
    co_await StaticRoutines::wait_01;
    if (!isStillTheirs()) co_return;
    bag->SetParent(wear->wearTransformRefs.GetOr(bagPoolName, wear->defaultBagTransformRef));
    QuaternionExtensions::DOIdentityLocal(bag, kGlideSeconds).SetDelay(kBagTurnDelay);

    // The same delay as the turn above, so that both start together.
    co_await GlideIntoHand(bag).SetDelay(kBagTurnDelay);
    if (isStillTheirs()) wear->OnShopPackageGetComplete(happinessValue);
}

Node& ClothCashTask::PutBagOnCounter() const {
    // Over the second point the bag appears 1.1 higher; at the first it appears level with the
    // counter, apart from the offset.
    const Vec3 lift = packageTransformRef2 ? kUp * kBagDropHeight : Vec3{};
    // A zero packageTransformEuler means the rotation of the counter point, not a rotation of
    // zero.
    return Pool::instance->Get(bagPoolName, bagLayer)
        .SetPosition(CounterPoint().Position() + lift + ClothPackageOffset)
        .SetRotation(packageTransformEuler == Vec3{} ? CounterPoint().Rotation() : Euler(packageTransformEuler));
}

}  // namespace mall
