// Ovens, grills and boards. Each shows a dish being made, by scrubbing an animation with its task's progress, and then
// swaps that for a pooled one, which jumps onto the tray.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shops/food/serving.h"

namespace mall {

// ---- Pieces that several of them share

// Squeezes sauce bottles for a stretch of a task. Before the stretch they are left as they are.
struct SauceBottles {
    // Each has the bool "IsWorking".
    std::vector<Ref<Animator>> pencilAnim;
    std::vector<Ref<ParticleSystem>> ketchup_particles;

    void SqueezeBetween(float begin, float end, float progress) const;
};

// Freezes an animation shortly before its end, so that the dish can be admired. Progress wraps at 1.
struct FinishingPause {
    // From the freeze until the dish has left.
    bool istweening = false;

    // The point of the animation to show, or none while it is frozen.
    std::optional<float> FrameAt(float progress);
};

// ---- Those that serve their own station

class PizzaCookTaskFix final : public KitchenTaskFix {
public:
    Ref<Animator> taskAnimator;
    std::string PizzaCookAnimKey = "PizzaCook";
    // Plays while the player is at the oven.
    Ref<ParticleSystem> pizzaSmoke;
    Ref<Node> pizzaObject;
    Ref<Node> pizzaTrayTransformRef;
    PoolObjectType PizzaPoolType = PoolObjectType::Pizza;

    void OnTaskReady() override;
    void OnTaskEnter() override;
    void OnTaskExit() override;
    void OnTaskProgress(float progress) override { Serving::Scrub(taskAnimator, PizzaCookAnimKey, progress); }
    void OnTaskComplete() override;

    void Start() override { OnTaskProgress(0); }
};

class HamburgerPrepareTaskFix : public KitchenTaskFix {
public:
    Ref<Animator> taskAnimator;
    std::string animName = "HamburgerPrepare";
    // These play from the player's coming until an open task finds the player gone.
    std::vector<Ref<ParticleSystem>> enterExitParticles;
    Ref<Node> hamburgerObject;
    Ref<Node> hamburgerTrayTransformRef;
    PoolObjectType hamburgerType = PoolObjectType::Hamburger;

    void OnTaskReady() override;
    void OnTaskEnter() override { Serving::SetPlaying(enterExitParticles, true); }
    void OnTaskExit() override { Serving::SetPlaying(enterExitParticles, false); }
    void OnTaskProgress(float progress) override { Serving::Scrub(taskAnimator, animName, progress); }
    void OnTaskComplete() override;

    void Start() override { Serving::Scrub(taskAnimator, animName, 0); }
};

class HamPrepWithKetchup final : public HamburgerPrepareTaskFix, public SauceBottles {
public:
    void OnTaskProgress(float progress) override;
};

class FriesPrepareTaskFix final : public KitchenTaskFix {
public:
    static constexpr AnimatorId FriesPrepare = "FriesPrepare";

    Ref<Animator> taskAnimator;
    // Plays while the player is at the fryer.
    Ref<ParticleSystem> friesParticle;
    Ref<Node> friesObject;
    Ref<Node> friesTrayTransformRef;

    void OnTaskReady() override;
    void OnTaskEnter() override;
    void OnTaskExit() override;
    void OnTaskProgress(float progress) override { Serving::Scrub(taskAnimator, FriesPrepare, progress); }
    void OnTaskComplete() override;

    void Start() override { OnTaskProgress(0); }
};

// The portion joins the tray at once, unseen. What flies is the fix's own bowl, which it replaces on landing.
class ChickenColeslawTaskFix final : public KitchenTaskFix, private FinishingPause {
public:
    // Optional.
    Ref<Animator> taskAnimator;
    std::string animName = "ColeslawPrepare";
    Ref<Node> coleslawObject;
    Ref<Node> coleslawTrayRef;
    // Optional: what shows during the task instead of the bowl.
    Ref<MeshRenderer> fishRenderer;
    Ref<MeshRenderer> fishRenderer2;

    static bool UsesOriginalColeslaw(int mapIndex);

    void OnTaskReady() override;
    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;

    void OnCreate() override { Serving::Scrub(taskAnimator, animName, 0); }

private:
    Node& GetColeslaw() const;
    void ShowFish(bool shown) const;
};

// ---- Those that serve whichever counter is open as a given shop.
// Each switches off the node that its dish leaves from: the scene switches it on again with OnTaskReadyEvent.

class FishPrepareTaskFix : public TaskFixObject {
public:
    static constexpr AnimatorId FishPrepare = "FishPrepare";

    std::vector<Ref<Animator>> fryAnimators;

    void OnTaskReady() override;
    void Start() override { Scrub(0); }

protected:
    enum class Landing { WhereItFalls, AtLocalPose };

    FishPrepareTaskFix() = default;

    void Scrub(float progress) const;
    // Stills the animators, and starts them afresh once the shop has settled.
    Routine ResetAnimatorsLater();
    // AtLocalPose gives the dish the place on the tray that `to` has under its own parent.
    void Serve(PoolObjectType dish, Ref<Node> from, Ref<Node> to, OwnershipType shop, Landing landing);
};

// Serves the shop that is open as Pizza.
class SushiTaskFix final : public FishPrepareTaskFix, public SauceBottles, private FinishingPause {
public:
    Ref<Node> sushi;
    Ref<Node> sushiTrayPoint;
    Ref<Node> greenSauce;
    Ref<Node> orangeSauce;
    Ref<MeshRenderer> rollMesh;
    PoolObjectType sushiPoolType = PoolObjectType::Sushi;

    void OnTaskReady() override;
    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;

    void Start() override { StartRoutine(ResetAnimatorsLater()); }
};

class MochiTaskFix final : public FishPrepareTaskFix, private FinishingPause {
public:
    Ref<Node> mochi;
    Ref<Node> mochiTray;
    Ref<MeshRenderer> mochiRenderer;
    std::vector<Ref<ParticleSystem>> particles;

    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;

    void Start() override { StartRoutine(ResetAnimatorsLater()); }
};

class FishFryTaskFix final : public FishPrepareTaskFix {
public:
    Ref<Node> fish;
    Ref<Node> fishTrayPoint;
    std::vector<Ref<ParticleSystem>> fryParticleSystems;
    PoolObjectType poolObjectType = PoolObjectType::Fish;
    OwnershipType shopType = OwnershipType::FishAndChips;

    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;
};

}  // namespace mall
