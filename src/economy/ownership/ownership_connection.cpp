// The part of OwnershipManager that switches connected objects and stages their entrances.
#include <memory>

#include "core/helpers/transform_extensions.h"
#include "core/pool.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/graphics/particle_system.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/tween/tweens.h"
#include "ui/camera/camera_manager.h"

namespace mall {
namespace {

constexpr float kGrowFromShare = 0.5f;

// Both entrances build their camera request here and differ only in subject and timing. The offset
// counts only with rotatedCamera on; otherwise the gap is zero whatever the connection holds.
CameraManager::ShowTargetData ShowOf(const OwnershipConnection& connection, Ref<Node> subject, float transitionTime,
                                     float waitTime) {
    return {.priority = Priority::VeryHigh,
            .target = connection.cameraTarget ? connection.cameraTarget : subject,
            .transitionTime = transitionTime,
            .gap = connection.rotatedCamera ? connection.rotatedCameraOffset : Vec3(0),
            .waitTime = waitTime,
            .zoomIn = connection.zoomIn,
            .rotatedCamera = connection.rotatedCamera};
}

// The present scale is taken as the target, so the object must be at its full size when this is
// called. It shrinks at once, even when the growth is delayed: scale 2 with a share of 0.5 drops
// to 1, then grows back to 2, slightly overshooting on the way.
void GrowIn(Node& object, float fromShare, float duration, float delay) {
    const Vec3 scale = object.LocalScale();
    object.SetLocalScale(scale * fromShare);
    Tweens::Scale(object, scale, duration).SetDelay(delay).SetEase(Ease::OutBack);
}

// Both the kind for nothing and the kind numbered 0 stand for no effect.
bool IsEffect(PoolObjectType type) { return type != PoolObjectType::Any && type != PoolObjectType::Money; }

// Every effect taken here must be passed to SendPool, which is what returns it to the pool.
Node& TakeEffect(PoolObjectType type, Ref<Node> parent) {
    Node& effect = Pool::instance->Get(type);
    effect.SetParent(parent);
    return effect;
}

}  // namespace

void OwnershipManager::OpenOwnershipConnections(const std::vector<OwnershipConnection>& connections,
                                                bool isJustBought) {
    for (const OwnershipConnection& connection : connections) {
        if (connection.connectedObject) OpenConnection(connection, isJustBought);
    }
}

void OwnershipManager::OpenUpgradeOwnershipConnections(const std::vector<OwnershipConnection>& connections,
                                                       bool isJustBought) {
    for (const OwnershipConnection& connection : connections) {
        if (connection.connectedObject) OpenUpgradeOwnershipConnection(connection, isJustBought);
    }
}

void OwnershipManager::OpenUpgradeOwnershipConnection(const OwnershipConnection& connection, bool isJustBought) {
    // The loops above skip unset objects, but ApplyConnectionAt comes here directly, so the check
    // is needed again.
    if (!connection.connectedObject) return Log::Warning("connected object null at: ");
    if (isJustBought && !connection.HasEntrance()) {
        Log::Info("connected object set active: {}", ToText(connection.activation));
    }
    OpenConnection(connection, isJustBought);
}

void OwnershipManager::OpenConnection(const OwnershipConnection& connection, bool isJustBought) {
    // A restore always takes this branch, so loading a scene replays no entrance. The activation
    // value matters only here, as both routines below show the object.
    if (!isJustBought || !connection.HasEntrance()) {
        connection.connectedObject->SetActive(connection.activation);
    } else if (connection.scaleAnimation.withScaleAnimation) {
        StartRoutine(ScaleAnimationForConnectedObject(connection));
    } else {
        StartRoutine(ShowWithCamera(connection));
    }
}

// The connection is taken by value because the routine runs on over later frames, when the
// caller's list may have changed.
Routine OwnershipManager::ScaleAnimationForConnectedObject(OwnershipConnection connection) {
    const ScaleAnimation& animation = connection.scaleAnimation;
    const Ref<Node> scaled = animation.scaleTransform ? animation.scaleTransform : connection.connectedObject;
    // The camera gets a moment to arrive before the object appears, so that the growth is seen
    // from its start.
    if (connection.showWithCamera) {
        CameraManager::instance->SetShowTarget(ShowOf(connection, scaled, 0.25f, 1.5f));
        co_await StaticRoutines::wait_025;
    }

    ZavVibration::instance->VibrateLight();
    connection.connectedObject->SetActive(true);
    if (animation.sequentialAnimation.empty()) GrowIn(*scaled, kGrowFromShare, animation.duration, animation.delay);
    // All parts drop to zero scale in the same frame; their order comes from their own delays
    // alone. Parts without a transform are skipped.
    for (const SequentialAnimation& part : animation.sequentialAnimation) {
        if (part.scaleTransform) GrowIn(*part.scaleTransform, 0, part.duration, part.delay);
    }
}

Routine OwnershipManager::ShowWithCamera(OwnershipConnection connection) {
    const Ref<Node> object = connection.connectedObject;
    // The flag is shared because the camera's copy of the condition may outlive this routine. It
    // turns true only at the very end, once the object is on and its effect has had time to play.
    const auto effectPlaced = std::make_shared<bool>(false);
    CameraManager::ShowTargetData show = ShowOf(connection, object, 0.3f, 1);
    show.waitUntilCondition = [effectPlaced] { return *effectPlaced; };
    CameraManager::instance->SetShowTarget(show);

    co_await StaticRoutines::wait_05;
    object->SetActive(true);
    // The connection's own particles win over the pooled kind, and are joined by a pooled
    // cylinder. With neither, the object just appears and the flag is set at once.
    if (const Ref<ParticleSystem> particles = connection.particleSystem) {
        TransformExtensions::MakeLossyScalePositive(particles->node());
        particles->Play();
        StartRoutine(SendPool(TakeEffect(PoolObjectType::LevelupCylinderPurple, object)));
        co_await StaticRoutines::wait_06;
    } else if (IsEffect(connection.particleSystemPool)) {
        StartRoutine(SendPool(TakeEffect(connection.particleSystemPool, object)));
        co_await StaticRoutines::wait_03;
    }
    *effectPlaced = true;
}

Routine OwnershipManager::SendPool(Ref<Node> effect) {
    co_await NextFrame();
    // The position is reset a frame after parenting, which puts the effect at its parent's origin.
    // It stays a child of the shown object until it is sent back.
    effect->SetLocalPosition({});
    co_await StaticRoutines::wait_2;
    Pool::instance->SendBack(effect);
}

}  // namespace mall
