/*
 * Plays a queue of camera shows by switching between three virtual cameras. A request becomes a
 * queue entry with its own coroutine, which polls until the entry is at the front and no popup
 * outranks it, then plays the show and removes the entry. When the queue runs empty, the view goes
 * back to the player camera. The coroutines hold plain pointers into the queue, so an entry must
 * keep its address until its coroutine ends.
 */
#include "ui/camera/camera_manager.h"

#include "core/pool.h"
#include "core/settings/sound_manager.h"
#include "core/static_routines.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "engine/text/format.h"
#include "engine/text/point_text.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "ui/popups/popup_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

constexpr std::size_t kCameraCount = 3;
constexpr int kTurnPollingFrames = 3;
constexpr float kSameGapSquared = 1e-10f;

constexpr float kUsualFieldOfView = 60;
constexpr float kZoomedFieldOfView = 45;
constexpr float kZoomOutSeconds = 1;
constexpr float kJumpSeconds = 0.1f;
constexpr float kBounceSeconds = 0.5f;
constexpr float kReturnSeconds = 1;
constexpr float kNodSeconds = 0.5f;  // each way

constexpr float kArrowHeight = 2;
constexpr float kArrowLingerSeconds = 2;

bool IsSameGap(Vec3 a, Vec3 b) { return LengthSquared(a - b) < kSameGapSquared; }

void PlayWhoosh() {
    if (SoundManager::instance) SoundManager::instance->PlaySound(SoundTypes::Camera_Whoosh);
}

void RaiseFor(const CameraManager::TransformEventDictionary& events, Ref<Node> target) {
    if (const auto entry = events.find(target); entry != events.end()) entry->second.Raise();
}

void BounceIn(Node& target) {
    target.SetActive(true);
    if (const Ref<Node> parent = target.Parent()) Tweens::Scale(parent, 1.0f, kBounceSeconds).SetEase(Ease::OutBounce);
}

}  // namespace

void CameraManager::OnValidate() {
    Require(blendBrain && mainCamera, "the director needs the main camera and its brain");
    Require(cameras.size() == kCameraCount, "the director needs a player, a target and an upgrade camera");
    Require(CameraOf(CameraTypes::UpgradeCamera).node().Get<ThirdPersonFollow>(),
            "the upgrade camera needs a ThirdPersonFollow");
}

void CameraManager::OnCreate() {
    instance = this;
    if (cameraFollowTarget) cameraFollowTargetOriginalPosition_ = cameraFollowTarget->LocalPosition();
}

// ---- The queue

void CameraManager::SetShowTarget(ShowTargetData show) {
    if (cameraMovementDisabled) return;
    const bool isNamed = show.priority >= Priority::Urgent;
    Log::Info("set show target: {} priority: {}", show.target->name,
              isNamed ? EnumName(show.priority) : std::to_string(static_cast<int>(show.priority)));

    // Must be read before the entry is added, as the queue is not empty after that.
    const bool instant = !IsCameraBusy();
    // The coroutine keeps this address across frames. A std::list leaves its elements in place
    // while others are added, removed or sorted; a vector would not.
    ShowTargetData& queued = cameraShowOrder.emplace_back(std::move(show));
    SortCameraOrderListByPriority();
    StartRoutine(WaitingCoroutine(&queued, instant));
}

void CameraManager::SortCameraOrderListByPriority() {
    // The lowest value comes first. A list sort is stable, so shows of equal priority keep the
    // order in which they were requested.
    cameraShowOrder.sort([](const ShowTargetData& a, const ShowTargetData& b) { return a.priority < b.priority; });
}

bool CameraManager::IsCameraPriorityHigherThanPopup(const ShowTargetData& show) {
    return !PopupManager::instance || !PopupManager::instance->IsOrderedPopupPriorityHigher(show.priority);
}

Routine CameraManager::WaitingCoroutine(ShowTargetData* show, bool instant) {
    // Runs however the coroutine ends, even when its frame is destroyed halfway, so a show that is
    // cut short cannot keep its place and block those behind it.
    const Finally leaveQueue([=, this] { EndShow(*show); });
    while (!IsShowDataFirstOrder(*show) || !IsCameraPriorityHigherThanPopup(*show)) {
        co_await WaitFrames(kTurnPollingFrames);
        Log::Info("camera waiting: ");
        Log::Info(Format("IsShowDataFirstOrder: {0}", !IsShowDataFirstOrder(*show)));
        Log::Info(Format("IsCameraPriorityHigherThanPopup: {0}", !IsCameraPriorityHigherThanPopup(*show)));
    }
    co_await ShowTargetCoroutine(show, instant);
}

void CameraManager::EndShow(const ShowTargetData& show) {
    // Matches by address, since two entries may hold equal data. `show` refers into the list and
    // dangles once its entry is gone, so nothing below may read it.
    cameraShowOrder.remove_if([&](const ShowTargetData& entry) { return &entry == &show; });
    if (!IsCameraBusy() && !IsBeingDestroyed()) ShowPlayer(kReturnSeconds);
}

// ---- One show

Routine CameraManager::ShowTargetCoroutine(ShowTargetData* show, bool instant) {
    // Viewpoint recognises the default placement by comparing with the default gap, so a zero gap
    // has to be replaced before the camera moves.
    if (IsSameGap(show->gap, {})) show->gap = defaultCameraGap;
    ChangeBlendTime(show->transitionTime);
    PlayWhoosh();
    RaiseFor(OnStartDict, show->target);

    co_await BringIntoView(show, instant);
    co_await StaticRoutines::wait_025;
    if (show->hasScaleAnimation) BounceIn(*show->target);

    if (show->waitUntilCondition) co_await StaticRoutines::WaitUntilOptimized(show->waitUntilCondition);
    co_await WaitSeconds(show->waitTime);
    // The entry is still queued here. A listener that requests another show now keeps the view
    // from returning to the player in between.
    RaiseFor(OnEndDict, show->target);
}

Routine CameraManager::BringIntoView(const ShowTargetData* show, bool instant) {
    if (show->rotatedCamera) {
        Orbit(*show);
    } else if (show->updateTime > 0) {
        co_await CameraUpdateMovementCoroutine(show);
    } else {
        // The target camera moves first and is switched on afterwards. While it is off, the move
        // is unseen and the view reaches it by the brain's blend; if it is still on from an
        // earlier show, the move itself is the pan.
        co_await CameraMovementTween(*show, instant);
        SetCameraType(CameraTypes::TargetCamera);
    }
}

void CameraManager::Orbit(const ShowTargetData& show) {
    VirtualCamera& camera = CameraOf(CameraTypes::UpgradeCamera);
    camera.node().Get<ThirdPersonFollow>()->shoulderOffset = show.gap;
    camera.follow = camera.lookAt = *show.target;
    SetCameraType(CameraTypes::UpgradeCamera);
}

Tween CameraManager::CameraMovementTween(const ShowTargetData& show, bool instant) {
    if (FloorDetector::instance) FloorDetector::instance->CheckObjectFloor(*show.target);
    if (show.hasArrow) StartRoutine(SpawnArrowForWhile(show.target->Position(), show.transitionTime));

    VirtualCamera& camera = CameraOf(CameraTypes::TargetCamera);
    // A zoom-out left running by an earlier show would overwrite the field of view set below.
    Tweens::Kill(camera);
    if (show.zoomIn) {
        camera.fieldOfView = kZoomedFieldOfView;
    } else if (camera.fieldOfView != kUsualFieldOfView) {
        Tweens::Field(camera, camera.fieldOfView, kUsualFieldOfView, kZoomOutSeconds);
    }

    const float seconds = instant ? kJumpSeconds : show.transitionTime;
    return Tweens::Move(camera.node(), Viewpoint(show, show.defaultCamGapOffset), seconds)
        .SetEase(blendBrain->defaultBlendCurve);
}

// Closes in on a target that may be moving, ever faster.
Routine CameraManager::CameraUpdateMovementCoroutine(const ShowTargetData* show) {
    const Ref<Node> camera = CameraOf(CameraTypes::TargetCamera).node();
    if (currentCamera != CameraOf(CameraTypes::TargetCamera)) camera->SetPosition(mainCamera->Position());
    SetCameraType(CameraTypes::TargetCamera);

    for (float elapsed = 0; elapsed < show->updateTime;) {
        elapsed += Time::Delta();
        // The share is of the distance left, not of the whole way. With an `updateTime` of 2,
        // after 1 second it is 0.5 cubed, or 0.125 of what remains; on the last frame the clamp
        // makes it 1 and the camera lands on the viewpoint.
        const float share = Eased(Ease::InCubic, Clamp01(elapsed / show->updateTime));
        camera->SetPosition(Lerp(camera->Position(), Viewpoint(*show, {}), share));
        co_await NextFrame();
    }
}

// A gap of the show's own is added to the target, and `defaultOffset` is ignored. The default
// placement takes its height from the current floor if there is a detector, and stands 19 back: a
// target at x 4, z 10 with no offset gives x 4, z -9.
Vec3 CameraManager::Viewpoint(const ShowTargetData& show, Vec3 defaultOffset) const {
    const Vec3 target = show.target->Position();
    if (!IsSameGap(show.gap, defaultCameraGap)) return target + show.gap;

    const Ref<FloorDetector> floors = FloorDetector::instance;
    const float height = floors ? floors->cameraY.at(floors->currentFloor) : target.y + defaultCameraGap.y;
    return WithY(target + defaultOffset - kForward * kDefaultDistanceBack, height);
}

Routine CameraManager::SpawnArrowForWhile(Vec3 position, float duration) {
    // The position is a copy, so the arrow stays put if the target moves. A transition of 0.5
    // seconds keeps it up for 2.5.
    const Ref<Node> arrow = Pool::instance->Get(PoolObjectType::Arrow).SetPosition(position + kUp * kArrowHeight);
    co_await WaitSeconds(duration + kArrowLingerSeconds);
    Pool::instance->SendBack(arrow);
}

void CameraManager::ShowPlayer(float transitionTime) {
    PlayWhoosh();
    ChangeBlendTime(transitionTime);
    SetCameraType(CameraTypes::PlayerCamera);
}

// ---- The cameras

VirtualCamera& CameraManager::CameraOf(CameraTypes type) const { return *cameras.at(static_cast<std::size_t>(type)); }

void CameraManager::SetCameraType(CameraTypes type) {
    // The upgrade camera is laid over the current one, which stays enabled beneath it.
    if (type != CameraTypes::UpgradeCamera) SetCameraActivation(false);
    currentCamera = CameraOf(type);
    // The camera enabled last is live, and this one may have been left on under the upgrade camera.
    SetCameraActivation(false);
    SetCameraActivation(true);
}

void CameraManager::SetCameraActivation(bool activation) {
    if (currentCamera) currentCamera->SetEnabled(activation);
}

void CameraManager::ChangeBlendTime(float newTime) { blendBrain->defaultBlendTime = newTime; }

void CameraManager::CameraMoveUp() { Nod(upAxis); }

void CameraManager::CameraMoveDown() {
    if (cameraFollowTarget) Log::Info(PointText(cameraFollowTargetOriginalPosition_ - downAxis));
    Nod(-downAxis);
}

void CameraManager::Nod(Vec3 offset) {
    if (!cameraFollowTarget) return;
    // Both legs are measured from the stored rest position, not the present one, so nods that
    // interrupt each other do not add up to a drift.
    const Vec3 rest = cameraFollowTargetOriginalPosition_;
    Tweens::Kill(cameraFollowTarget);
    Tweens::MakeSequence(cameraFollowTarget)
        .Append(Tweens::LocalMove(cameraFollowTarget, rest + offset, kNodSeconds))
        .Append(Tweens::LocalMove(cameraFollowTarget, rest, kNodSeconds).SetEase(Ease::InQuad));
}

}  // namespace mall
