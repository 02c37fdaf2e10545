// A person: six rigid parts on joints, an animator, and points to hang things on.
//
//     auto& person = models::Customer(node.AddChild("Model"));
//     visualing.aiAnimator = person.animator;
//     tray.SetParent(person.carryPoint);
//
// The origin is between the feet and the face looks along +Z. In a seated or lying pose the origin is on the seat.
#pragma once

#include <array>
#include <vector>

#include "content/models/people/looks.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"

namespace mall::models {

inline constexpr float kPersonHeight = 1.7f;

class Costume;

class Person : public Component {
public:
    struct Accessory {
        Ref<Node> node;  // starts inactive
        bool needsCarryPose = false;
    };

    Ref<Animator> animator;

    Ref<Node> leftHand, rightHand;
    Ref<Node> carryPoint;  // where a tray or a stack rests; it stays steady while the body bobs
    Ref<Node> headTop;
    Ref<Node> back;

    // Costume nodes: activating one dresses the figure, and its layer becomes that of the parts it dresses.
    // A customer starts with none active, and has these four lists, where body i goes with head i, yet any body takes
    // any head's skin colour.
    std::vector<Ref<Node>> maleBodies, maleHeads, femaleBodies, femaleHeads;
    // The player has one node for each of PlayerSkins(), in that order and named by its id.
    std::vector<Ref<Node>> skins;

    // A customer's, in the order of the Prop enumeration.
    std::vector<Accessory> accessories;

private:
    friend class Costume;
    friend Person& Figure(Node& node, AnimatorGraphPtr graph);

    void Dress();
    void MatchLayers();

    Ref<Costume> wornHead_, wornBody_;
    Ref<MeshRenderer> head_, torso_;
    std::array<Ref<MeshRenderer>, 2> arms_, legs_;
};

// Each builds on the node it is given, which becomes the animator's. people_graphs.h lists what each can do.
Person& Customer(Node& node);
Person& Staff(Node& node, Color uniform, int variant = 0);
// Wears the first skin. Give another graph for the figure that rides a vehicle.
Person& Player(Node& node, AnimatorGraphPtr graph = {});
// One fixed look: a preview, a mannequin, a bystander.
Person& Extra(Node& node, const PersonLook& look, AnimatorGraphPtr graph);
// Only the joints and points, with nothing to wear.
Person& Figure(Node& node, AnimatorGraphPtr graph);

}  // namespace mall::models
