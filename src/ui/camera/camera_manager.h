// Takes the view away from the player to show something, one show after another, and brings it back after the last.
//
//     CameraManager::instance->SetShowTarget({.priority = Priority::VeryHigh, .target = door, .waitTime = 2});
//
// The player cannot move while any show is queued. A show whose target is destroyed gives up its place.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <vector>

#include "core/kinds/popup_type.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class Camera;
class CameraBrain;
class Tween;
class VirtualCamera;

class CameraManager final : public Component {
public:
    enum class CameraTypes { PlayerCamera, TargetCamera, UpgradeCamera };

    // Goes before every other show, and no popup holds it back.
    static constexpr auto kBeforeAll = static_cast<Priority>(-1);
    // How far towards -Z of its target a show with the default gap stands.
    static constexpr float kDefaultDistanceBack = 19;

    struct ShowTargetData {
        Priority priority = Priority::Medium;
        Ref<Node> target;
        float transitionTime = 0.5f;
        Vec3 gap;  // from the target to the camera; zero for the default
        float waitTime = 0;
        float updateTime = 0;  // above zero, the camera chases the target for that long instead of panning
        bool hasArrow = false;
        bool hasScaleAnimation = false;  // activates the target and bounces its parent to full size
        bool zoomIn = false;
        std::function<bool()> waitUntilCondition;  // optional: `waitTime` counts from when it holds
        Vec3 defaultCamGapOffset;                  // its x and z shift the default placement
        bool rotatedCamera = false;                // looks at the target from `gap` in the target's own axes
    };
    using TransformEventDictionary = std::map<Ref<Node>, Event<>>;

    static inline Ref<CameraManager> instance;
    static Ref<CameraManager> Instance() { return instance; }

    Ref<CameraBrain> blendBrain;
    std::vector<Ref<VirtualCamera>> cameras;  // by CameraTypes
    Ref<VirtualCamera> currentCamera;
    Ref<Camera> mainCamera;
    Vec3 defaultCameraGap;
    // What the player camera follows, and how it nods as the player changes floor. Optional.
    Ref<Node> cameraFollowTarget;
    Vec3 upAxis, downAxis;

    // Queued and running, the most urgent first. Others only read it.
    std::list<ShowTargetData> cameraShowOrder;
    // While set, requests are dropped.
    bool cameraMovementDisabled = false;
    // Raised as a show of that target starts, and as it ends.
    TransformEventDictionary OnStartDict, OnEndDict;

    Ref<Camera> MainCamera() const { return mainCamera; }
    bool IsCameraBusy() const { return !cameraShowOrder.empty(); }
    void SetShowTarget(ShowTargetData show);

    void SetCameraType(CameraTypes type);
    void SetCameraActivation(bool activation);
    void ChangeBlendTime(float newTime);
    void CameraMoveUp();
    void CameraMoveDown();

    void OnValidate() override;
    void OnCreate() override;

private:
    void SortCameraOrderListByPriority();
    bool IsShowDataFirstOrder(const ShowTargetData& show) const { return &cameraShowOrder.front() == &show; }
    static bool IsCameraPriorityHigherThanPopup(const ShowTargetData& show);

    // `instant` is for a show that finds the view on the player, so its camera can jump into place unseen.
    Routine WaitingCoroutine(ShowTargetData* show, bool instant);
    Routine ShowTargetCoroutine(ShowTargetData* show, bool instant);
    Routine BringIntoView(const ShowTargetData* show, bool instant);
    void Orbit(const ShowTargetData& show);
    Tween CameraMovementTween(const ShowTargetData& show, bool instant);
    Routine CameraUpdateMovementCoroutine(const ShowTargetData* show);
    Routine SpawnArrowForWhile(Vec3 position, float duration);
    void EndShow(const ShowTargetData& show);
    void ShowPlayer(float transitionTime);

    Vec3 Viewpoint(const ShowTargetData& show, Vec3 defaultOffset) const;
    VirtualCamera& CameraOf(CameraTypes type) const;
    void Nod(Vec3 offset);

    Vec3 cameraFollowTargetOriginalPosition_;
};

}  // namespace mall
