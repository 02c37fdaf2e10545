/*
 * Enabled virtual cameras list themselves, and a brain picks one each frame, has it track its
 * target and copies the resulting viewpoint to its own node and Camera. Tracking happens only
 * through the brain's Follow, so a camera that is neither live nor the source of a blend stays
 * put. While a blend runs, the copied viewpoint is a mix of the old and the new.
 */
#include "engine/graphics/virtual_camera.h"

#include "engine/graphics/camera.h"
#include "engine/per_run.h"
#include "engine/time.h"

namespace mall {
namespace {

constexpr float kGapLeftAfterDamping = 0.01f;

PerRun<std::vector<Ref<VirtualCamera>>> enabledCameras;

Ref<VirtualCamera> Foremost() {
    Ref<VirtualCamera> best;
    for (const Ref<VirtualCamera> camera : *enabledCameras) {
        // The >= lets a later entry win a tie: priorities 10, 20, 20 pick the third.
        if (!best || camera->priority >= best->priority) best = camera;
    }
    return best;
}

}  // namespace

void VirtualCamera::OnEnable() {
    enabledCameras->push_back(this);
    Snap();
}

void VirtualCamera::OnDisable() { std::erase(*enabledCameras, Ref(this)); }

void VirtualCamera::Track() {
    if (follow) {
        // The exchange uses up a Snap: this call jumps to the target and later ones are damped
        // again.
        const bool damped = std::exchange(settled_, true) && followDamping > 0;
        // The share of the gap that remains, independent of frame rate: with a damping of 1
        // second, half a second leaves 0.1, and two halves leave 0.01.
        const float lag = damped ? std::pow(kGapLeftAfterDamping, Time::Delta() / followDamping) : 0;
        node().SetPosition(Lerp(WantedPosition(), Position(), lag));
    }
    // Comes after the move, since the direction to the target depends on where the camera now
    // stands.
    if (lookAt) node().LookAt(lookAt->Position());
}

Vec3 VirtualCamera::WantedPosition() const {
    const auto body = node().Get<ThirdPersonFollow>();
    if (!body) return follow->Position() + followOffset;
    return follow->Position() + follow->Rotation() * (body->shoulderOffset - kForward * body->cameraDistance);
}

void CameraBrain::OnValidate() { Require(node().Get<Camera>(), "a camera brain needs a Camera beside it"); }

void CameraBrain::LateUpdate() {
    const Ref<VirtualCamera> foremost = Foremost();
    if (!foremost) return;
    if (foremost != live_) SwitchTo(foremost);

    const Viewpoint wanted = Follow(*live_);
    shown_ = blend_ ? BlendTowards(wanted) : wanted;
    node().SetPosition(shown_->position).SetRotation(shown_->rotation);
    node().Get<Camera>()->fieldOfView = shown_->fieldOfView;
}

CameraBrain::Viewpoint CameraBrain::Follow(VirtualCamera& camera) {
    camera.Track();
    return {camera.Position(), camera.node().Rotation(), camera.fieldOfView};
}

void CameraBrain::SwitchTo(Ref<VirtualCamera> camera) {
    // Must be read before the reset. A blend cut short has no single camera behind its picture, so
    // the next one starts from the last shown viewpoint, held still.
    const Ref<VirtualCamera> source = blend_ ? nullptr : live_;
    blend_.reset();
    // Nothing has been shown before the first switch, so that one cuts straight to its camera.
    if (shown_ && defaultBlendTime > 0) blend_ = Blend{*shown_, source, defaultBlendTime};
    live_ = camera;
}

CameraBrain::Viewpoint CameraBrain::BlendTowards(const Viewpoint& to) {
    blend_->elapsed += Time::Delta();
    if (blend_->elapsed >= blend_->duration) {
        blend_.reset();
        return to;
    }
    if (blend_->source) blend_->from = Follow(*blend_->source);
    const Viewpoint& from = blend_->from;
    const float t = defaultBlendCurve.Evaluate(blend_->elapsed / blend_->duration);
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t),
            Lerp(from.fieldOfView, to.fieldOfView, t)};
}

}  // namespace mall
