/*
 * Fills a bar while someone works at it, and tells its listeners when work starts, moves on, stops
 * and ends. In each frame Update chooses between the player's work, a continuous fill running by
 * itself, and waiting; helpers skip that choice and call IncreaseFillAmount, where both paths
 * meet. Once the amount reaches the target, CompleteFillTask closes the bar, resets it and raises
 * OnFillComplete. The private flags remember from frame to frame who is working.
 */
#include "world/tasks/task_fill.h"

#include "core/helpers/component_extensions.h"
#include "core/helpers/distance_control.h"
#include "core/helpers/transform_extensions.h"
#include "core/settings/sound_manager.h"
#include "core/settings/zav_vibration.h"
#include "engine/animation/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/image.h"
#include "player/player_movement.h"
#include "ui/effects/particle_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

constexpr float kPlayerFillPerSecond = 1;
constexpr float kOpeningSeconds = 0.5f;
constexpr float kClosingSeconds = 0.2f;
constexpr float kClosingOvershoot = 5;
constexpr float kSoundRunOutSeconds = 0.1f;
constexpr float kPulseSeconds = 0.1f;
constexpr AnimatorId kIsWorking = "IsWorking";

void SetPlayerWorking(bool working) {
    if (const auto player = PlayerMovement::instance) player->SetWorkAnimation(working);
}

// An animator without the parameter has no state to rest in, so it is frozen instead.
void Rest(Animator& animator) {
    animator.SetBool(kIsWorking, false);
    if (!animator.HasParameter(kIsWorking)) animator.speed = 0;
}

void RestAtStart(Animator& animator) {
    if (!animator.HasParameter(kIsWorking)) AnimatorExtensions::PlayCurrentState(animator, 0, 0);
    Rest(animator);
}

// A one-shot animation is allowed to finish before the animator rests.
Routine SetAnimStatusRoutine(Ref<Animator> animator, bool working) {
    if (working) {
        animator->SetBool(kIsWorking, true);
        animator->speed = 1;
        co_return;
    }
    // A looping state has no end to wait for and rests at once; a one-shot at 0.4 of its length
    // runs on until normalizedTime reaches 1.
    co_await WaitUntil([animator] {
        const AnimatorState state = animator->CurrentState();
        return state.loop || state.normalizedTime >= 1;
    });
    Rest(*animator);
}

}  // namespace

void TaskFill::OnValidate() {
    if (!particleSpawnPoint) particleSpawnPoint = node();
    Require(visualParent, "needs a visual parent");
    // GetFillAmount divides by the target, so zero is ruled out here.
    Require(targetFillAmount > 0, "needs a target above zero");
    Require(!isDetectingWithCollider || detectionCollider, "needs the collider that it detects with");
}

void TaskFill::OnEnable() {
    for (const Ref<Animator> animator : GetActiveAnimators()) RestAtStart(*animator);
}

void TaskFill::Start() {
    // A fill that was opened while it was switched off is already showing.
    if (!isActive) visualParent->SetLocalScale(0);
    FixIconSortingTie();
    if (isDetectingWithCollider) detectionCollider->SetEnabled(true);
    if (!taskAnimators.empty()) OnProgress.Add(this, &TaskFill::SetAnimationStatus);
    StopTaskAnimators();
}

// ---- Who is working

void TaskFill::Update() {
    if (!isActive) return;
    if (isDetectingWithCollider && !playerIN && isContinuousStarted_) {
        if (CanProgressTask()) IncreaseFillAmount(kPlayerFillPerSecond, false);
    } else if (IsPlayerInProp() || (isContinuousStarted_ && !helperProcessing_)) {
        // The distance test ignores height, so without this check a player one floor above would
        // fill the bar as well.
        if (IsOnPlayersFloor()) WorkWithPlayer();
    } else {
        WaitForPlayer();
    }
}

bool TaskFill::IsPlayerInProp() const {
    const auto player = PlayerMovement::instance;
    // Both sides are squared, which spares a root: with 5, a player 2 units off gives 4 and is in,
    // one 3 units off gives 9 and is out.
    return player && DistanceControl::GetDistanceSqrWithoutY(Position(), player->Position()) < detectionRadius;
}

bool TaskFill::IsOnPlayersFloor() const {
    const auto floors = FloorDetector::Instance();
    const Ref<Node> place = node().Parent();
    return !floors || floors->IsObjectFloorSameWithPlayer(place ? place : node());
}

void TaskFill::WorkWithPlayer() {
    // Raised before NoticePlayer sets playerIN, because this test of the flag is what keeps the
    // event from going out in every frame of a stay.
    if (!playerIN) OnTaskEnter.Raise();
    NoticePlayer();
    if (!CanProgressTask()) return;
    if (!dropTask) KeepSoundPlaying();
    StartVibration();
    IncreaseFillAmount(kPlayerFillPerSecond, false);
}

void TaskFill::WaitForPlayer() {
    playerIN = false;
    OnTaskExit.Raise();
    // A helper's work goes on when no player is near, so only the player's own run is ended here.
    // Clearing progressing_ keeps OnProgress(false) from going out again in the next frame.
    if (progressing_ && !helperProcessing_) {
        SetPlayerWorking(false);
        progressing_ = false;
        OnProgress.Raise(false);
    }
    vibrationActive_ = false;
    LetSoundRunOut();
}

void TaskFill::NoticePlayer() {
    playerIN = true;
    if (isContinuous) isContinuousStarted_ = true;
    SetPlayerWorking(true);
}

void TaskFill::OnTriggerStay(Collider& other) {
    if (!isActive || !ColliderExtensions::IsPlayerCollider(other)) return;
    NoticePlayer();
    StartVibration();
}

void TaskFill::OnTriggerExit(Collider& other) {
    if (!ColliderExtensions::IsPlayerCollider(other)) return;
    playerIN = false;
    vibrationActive_ = false;
    SetPlayerWorking(false);
    OnTaskExit.Raise();
}

void TaskFill::SetCanProgressTask(Ref<Object> owner, std::function<bool()> condition) {
    conditionOwner_ = owner;
    canProgressTask_ = std::move(condition);
    dropTask = true;
}

// ---- The amount

void TaskFill::IncreaseFillAmount(float taskFillingValue, bool isHelper) {
    // A helper's call always enters, and so takes the fill over from the player and raises
    // OnProgress each time; the player's enters only at the start of a run.
    if (isHelper || !progressing_) {
        progressing_ = true;
        helperProcessing_ = isHelper;
        OnProgress.Raise(true);
    }
    // At 50 frames a second and a rate of 1, each frame adds 0.02, so a target of 1 takes about 50
    // frames. The last step may overshoot, and listeners get that value unclamped.
    currentFillAmount += Time::Delta() * taskFillingValue;
    OnProgressFill.Raise(currentFillAmount);
    if (isHelper) OnHelperProgressFill.Raise(currentFillAmount);
    UpdateFillImage();
    if (currentFillAmount >= targetFillAmount) CompleteFillTask();
}

void TaskFill::DecreaseFillAmount() { currentFillAmount -= Time::Delta(); }

void TaskFill::ResetFillAmount() {
    currentFillAmount = 0;
    isContinuousStarted_ = vibrationActive_ = progressing_ = helperProcessing_ = false;
    UpdateFillImage();
    OnProgress.Raise(false);
}

// Closing and resetting come before OnFillComplete, so that a listener may open the bar again at
// once without having that undone. playerIN is kept, for Task::CompleteTask reads it.
void TaskFill::CompleteFillTask() {
    if (playerIN) SetPlayerWorking(false);
    if (enableDebugLogs) Log::Info("[TaskFill] Complete fill task");
    CloseTaskFill();
    ResetFillAmount();
    OnFillComplete.Raise();
    StopTaskAnimators();
}

// ---- The bar

void TaskFill::UpdateFillImage() {
    if (fillSpriteRenderer) fillSpriteRenderer->fillAmount = GetFillAmount();
}

void TaskFill::OpenTaskFill() {
    // A closing tween still under way must be ended first: it pulls on the same scale, and its
    // callback sets the amount to zero.
    Tweens::Complete(visualParent);
    UpdateFillImage();
    Tweens::Scale(visualParent, 1, kOpeningSeconds).SetEase(Ease::InOutBounce).OnComplete(this, [this] {
        isActive = true;
    });
}

void TaskFill::CloseTaskFill() {
    // This way out comes before the burst and the switching-off of connectedObjects, so a kept bar
    // goes through neither.
    if (isKeepEnable) {
        Tweens::Complete(visualParent);
        isActive = false;
        currentFillAmount = 0;
        return;
    }

    // An opening tween left running would finish later and set isActive to true on a closed bar.
    Tweens::Kill(visualParent);
    isActive = false;
    if (const auto particles = ParticleManager::Instance()) {
        particles->PlayParticle(particleSpawnPoint->Position(), ParticleManager::ParticleType::TaskCompleteParticle,
                                node());
    }
    Tweens::Scale(visualParent, 0, kClosingSeconds).SetEase(Ease::InBack, kClosingOvershoot).OnComplete(this, [this] {
        currentFillAmount = 0;
    });
    SetAllActive(connectedObjects, false);
    UpdateFillImage();
}

// Lifts the icons over an outline of the same sorting order, with which they would flicker.
void TaskFill::FixIconSortingTie() {
    const Ref<Node> outlineNode = visualParent->Find("Outline");
    const Ref<Node> icons = visualParent->Find("Icons");
    const Ref<Renderer> outline = outlineNode ? outlineNode->GetInChildren<Renderer>() : nullptr;
    if (!outline || !icons) return;
    for (const Ref<Renderer> icon : icons->GetAllInChildren<Renderer>(Search::IncludeInactive)) {
        if (icon->sortingOrder == outline->sortingOrder) ++icon->sortingOrder;
    }
}

// ---- Sound and touch

void TaskFill::KeepSoundPlaying() {
    SoundManager::Instance()->PlaySound(SoundTypes::Taskbar_Fill);
    soundStopTimer_ = kSoundRunOutSeconds;
}

void TaskFill::LetSoundRunOut() {
    if (soundStopTimer_ <= 0) return;
    // Counts down only in frames of waiting, while KeepSoundPlaying sets the timer back to 0.1: at
    // 0.02 a frame the sound stops after about five of them, and a shorter gap does not cut it.
    soundStopTimer_ -= Time::Delta();
    if (soundStopTimer_ <= 0) SoundManager::Instance()->StopSound(SoundTypes::Taskbar_Fill);
}

void TaskFill::StartVibration() {
    // Called in every frame of work, but just the first call of a run starts a vibration; clearing
    // the flag ends it through the condition passed below.
    if (std::exchange(vibrationActive_, true)) return;
    ZavVibration::Instance()->StartVibration(this, [this] { return !vibrationActive_; }, kPulseSeconds);
}

// ---- The machines

std::vector<Ref<Animator>> TaskFill::GetActiveAnimators() const {
    std::vector<Ref<Animator>> active = taskAnimators;
    std::erase_if(active, [](Ref<Animator> animator) { return !animator || !animator->node().IsActiveInHierarchy(); });
    return active;
}

void TaskFill::SetAnimationStatus(bool status) {
    // A wait for an earlier rest must not outlive the order that follows it.
    StopAllRoutines();
    for (const Ref<Animator> animator : GetActiveAnimators()) StartRoutine(SetAnimStatusRoutine(animator, status));
}

void TaskFill::StopTaskAnimators() {
    for (const Ref<Animator> animator : taskAnimators) {
        if (animator) RestAtStart(*animator);
    }
}

}  // namespace mall
