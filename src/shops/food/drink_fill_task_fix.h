// A drink machine. The cup fills with the task, fizzes for the middle third of it, and jumps onto the tray.
#pragma once

#include <string>
#include <vector>

#include "shops/food/serving.h"

namespace mall {

class DrinkFillTaskFix : public KitchenTaskFix {
public:
    std::vector<Ref<ParticleSystem>> bubbleParticles;
    // Optional: scrubbed through the state by the task's progress.
    Ref<Animator> taskAnimator;
    std::string animName = "CokePrepare";
    // The drink that stands in the machine while the task is open, and optionally something that shows with it.
    Ref<Node> drinkObject;
    Ref<Node> drinkObject2;
    Ref<Node> cokeTrayTransformRef;
    PoolObjectType CokeType = PoolObjectType::Coke;
    // The cup starts out turned as `drinkObject` is.
    bool setRot = true;

    void OnTaskReady() override;
    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;

    void Start() override { Serving::Scrub(taskAnimator, animName, 0); }

protected:
    virtual void PlayParticles() { Serving::SetPlaying(bubbleParticles, true); }
    virtual void StopParticles() { Serving::SetPlaying(bubbleParticles, false); }
    // The cup as it leaves the machine, and as it lands.
    virtual Node& GetCoke();
    virtual void OnCokeReady(Ref<Node> coke);

private:
    void ShowDrink(bool shown);

    bool playEventFired_ = false;
    bool stopEventFired_ = false;
};

// Serves its cup pitched a quarter turn forward.
class ChickenDrinkFillTaskFix final : public DrinkFillTaskFix {
public:
    ChickenDrinkFillTaskFix() { animName = "ChickenCokePrepare"; }

private:
    Node& GetCoke() override { return DrinkFillTaskFix::GetCoke().SetEulerAngles({90, 0, 0}); }
};

}  // namespace mall
