/*
 * Opens places by progress and tells the player what is missing. A gate waits for the ownership on
 * its node, subscribes to progress, then judges the state it finds; later reports are judged the
 * same way until the target is met, after which the gate stays open. The first judgement differs
 * only in not moving the camera. A sign is separate: it opens nothing, works out its level across
 * prestiges and shows a pop-up while the player is at it.
 */
#include "economy/levels/level_gates.h"

#include "core/helpers/distance_control.h"
#include "core/helpers/transform_extensions.h"
#include "core/kinds/layers.h"
#include "core/static_routines.h"
#include "economy/levels/exp_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/maps/playerstats.h"
#include "economy/ownership/ownership_base.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/text.h"
#include "player/player_movement.h"
#include "ui/camera/camera_manager.h"

namespace mall {

namespace {

constexpr float kLabelPopSeconds = 0.2f;
constexpr float kLockedPopUpRangeSquared = 7;

bool IsPlayer(const Collider& collider) { return collider.node().layer == kPlayerLayer; }

bool IsPrestiged() { return ExpManager::PrestigedCount(Playerstats::instance->currentStage()) > 0; }

std::string ReachLevelText(int level) { return fmt::format("REACH LEVEL {} TO UNLOCK", level); }

}  // namespace

// ---- The gate

Routine ProgressConnection::WatchProgress() {
    D(Format("Initializing ProgressConnection for target: {0}, TargetLevel={1}, TargetExp={2}", targetProgressType,
             targetProgressLevel, targetProgressExp));
    // The ownership is optional. Where there is one, the gate switches nothing until its check is
    // done.
    if (const Ref<OwnershipBase> ownership = node().Get<OwnershipBase>()) {
        co_await StaticRoutines::WaitUntilOptimized([ownership] { return ownership->IsCheckDone(); });
        D("Ownership check completed.");
    }
    // Subscribed before the first judgement, with no wait between the two, so no gain can fall
    // into a gap.
    ProgressManager::instance->OnAddingProgress.Add(this, &ProgressConnection::CheckProgressTarget);
    StartCheckProgressTarget(ProgressManager::instance->GetProgressDataWithType(targetProgressType));
    SetLevelText();
}

bool ProgressConnection::IsConnectionTargetCompleted(const ProgressData& data, int targetLevel,
                                                     int targetExperience) const {
    if (data.progressCurrentLevel < targetLevel) {
        D(Format("Target NOT completed → Current Level={0} < Target={1}", data.progressCurrentLevel, targetLevel));
        return false;
    }
    // Both marks have to be reached: a target of level 3 and 50 experience refuses level 3 with 49
    // and accepts it with 50.
    if (data.progressCurrentExperience < targetExperience) {
        D(Format("Target NOT completed → Current Exp={0} < Target={1}", data.progressCurrentExperience,
                 targetExperience));
        return false;
    }
    D("Target completed!");
    return true;
}

void ProgressConnection::StartCheckProgressTarget(const ProgressData& data) {
    const bool valid = IsConnectionTargetCompleted(data, targetProgressLevel, targetProgressExp);
    D(Format("StartCheckProgressTarget → Target Valid: {0}", valid));
    SetConnectionStatus(valid, true);
}

void ProgressConnection::CheckProgressTarget(const ProgressData& data) {
    const bool valid = IsConnectionTargetCompleted(data, targetProgressLevel, targetProgressExp);
    D(Format("CheckProgressTarget → Level={0}, Exp={1}, Target Valid={2}", data.progressCurrentLevel,
             data.progressCurrentExperience, valid));
    SetConnectionStatus(valid, false);
}

void ProgressConnection::SetConnectionStatus(bool isTargetLevelValid, bool withStart) {
    // An opened gate does not close again. Later reports stop here, so a lower reading cannot shut
    // it and the camera is sent at most once.
    if (isDone_) return;
    isDone_ = isTargetLevelValid;
    D(Format("SetConnectionStatus → isTargetLevelValid={0}", isDone_));
    SetAllActive(openObjects, isDone_);
    SetAllActive(closeObjects, !isDone_);
    if (!isDone_ || withStart || !WantsCamera()) return;
    D("Camera movement triggered to show unlocked area.");
    // The first child is the spot to show. OnTriggerEnter places the label there too, so the node
    // needs one.
    CameraManager::instance->SetShowTarget({.target = node().Child(0), .waitTime = 1, .hasArrow = true});
}

bool ProgressConnection::WantsCamera() const {
    // cameraMovement rules over both flags. The second asks for the camera only in a map's first
    // run.
    return cameraMovement && (showTargetCamera || (showTargetCameraIfNotPrestiged && !IsPrestiged()));
}

void ProgressConnection::SetLevelText() const {
    if (!levelText) return;
    levelText->text =
        ToText(ProgressManager::instance->GetPrestigedTargetLevel(targetProgressLevel, targetProgressExp));
    D("Level text set: " + levelText->text);
}

void ProgressConnection::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || isDone_) return;
    D("Player entered lock zone → Showing lock info UI.");
    ProgressManager::instance->OpenProgressLockInfo(node().Child(0).Position(), targetProgressLevel, targetProgressExp);
}

void ProgressConnection::OnTriggerExit(Collider& other) {
    // isDone_ is not asked here: the gate may open while the player stands in the zone, and the
    // label must still close.
    if (!IsPlayer(other)) return;
    D("Player exited lock zone → Closing lock info UI.");
    ProgressManager::instance->CloseProgressLockInfo();
}

void ProgressConnection::D(std::string_view message) const {
    if (enableDebugLogs) Log::Info("[ProgressConnection] {}", message);
}

// ---- Its label

void ProgressLockInfo::SpawnLockInfo(Vec3 position, int level) {
    node().SetPosition(position);
    starTM->text = ToText(level);
    neededLevelTM->text = ReachLevelText(level);
    ScaleTo(1);
}

void ProgressLockInfo::ScaleTo(float scale) {
    // A player who leaves while the label is still growing would otherwise have two tweens pulling
    // at one scale.
    Tweens::Kill(node());
    Tweens::Scale(node(), scale, kLabelPopSeconds).SetEase(Ease::Linear);
}

// ---- The sign

int LockedArea::promotionLevelUnlock() const {
    const int extra =
        ExpManager::ExtraLevelCount(Playerstats::instance->currentStage(), ProgressManager::instance->expData);
    // The extra is one less than the levels of the finished runs, so one is added back. With 10
    // levels a run, two prestiges give 19 + 1, and a sign for level 4 reads 24. In the first run
    // nothing is added.
    return promotionLevelUnlockInFirstRun + (extra != 0 ? extra + 1 : 0);
}

Routine LockedArea::OnEnableRoutine() {
    // Both are used below: the prestige count needs the current stage, and the level needs the
    // level table as well.
    co_await StaticRoutines::WaitUntilOptimized([] { return ProgressManager::instance && Playerstats::instance; });
    if (disappearIfPrestiged && IsPrestiged()) {
        node().SetActive(false);
        co_return;
    }
    for (const Ref<Text> label : {levelTxt, lockedStarLvlTxt}) {
        if (label) label->text = ToText(promotionLevelUnlock());
    }
    SetLockedInfoText();
}

void LockedArea::SetLockedInfoText() const {
    if (lockedInfoTxt) lockedInfoTxt->text = ReachLevelText(promotionLevelUnlock());
}

// For a player who is moved away without leaving the trigger on foot.
void LockedArea::Update() {
    // The distance is measured only while the pop-up shows, which also spares a closed sign the
    // need for a player.
    if (!lockedPopUp->IsActiveSelf()) return;
    const float distance = DistanceControl::GetDistanceWithoutY(Position(), PlayerMovement::instance->Position());
    if (distance > kLockedPopUpRangeSquared) lockedPopUp->SetActive(false);
}

void LockedArea::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) lockedPopUp->SetActive(true);
}

void LockedArea::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) lockedPopUp->SetActive(false);
}

}  // namespace mall
