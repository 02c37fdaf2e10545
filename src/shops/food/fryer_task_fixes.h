// Deep fryers. These follow who is standing at them rather than the task's progress: the frying freezes when the cook
// steps away, and goes on from there.
#pragma once

#include <vector>

#include "engine/color.h"
#include "shops/food/serving.h"

namespace mall {

// One basket, and the food in it. It dips into the oil and comes back up, while the food shakes and browns.
class FryBasket {
public:
    Ref<MeshRenderer> food;
    Ref<Node> grill;
    // The material of the food that takes the colour.
    int slot = 0;

    // Once. The heights are the grill's local ones, above the oil and in it.
    void Setup(float defaultPosY, float fryPosY, Color raw, Color fried);
    // Up and raw.
    void Rewind() const;
    void Fry();
    // Both leave the food exactly in its place, and are harmless to repeat.
    void Pause() const;
    void Empty() const;
    // Lets go of the food, for something else to move it.
    void StopShaking() const;

private:
    Vec3 foodPosition_;
    Tween grillTween_;
    Tween fryTween_;
    Tween shake_;
};

class FryerTaskFix : public TaskFixObject {
public:
    float defaultPosY = 0.8696011f;
    float fryPosY = 0.1f;
    Color potatoRawColor{1, 0.992f, 0.702f, 1};
    Color potatoFriedColor{0.996f, 0.889f, 0, 1};

protected:
    FryerTaskFix() = default;
};

// Fries chicken and potatoes side by side, for a helper too, and tips both into a bucket for the Chicken shop's tray.
class ChickenFryTaskFix final : public FryerTaskFix {
public:
    FryBasket chicken;
    FryBasket friedPotato;
    Ref<ParticleSystem> fryParticles;
    Color chickenRawColor{1, 0.808f, 0.588f, 1};
    Color chickenFriedColor{0.945f, 0.596f, 0.192f, 1};
    // Where the bucket stands, and where the two jump to.
    Ref<Node> bucket;
    Ref<Node> chickenRef;
    Ref<Node> friedPotatoRef;

    // It colours the second material of each.
    ChickenFryTaskFix() { chicken.slot = friedPotato.slot = 1; }

    void OnTaskReady() override;
    void OnTaskEnter() override;
    void OnTaskExit() override;
    void OnTaskProgressHelper(float progress) override;
    void OnTaskComplete() override;

    void OnCreate() override;

private:
    Job TipOut(const FryBasket* basket, Ref<Node> to);
    Job FillBucket();

    bool isHelperWorking_ = false;
};

// Fries only for the player. The portion goes to the FishAndChips shop's tray.
class FishChipsTaskFix final : public FryerTaskFix {
public:
    struct FriedPotato {
        FryBasket basket;
        Ref<ParticleSystem> FryParticles;
    };

    // The portion leaves from the first.
    std::vector<FriedPotato> friedPotatoes;
    Ref<Node> friedPotatoTrayPoint;

    void OnTaskReady() override;
    void OnTaskEnter() override;
    void OnTaskExit() override;
    void OnTaskComplete() override;

    void OnValidate() override { Require(!friedPotatoes.empty(), "needs a basket"); }
    void OnCreate() override;
};

}  // namespace mall
