/*
 * Supplies the steps by which a machine's product reaches a tray: it is taken from the pool,
 * swells while it is tossed, and is parented to the tray on landing. The swelling and the toss are
 * separate tweens on one item, and a caller hangs the landing on the end of either. The same
 * helpers hold an animator at a given frame and keep a working machine bobbing.
 */
#include "shops/food/serving.h"

#include "core/pool.h"
#include "engine/animation/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/tween/tweens.h"
#include "shops/shop_manager.h"
#include "world/areas/area.h"
#include "world/food/food_station.h"

namespace mall {
namespace {

constexpr float kPopScale = 1.5f;
// Two legs of 0.25 seconds fill the flight of 0.5, so the item is largest halfway.
constexpr float kPopLegSeconds = Serving::kFlightSeconds / 2;
constexpr float kBobDepth = 0.25f;
constexpr float kBobLegSeconds = 0.25f;

}  // namespace

Node& Serving::Make(PoolObjectType type, const Node& at) {
    return Pool::instance->Get(type).SetPosition(at.Position()).SetRotation(at.Rotation());
}

// The item must be at its resting size when this is called, since that is the size it returns to.
// A scale of 0.8 goes to 1.2 and back.
Tween Serving::Pop(Ref<Node> item) {
    const Vec3 size = item->LocalScale();
    return Tweens::MakeSequence(item)
        .Append(Tweens::Scale(item, size * kPopScale, kPopLegSeconds))
        .Append(Tweens::Scale(item, size, kPopLegSeconds));
}

Tween Serving::AbsolutePop(Ref<Node> item, Ease ease) {
    return Tweens::Scale(item, kPopScale, kPopLegSeconds).SetEase(ease).SetLoops(2, LoopType::Yoyo);
}

// The target's position is read once, so an item in flight does not follow a target that moves.
Tween Serving::Toss(Ref<Node> item, Ref<Node> to, float arc) {
    return Tweens::Jump(item, to->Position(), arc, 1, kFlightSeconds);
}

bool Serving::PutOnTray(Ref<Node> item, Ref<Node> tray) {
    if (!tray) {
        Pool::instance->SendBack(item);
        return false;
    }
    item->SetParent(tray);
    item->SetLayerRecursively(tray->layer);
    return true;
}

Ref<Node> Serving::TrayOfShop(OwnershipType shop) {
    const Ref<Area> area = ShopManager::Instance()->FindShop(shop);
    const Ref<FoodStation> station = area ? area->GetCurrentStation().As<FoodStation>() : nullptr;
    return station ? station->tray : nullptr;
}

void Serving::Scrub(Ref<Animator> animator, AnimatorId state, float progress) {
    if (!animator) return;
    // At speed 0 the animator does not run on by itself between two calls.
    animator->speed = 0;
    animator->Play(state, 0, progress);
}

void Serving::SetPlaying(std::span<const Ref<ParticleSystem>> systems, bool playing) {
    for (const Ref<ParticleSystem> system : systems) playing ? system->Play() : system->Stop();
}

void MachineBob::Start(Ref<Node> machine) {
    // Must come before the height is read. Killing an earlier bob puts its machine back at rest;
    // otherwise a height from mid-bob would be taken for the resting one, and the machine would
    // sink with each restart.
    Stop();
    const Vec3 rest = machine->LocalPosition();
    tween_ = Tweens::LocalMove(machine, Axis::Y, rest.y - kBobDepth, kBobLegSeconds)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(kLoopForever, LoopType::Yoyo)
                 .OnKill(machine, [=] { machine->SetLocalPosition(rest); });
}

void KitchenTaskFix::OnValidate() {
    if (!foodStationForTray) foodStationForTray = node().GetInParent<FoodStation>();
    Require(foodStationForTray, "needs a food station");
}

void KitchenTaskFix::Serve(Ref<Node> product, Ref<Node> landing) {
    // The end of the pop stands for the landing, as both tweens last kFlightSeconds.
    Serving::Pop(product).OnComplete(this, [=, this] { Serving::PutOnTray(product, foodStationForTray->tray); });
    Serving::Toss(product, landing);
}

}  // namespace mall
