// Parts of a map that wait for a level. Targets are levels of one run; what the player reads adds the finished runs.
#pragma once

#include <string_view>
#include <vector>

#include "core/kinds/economy_types.h"
#include "engine/scene/node.h"

namespace mall {

class Text;
struct ProgressData;

// A gate that opens once, for the rest of the scene. Its first child is where the lock label floats and what the
// camera looks at; its trigger volume shows that label.
class ProgressConnection final : public Component {
public:
    ProgressType targetProgressType = ProgressType::Level;
    int targetProgressLevel = 0;  // from 0
    int targetProgressExp = 0;

    // Active exactly while the gate is open, and exactly while it is closed.
    std::vector<Ref<Node>> openObjects, closeObjects;
    Ref<Text> levelText;  // optional

    // Whether the camera comes to see it open: never, always, or only on a map that has not been prestiged.
    bool cameraMovement = false;
    bool showTargetCamera = true;
    bool showTargetCameraIfNotPrestiged = false;
    bool enableDebugLogs = false;

    bool IsDone() const { return isDone_; }
    bool IsConnectionTargetCompleted(const ProgressData& data, int targetLevel, int targetExperience) const;

    void OnValidate() override { Require(node().ChildCount() > 0, "a level gate needs a child to look at"); }
    void Start() override { StartRoutine(WatchProgress()); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine WatchProgress();
    void StartCheckProgressTarget(const ProgressData& data);
    void CheckProgressTarget(const ProgressData& data);
    void SetConnectionStatus(bool isTargetLevelValid, bool withStart);
    bool WantsCamera() const;
    void SetLevelText() const;
    void D(std::string_view message) const;

    bool isDone_ = false;
};

// The floating label that all the gates of a map share. It hides at a scale of zero.
class ProgressLockInfo final : public Component {
public:
    Ref<Text> neededLevelTM;
    Ref<Text> starTM;

    void SpawnLockInfo(Vec3 position, int level);
    void ClosePanel() { ScaleTo(0); }

    void OnValidate() override { Require(neededLevelTM && starTM, "a lock label needs both its texts"); }

private:
    void ScaleTo(float scale);
};

// A sign that only names a level: it opens nothing.
class LockedArea final : public Component {
public:
    // As shown in the first run.
    int promotionLevelUnlockInFirstRun = 0;
    bool disappearIfPrestiged = false;
    Ref<Text> levelTxt, lockedStarLvlTxt, lockedInfoTxt;  // optional
    // Shown while the player is near.
    Ref<Node> lockedPopUp;

    int promotionLevelUnlock() const;
    void OnLanguageChanged() const { SetLockedInfoText(); }

    void OnValidate() override { Require(lockedPopUp, "a lock sign needs a popup"); }
    void OnEnable() override { StartRoutine(OnEnableRoutine()); }
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine OnEnableRoutine();
    void SetLockedInfoText() const;
};

}  // namespace mall
