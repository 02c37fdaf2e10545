// How a customer looks: body and head, accessories, poses, and the floor layer it is drawn on.
#pragma once

#include <map>
#include <vector>

#include "core/kinds/layers.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"

namespace mall {

// clang-format off
enum class CustomerAccessoryTypes {
    None = -1,
    Glasses3D, Popcorn, TeddyBear, IceCream, Mussel, Towel, Flamingo, HotDog,
    Ski, GiftBox, Sled, Ramen, LegoR, Pokemon, Croissant, Helmet,
};
// clang-format on

class CustomerVisualing final : public Component {
public:
    // Body i goes with head i.
    struct StageSkins {
        std::vector<Ref<Node>> maleBodies, femaleBodies, maleHeads, femaleHeads;
    };

    struct CustomerAccessory {
        Ref<Node> Accessory;
        bool IsCarry = false;  // held in both arms
    };
    using CustomerAccessoryDictionary = std::map<CustomerAccessoryTypes, CustomerAccessory>;

    static constexpr AnimatorId kIsWalking = "isWalking", kIsFemale = "isFemale", kIdleBlend = "IdleBlend",
                                kIsCarry = "isCarry", kSitting = "sitting", kPopcorn = "popcorn",
                                kRollerCoaster = "rollerCoaster", kAquaPark = "aquaPark", kIsRiding = "isRiding";
    static constexpr int kAnyIdlePose = -1;

    Ref<Animator> aiAnimator;
    StageSkins stageSkin;
    CustomerAccessoryDictionary CustomerAccessories;

    bool isFemale = false;
    // The layer of the floor it is on.
    int lastselectedlayer = kGroundFloorLayer;

    // ---- Clothes

    void SetCustomerSkin();
    // Other clothes under the same head.
    void RandomizeSkin();
    // Whether a body is showing.
    bool HasAnyLocAndHiererchyActive() const;

    // Takes effect on the look last chosen, or on the next one if that already has its layer.
    void UpdateLayer(int floorLayer);
    // Moves whatever is worn now, and leaves `lastselectedlayer` alone.
    void UpdateLayerByChild(int floorLayer);
    int GetFloorLayer() const { return kGroundFloorLayer; }

    // ---- Accessories. A type the customer does not have gives none and changes nothing.

    Ref<Node> GetAccessory(CustomerAccessoryTypes type) const;
    // Hiding any accessory ends the carrying pose.
    Ref<Node> SetEnableAccessory(CustomerAccessoryTypes type, bool activation);
    void DisableAllAccessories();

    // ---- Poses

    // Any other index is the plain pose.
    void SelectIdleAnimation(int targetIndex = kAnyIdlePose);
    void SetWalking(bool walking) { aiAnimator->SetBool(kIsWalking, walking); }
    void RollerCoaster() { aiAnimator->SetBool(kRollerCoaster, true); }
    void AquaPark() { aiAnimator->SetBool(kAquaPark, true); }
    void GoKart() { aiAnimator->SetBool(kIsRiding, true); }
    void AnimationTrigger(AnimatorId trigger) { aiAnimator->SetTrigger(trigger); }
    void ResetCustomerVisualing();
    void TurnBackwards(float turnTime);

    // Hops onto the point and takes its rotation; `anim` adds the seated pose.
    Routine Sit(Ref<Node> point, bool setParent, bool anim);
    Routine Popcorn(Ref<Node> sitPoint);
    // Only the pose: parent and position are the caller's.
    void StandUp();

    void OnValidate() override;

private:
    const std::vector<Ref<Node>>& Bodies() const { return isFemale ? stageSkin.femaleBodies : stageSkin.maleBodies; }
    const std::vector<Ref<Node>>& Heads() const { return isFemale ? stageSkin.femaleHeads : stageSkin.maleHeads; }
    std::vector<Ref<Node>> AllBodies() const;
    std::vector<Ref<Node>> AllSkins() const;
    Ref<Node> Wear(Ref<Node> skin) const;
    Routine ApplyLayerOnceDressed(int floorLayer);

    // The latest look, until UpdateLayer has seen it.
    Ref<Node> lastselectedHead_, lastselectedBody_;
};

}  // namespace mall
