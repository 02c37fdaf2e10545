/*
 * Turns a task's progress into a frame of an animation that is held still, and on completion
 * replaces the dish on show with a pooled one bound for a tray. The kitchen fixes use the tray of
 * their own station, while the fish, sushi and mochi fixes look one up by shop type. Where a
 * FinishingPause is involved, its flag outlives the progress calls: completion has to clear it, or
 * the next task would show nothing below the end of the pause. Becoming ready undoes what the last
 * completion hid.
 */
#include "shops/food/preparation_task_fixes.h"

#include <cmath>

#include "core/pool.h"
#include "core/static_routines.h"
#include "economy/map_registry.h"
#include "economy/maps/playerstats.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/tween/tweens.h"
#include "world/food/food_station.h"

namespace mall {
namespace {

constexpr AnimatorId kIsWorking = "IsWorking";

// Shares of a task.
constexpr float kPauseBegins = 0.7f, kPauseEnds = 0.9f;
// From about 0.357 to 0.643 of the task.
constexpr float kKetchupBegins = 5.0f / 14, kKetchupEnds = 9.0f / 14;
constexpr float kSushiSauceBegins = 0.2f, kSushiSauceEnds = 0.4f;

// Exactly 1 gives 0, the first frame again, and 1.25 gives 0.25.
float Wrapped(float progress) { return std::fmod(progress, 1.0f); }

// Hides the renderer and leaves the node active, so its children and scripts carry on. A node
// without a renderer is left alone.
void SetDrawn(Ref<Node> object, bool drawn) {
    if (const auto renderer = object->Get<Renderer>()) renderer->SetEnabled(drawn);
}

}  // namespace

// The beginning is exclusive and the end inclusive. With 0.2 and 0.4, a progress of 0.2 changes
// nothing, 0.3 squeezes, and 0.45 stops. Without bottles the particles are left alone too, as
// there is no flag to tell a change by.
void SauceBottles::SqueezeBetween(float begin, float end, float progress) const {
    if (progress <= begin || pencilAnim.empty()) return;
    const bool squeezing = progress <= end;
    // The first bottle speaks for the others. Its flag still holds the state of the last call, so
    // the particles are switched only on a change. It must be read before the loop overwrites it.
    if (pencilAnim.front()->GetBool(kIsWorking) != squeezing) Serving::SetPlaying(ketchup_particles, squeezing);
    for (const Ref<Animator> bottle : pencilAnim) bottle->SetBool(kIsWorking, squeezing);
}

// With a pause from 0.7 to 0.9, a progress of 0.72 is still shown but sets the flag, 0.8 gives
// none, and 0.92 is shown again. At 1 the progress wraps to 0, and the flag keeps the animation
// from jumping back to its start.
std::optional<float> FinishingPause::FrameAt(float progress) {
    const float frame = Wrapped(progress);
    if (istweening && frame < kPauseEnds) return {};
    if (frame > kPauseBegins) istweening = true;
    return frame;
}

// ---- Pizza

void PizzaCookTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    pizzaObject->SetActive(true);
    // The animator is held at speed 0, so it would keep the last task's final pose if it were not
    // rewound here.
    OnTaskProgress(0);
}

void PizzaCookTaskFix::OnTaskEnter() { pizzaSmoke->Play(); }

void PizzaCookTaskFix::OnTaskExit() { pizzaSmoke->Stop(); }

void PizzaCookTaskFix::OnTaskComplete() {
    // A full turn ends in the orientation it began with, hence the rotate mode that allows for
    // more than the shortest way. It lasts as long as the flight, so the spin ends on landing.
    constexpr Vec3 kFlip{0, 0, -360};
    TaskFixObject::OnTaskComplete();
    pizzaSmoke->Stop();
    pizzaObject->SetActive(false);

    Node& pizza = Serving::Make(PizzaPoolType, *pizzaObject);
    Tweens::LocalRotate(pizza, pizza.LocalEulerAngles() + kFlip, Serving::kFlightSeconds, RotateMode::Beyond360);
    Serve(pizza, pizzaTrayTransformRef);
}

// ---- Hamburger and fries

void HamburgerPrepareTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    hamburgerObject->SetActive(true);
    Serving::Scrub(taskAnimator, animName, 0);
}

void HamburgerPrepareTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    hamburgerObject->SetActive(false);
    Serve(Serving::Make(hamburgerType, *hamburgerObject), hamburgerTrayTransformRef);
}

void HamPrepWithKetchup::OnTaskProgress(float progress) {
    HamburgerPrepareTaskFix::OnTaskProgress(progress);
    SqueezeBetween(kKetchupBegins, kKetchupEnds, progress);
}

void FriesPrepareTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    friesObject->SetActive(true);
    OnTaskProgress(0);
}

void FriesPrepareTaskFix::OnTaskEnter() { friesParticle->Play(); }

void FriesPrepareTaskFix::OnTaskExit() { friesParticle->Stop(); }

void FriesPrepareTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    friesObject->SetActive(false);
    friesParticle->Stop();
    // Turned like the landing point from the start, because the toss moves the portion without
    // turning it.
    Serve(Serving::Make(PoolObjectType::Fries, *friesObject).SetRotation(friesTrayTransformRef->Rotation()),
          friesTrayTransformRef);
}

// ---- Coleslaw

bool ChickenColeslawTaskFix::UsesOriginalColeslaw(int mapIndex) {
    constexpr int kMapOfTheOriginal = 3;
    const MapDefinition* map = MapRegistry::Get(mapIndex);
    // A map that is registered decides for itself. The fixed index counts only where there is no
    // definition.
    return map ? map->useOriginalColeslaw : mapIndex == kMapOfTheOriginal;
}

void ChickenColeslawTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    ShowFish(true);
    Serving::Scrub(taskAnimator, animName, 0);
}

void ChickenColeslawTaskFix::OnTaskProgress(float progress) {
    // Landing switches the bowl off, so without a fish renderer the first progress of the next
    // task brings it back.
    if (!fishRenderer) coleslawObject->SetActive(true);
    if (const auto frame = FrameAt(progress)) Serving::Scrub(taskAnimator, animName, *frame);
}

void ChickenColeslawTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    const Ref<Node> tray = foodStationForTray->tray;
    const Ref<Node> portion = GetColeslaw();
    // Hidden only if a tray took it. Otherwise it is already back in the pool and no longer ours
    // to change.
    if (Serving::PutOnTray(portion, tray)) portion->SetActive(false);
    ShowFish(false);

    // Taken before the toss, because the bowl itself flies and must stand here again for the next
    // task.
    const Vec3 home = coleslawObject->Position();
    coleslawObject->SetActive(true);
    Serving::AbsolutePop(coleslawObject, kDefaultEase);
    Serving::Toss(coleslawObject, coleslawTrayRef).OnComplete(this, [=, this] {
        coleslawObject->SetPosition(home).SetActive(false);
        // Cleared on landing rather than on completion, so progress below 0.9 that arrives during
        // the flight is still held back.
        istweening = false;
        // The customer may be holding the tray by now. One that was cleared away has taken the portion with it.
        if (tray && portion->Parent() == tray) portion->SetActive(true);
    });
}

// Made at the landing point, where the bowl will come down, so the swap on landing does not show
// as a jump.
Node& ChickenColeslawTaskFix::GetColeslaw() const {
    const bool original = !fishRenderer && UsesOriginalColeslaw(Playerstats::Instance()->currentStage());
    return Serving::Make(original ? PoolObjectType::ColeslawOriginal : PoolObjectType::Coleslaw, *coleslawTrayRef);
}

void ChickenColeslawTaskFix::ShowFish(bool shown) const {
    for (const Ref<MeshRenderer> fish : {fishRenderer, fishRenderer2}) {
        if (fish) fish->SetEnabled(shown);
    }
}

// ---- Sushi, mochi and fish

void FishPrepareTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    Scrub(0);
}

void FishPrepareTaskFix::Scrub(float progress) const {
    for (const Ref<Animator> animator : fryAnimators) Serving::Scrub(animator, FishPrepare, progress);
}

// The second scrub is needed because the animators have been off and on again since the first. It
// holds them at the first frame whatever the restart did to them.
Routine FishPrepareTaskFix::ResetAnimatorsLater() {
    Scrub(0);
    co_await StaticRoutines::wait_2;
    for (const Ref<Animator> animator : fryAnimators) animator->SetEnabled(false);
    co_await StaticRoutines::wait_01;
    for (const Ref<Animator> animator : fryAnimators) animator->SetEnabled(true);
    Scrub(0);
}

// The pooled dish copies the pose of `from`, which is then switched off, so one seems to become
// the other. The tray is looked up on landing and not before, since the counter may have changed
// during the flight.
void FishPrepareTaskFix::Serve(PoolObjectType dish, Ref<Node> from, Ref<Node> to, OwnershipType shop, Landing landing) {
    const Ref<Node> product = Serving::Make(dish, *from);
    from->SetActive(false);
    Serving::AbsolutePop(product);
    Serving::Toss(product, to, Serving::kHighArc).OnComplete(this, [=] {
        // The order matters: with no tray the product has gone back to the pool, and its pose must
        // not be touched. The local pose is set after the parenting, as it is relative to the
        // tray.
        if (Serving::PutOnTray(product, Serving::TrayOfShop(shop)) && landing == Landing::AtLocalPose)
            product->SetLocalPosition(to->LocalPosition()).SetLocalRotation(to->LocalRotation());
    });
}

void SushiTaskFix::OnTaskReady() {
    FishPrepareTaskFix::OnTaskReady();
    for (const Ref<Node> part : {sushi, greenSauce, orangeSauce}) SetDrawn(part, true);
    rollMesh->SetEnabled(true);
}

void SushiTaskFix::OnTaskProgress(float progress) {
    TaskFixObject::OnTaskProgress(progress);
    // Wrapped, so a progress beyond 1 squeezes again in its next round, and exactly 1 counts as 0
    // and leaves the bottles alone.
    SqueezeBetween(kSushiSauceBegins, kSushiSauceEnds, Wrapped(progress));
    if (const auto frame = FrameAt(progress)) Scrub(*frame);
}

void SushiTaskFix::OnTaskComplete() {
    rollMesh->SetEnabled(false);
    TaskFixObject::OnTaskComplete();
    SetDrawn(sushi, false);
    // With no counter open, nothing is made or tossed and the sushi node stays active.
    if (Serving::TrayOfShop(OwnershipType::Pizza))
        Serve(sushiPoolType, sushi, sushiTrayPoint, OwnershipType::Pizza, Landing::AtLocalPose);
    // Can be cleared at once, unlike the coleslaw's flag, because a pooled copy flies and not the
    // fix's own dish.
    istweening = false;
}

void MochiTaskFix::OnTaskProgress(float progress) {
    TaskFixObject::OnTaskProgress(progress);
    const auto frame = FrameAt(progress);
    if (!frame) return;
    Scrub(*frame);
    // Progress arrives again and again, so the first system is asked whether they are playing
    // already.
    if (!particles.empty() && !particles.front()->IsPlaying()) Serving::SetPlaying(particles, true);
    mochiRenderer->SetEnabled(true);
}

void MochiTaskFix::OnTaskComplete() {
    mochiRenderer->SetEnabled(false);
    TaskFixObject::OnTaskComplete();
    if (Serving::TrayOfShop(OwnershipType::Mochi))
        Serve(PoolObjectType::Mochi, mochi, mochiTray, OwnershipType::Mochi, Landing::WhereItFalls);
    istweening = false;
    Serving::SetPlaying(particles, false);
}

// There is no finishing pause and no wrapping here, so the animation follows the progress straight
// to its end.
void FishFryTaskFix::OnTaskProgress(float progress) {
    TaskFixObject::OnTaskProgress(progress);
    Scrub(progress);
    Serving::SetPlaying(fryParticleSystems, true);
}

void FishFryTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    Serving::SetPlaying(fryParticleSystems, false);
    Serve(poolObjectType, fish, fishTrayPoint, shopType, Landing::AtLocalPose);
    // Comes after Serve, which has by then copied the fish's pose and switched the fish off.
    Scrub(0);
}

}  // namespace mall
