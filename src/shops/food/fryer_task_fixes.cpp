/*
 * Animates the frying baskets of the chicken and the fish and chips counters from the events of
 * their tasks. Setup builds each basket's tweens once; after that a task rewinds them when it
 * becomes ready, plays them while someone is at the fryer and pauses them when the work is
 * interrupted. On completion a pooled bucket or portion of fries is put on the shop's tray.
 */
#include "shops/food/fryer_task_fixes.h"

#include "core/pool.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

constexpr float kDipSeconds = 0.5f;
constexpr float kBrowningSeconds = 0.5f;
constexpr float kShakeSeconds = 0.15f;
constexpr ShakeOptions kShake{.strength = Vec3(0.1f), .vibrato = 1, .randomness = 10, .fadeOut = false};

constexpr Vec3 kBucketSquash{1.2f, 0.8f, 1.2f};
constexpr float kSquashLegSeconds = 0.35f;
constexpr float kPieceGrowSeconds = 0.25f;

// Without this a finished tween would be discarded and could not be rewound for the next task. It
// starts paused, so nothing moves before Fry.
Tween Reusable(const Tween& tween) { return tween.SetAutoKill(false).Pause(); }

}  // namespace

// ---- FryBasket

void FryBasket::Setup(float defaultPosY, float fryPosY, Color raw, Color fried) {
    foodPosition_ = food->node().LocalPosition();
    food->node().SetActive(false);
    grill->SetLocalPosition(WithY(grill->LocalPosition(), defaultPosY));
    // Two yoyo loops of half a second each take the grill to fryPosY and back.
    grillTween_ = Reusable(
        Tweens::LocalMove(grill, Axis::Y, fryPosY, kDipSeconds).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo));
    food->InstanceMaterial(slot).color = raw;
    fryTween_ = Reusable(food->TweenColor(fried, kBrowningSeconds, slot));
}

void FryBasket::Rewind() const {
    grillTween_.Rewind();
    fryTween_.Rewind();
}

void FryBasket::Fry() {
    food->node().SetActive(true);
    grillTween_.Play();
    fryTween_.Play();
    // Fry may be called while a shake still runs, and a second endless one must not be added.
    if (!shake_) shake_ = Tweens::ShakePosition(food->node(), kShakeSeconds, kShake).SetLoops(kLoopForever);
}

void FryBasket::Pause() const {
    StopShaking();
    grillTween_.Pause();
    fryTween_.Pause();
}

void FryBasket::Empty() const {
    StopShaking();
    food->node().SetActive(false);
}

void FryBasket::StopShaking() const {
    // Killing the shake leaves the food wherever it was, so it is put back by hand.
    shake_.Kill();
    food->node().SetLocalPosition(foodPosition_);
}

// ---- ChickenFryTaskFix

void ChickenFryTaskFix::OnCreate() {
    chicken.Setup(defaultPosY, fryPosY, chickenRawColor, chickenFriedColor);
    friedPotato.Setup(defaultPosY, fryPosY, potatoRawColor, potatoFriedColor);
}

void ChickenFryTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    chicken.Rewind();
    friedPotato.Rewind();
    // The player may have finished the last one for the helper.
    isHelperWorking_ = false;
}

void ChickenFryTaskFix::OnTaskEnter() {
    chicken.Fry();
    friedPotato.Fry();
    fryParticles->Play();
}

void ChickenFryTaskFix::OnTaskExit() {
    if (isHelperWorking_) return;
    chicken.Pause();
    friedPotato.Pause();
    fryParticles->Stop();
}

void ChickenFryTaskFix::OnTaskProgressHelper(float progress) {
    // With progress 0.3, 0.7 and 1 the first call starts the fryer, the second changes nothing,
    // and the last clears the flag so that OnTaskExit really pauses it. While the flag is set, a
    // player walking off does not stop the helper's frying.
    if (!isHelperWorking_) OnTaskEnter();
    isHelperWorking_ = progress < 1;
    OnTaskExit();
}

void ChickenFryTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    fryParticles->Stop();
    // Not awaited, so the potatoes fly while the bucket is being filled.
    TipOut(&friedPotato, friedPotatoRef);
    FillBucket();
}

Job ChickenFryTaskFix::TipOut(const FryBasket* basket, Ref<Node> to) {
    basket->StopShaking();
    Serving::AbsolutePop(basket->food->node());
    co_await Serving::Toss(basket->food->node(), to);
    // Empty also brings the food back to its resting place, from which the toss carried it.
    basket->Empty();
}

Job ChickenFryTaskFix::FillBucket() {
    const Ref<Node> pail = Serving::Make(PoolObjectType::ChickenBucket, *bucket);
    for (const Ref<Node> piece : pail->Children()) piece->SetActive(false);
    co_await TipOut(&chicken, chickenRef);

    for (const Ref<Node> piece : pail->Children()) {
        piece->SetActive(true);
        Tweens::Scale(piece, 0.0f, kPieceGrowSeconds).From().SetEase(Ease::OutBack);
    }
    // The second loop undoes the squash, so the pail ends at its old scale.
    co_await Tweens::Scale(pail, pail->LocalScale() * kBucketSquash, kSquashLegSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(2, LoopType::Yoyo);
    Serving::PutOnTray(pail, Serving::TrayOfShop(OwnershipType::Chicken));
}

// ---- FishChipsTaskFix

void FishChipsTaskFix::OnCreate() {
    for (auto& [basket, bubbles] : friedPotatoes) basket.Setup(defaultPosY, fryPosY, potatoRawColor, potatoFriedColor);
}

void FishChipsTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    for (const auto& [basket, bubbles] : friedPotatoes) basket.Rewind();
}

void FishChipsTaskFix::OnTaskEnter() {
    for (auto& [basket, bubbles] : friedPotatoes) {
        basket.Fry();
        bubbles->Play();
    }
}

void FishChipsTaskFix::OnTaskExit() {
    for (const auto& [basket, bubbles] : friedPotatoes) {
        basket.Pause();
        bubbles->Stop();
    }
}

void FishChipsTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    for (const auto& [basket, bubbles] : friedPotatoes) {
        basket.Empty();
        bubbles->Stop();
    }

    // One portion stands for all the baskets and starts from the first, so the list must not be
    // empty. The food's place can still be read after Empty, which only hides it and ends its
    // shake.
    const Ref<Node> fries = Serving::Make(PoolObjectType::Fries, friedPotatoes.front().basket.food->node());
    Serving::AbsolutePop(fries);
    Tweens::Rotate(fries, friedPotatoTrayPoint->Rotation(), Serving::kFlightSeconds).SetEase(Ease::InOutSine);
    Serving::Toss(fries, friedPotatoTrayPoint).OnComplete(this, [fries] {
        Serving::PutOnTray(fries, Serving::TrayOfShop(OwnershipType::FishAndChips));
    });
}

}  // namespace mall
