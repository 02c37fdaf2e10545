// A task's progress bar, and the test of who is working at it.
//
// While open it fills by one a second for a player who stands in range on its floor. Helpers push it themselves, with
// IncreaseFillAmount. When full it closes, resets and raises OnFillComplete.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class Animator;
class Image;

class TaskFill : public Component {
public:
    // ---- Set by the scene

    // Seconds of the player's work. Fix objects expect 1.
    float targetFillAmount = 1;
    // Squared: 5 reaches 2.24 units.
    float detectionRadius = 5;
    // Once the player has started it, it goes on alone until a helper takes over.
    bool isContinuous = false;
    // The player is also noticed in `detectionCollider`, a trigger on this node.
    bool isDetectingWithCollider = false;
    Ref<Collider> detectionCollider;
    // Closing leaves the bar in sight.
    bool isKeepEnable = false;
    bool enableDebugLogs = false;

    // Scaled up to open and down to close.
    Ref<Node> visualParent;
    Ref<Image> fillSpriteRenderer;
    // Where closing bursts; the fill's own node unless set.
    Ref<Node> particleSpawnPoint;
    // Switched off when the fill closes.
    std::vector<Ref<Node>> connectedObjects;
    // These play while it is being filled.
    std::vector<Ref<Animator>> taskAnimators;

    // ---- State

    float currentFillAmount = 0;
    // Open, and done opening.
    bool isActive = false;
    bool playerIN = false;
    // Takes something that the player must bring. Such a task makes no sound.
    bool dropTask = false;

    Event<> OnFillComplete;
    // True as filling starts, false as it stops.
    Event<bool> OnProgress;
    // With the amount so far, at every increase; the second only at a helper's.
    Event<float> OnProgressFill;
    Event<float> OnHelperProgressFill;
    Event<> OnTaskEnter;
    // In every frame that the fill is open and the player out of range.
    Event<> OnTaskExit;

    // It reacts only once it has grown to full size.
    void OpenTaskFill();
    void CloseTaskFill();

    // One frame's work at so much a second, whether or not the fill is open.
    void IncreaseFillAmount(float taskFillingValue, bool isHelper);
    void DecreaseFillAmount();
    void ResetFillAmount();
    void CompleteFillTask();
    // The fraction done.
    float GetFillAmount() const { return currentFillAmount / targetFillAmount; }
    void UpdateFillImage();

    // Makes this a drop task, which the player fills only while the condition holds. The condition lasts as long as
    // its owner, and may therefore capture it.
    void SetCanProgressTask(Ref<Object> owner, std::function<bool()> condition);
    bool CanProgressTask() const { return !conditionOwner_ || canProgressTask_(); }

    // The test of distance alone.
    bool IsPlayerInProp() const;
    bool IsPlayerIn() const { return playerIN; }

    void StopTaskAnimators();

    void OnValidate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsOnPlayersFloor() const;
    void WorkWithPlayer();
    void WaitForPlayer();
    void NoticePlayer();

    void KeepSoundPlaying();
    void LetSoundRunOut();
    void StartVibration();

    void FixIconSortingTie();
    std::vector<Ref<Animator>> GetActiveAnimators() const;
    void SetAnimationStatus(bool status);

    Ref<Object> conditionOwner_;
    std::function<bool()> canProgressTask_;
    bool isContinuousStarted_ = false;
    bool progressing_ = false;
    bool helperProcessing_ = false;
    bool vibrationActive_ = false;
    float soundStopTimer_ = 0;  // above zero while the sound is ours to stop
};

}  // namespace mall
