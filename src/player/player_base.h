// The small components on and around the player's figure.
#pragma once

#include <vector>

#include "core/kinds/pool_object_type.h"
#include "engine/per_run.h"
#include "engine/scene/component.h"

namespace mall {

class Animator;
class Image;
class Storage;

// Marks the player's node: a collider beside it is the player.
class PlayerBase final : public Component {
public:
    static inline Ref<PlayerBase> instance;
    static Ref<PlayerBase> Instance() { return instance; }

    // The orders being taken from a warehouse to a counter.
    Ref<Storage> cartStorage;
    Ref<Node> leftHand;

    void OnCreate() override { instance = this; }
};

// Pins the hands, the feet and the gaze to targets, each of them optional. It goes on the animator's node.
class PlayerIK final : public Component {
public:
    Ref<Node> rightHandObj, leftHandObj, rightFootObj, leftFootObj, headLookObj;
    float weightHandR = 0, weightHandL = 0, weightFootR = 0, weightFootL = 0, weightHeadLook = 0;

    void IKEnabled() { FadeWeights(1); }
    void IKDisabled() { FadeWeights(0); }
    // Hands the goals to the animator. Runs by itself before each posing.
    void IKVoid();

    void Start() override;

private:
    void FadeWeights(float weight);

    Ref<Animator> animator_;
};

// A pooled footprint, which fades and sends itself back.
class Footstep final : public Component {
public:
    // Left and right, say. Successive prints take them in turn.
    std::vector<Ref<Image>> renderers;

    void UpdateFootstep();

    void OnValidate() override { Require(!renderers.empty(), "a footprint needs a picture"); }

private:
    void MaterialFade(Ref<Image> footstepRenderer);

    static inline PerRun<std::size_t> index_;
};

// Gives the player the wing, as soon as its node is active.
class PlayerWingController final : public Component {
public:
    Ref<Node> wing;

    void CheckWing();

    void OnValidate() override { Require(wing, "a wing controller needs a wing"); }
    void Start() override { CheckWing(); }

private:
    bool wingActivated_ = false;
};

// A trigger at a shop's way out, which takes one kind of goods off the player's hands.
class ExitClearer : public Component {
public:
    PoolObjectType myType = PoolObjectType::Any;

    virtual void OnPlayerExit();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace mall
