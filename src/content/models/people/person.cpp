/*
 * Builds the joint tree of a person and dresses it. Figure makes the joints, the six part
 * renderers, the animator and the IK pairs; Customer, Player and Extra then add costume nodes to
 * it. A costume that becomes active enters itself in the person's head slot, body slot or both,
 * and Dress rebuilds the meshes from those two slots. So clothes are changed by switching nodes on
 * and off, never by setting a mesh from outside, which the next Dress would overwrite.
 */
#include "content/models/people/person.h"

#include <optional>
#include <string>

#include "content/models/people/body_parts.h"
#include "content/models/people/people_graphs.h"
#include "content/models/people/props.h"
#include "engine/graphics/mesh_renderer.h"

namespace mall::models {

// A face, an outfit or both, worn for as long as its node is active.
class Costume : public Component {
public:
    Costume(Ref<Person> wearer, std::optional<Face> ownFace, std::optional<Outfit> ownOutfit)
        : face(ownFace), outfit(ownOutfit), wearer_(wearer) {}

    const std::optional<Face> face;
    const std::optional<Outfit> outfit;

    // The costume enabled last takes the slot, even if another is still active.
    void OnEnable() override {
        if (face) wearer_->wornHead_ = this;
        if (outfit) wearer_->wornBody_ = this;
        wearer_->Dress();
    }

    void OnDisable() override {
        if (!wearer_) return;
        // Clears the slot just when this costume still holds it. If B is switched on before A is
        // switched off, the slot already holds B, and A's going must not undress the figure.
        if (wearer_->wornHead_ == this) wearer_->wornHead_ = nullptr;
        if (wearer_->wornBody_ == this) wearer_->wornBody_ = nullptr;
        wearer_->Dress();
    }

    void LateUpdate() override {
        // Passes on a layer that changes while the costume is worn. Starting from -1 makes the
        // first update count as a change unless the node's layer is itself -1.
        if (std::exchange(layer_, node().layer) != node().layer) wearer_->MatchLayers();
    }

private:
    Ref<Person> wearer_;
    int layer_ = -1;
};

namespace {

constexpr float kPlayerScale = 1.12f;
constexpr float kArmSplayDegrees = 14;
constexpr Color kHeadlessSkin = Color::Hex(0xFAC69E);

// A null mesh leaves the part bare; a part that no longer exists is skipped.
void Show(Ref<MeshRenderer> part, MeshPtr mesh) {
    if (part) part->mesh = std::move(mesh);
}

Node& AddCostume(Person& person, std::string name, std::optional<Face> face, std::optional<Outfit> outfit, bool worn) {
    Node& costume = person.node().AddChild(std::move(name));
    // Settled before the component goes on, so that a costume not worn at the start does not dress
    // the figure in passing.
    costume.SetActive(worn);
    costume.Add<Costume>(person, face, outfit);
    return costume;
}

void AddWardrobe(Person& person, const std::string& prefix, std::span<const PersonLook> looks,
                 std::vector<Ref<Node>>& bodies, std::vector<Ref<Node>>& heads) {
    for (const PersonLook& look : looks) {
        // Taken before either list grows, so that body and head share it: the third male look
        // gives m_body2 and m_head2.
        const std::string number = std::to_string(bodies.size());
        bodies.push_back(AddCostume(person, prefix + "body" + number, {}, look.outfit, false));
        heads.push_back(AddCostume(person, prefix + "head" + number, look.face, {}, false));
    }
}

Node& MountFor(const Person& person, Grip grip) {
    switch (grip) {
        // Head props are modelled from the neck, which is the origin of the Head joint, so they
        // hang on the parent of headTop and not on headTop itself.
        case Grip::Head: return *person.headTop->Parent();
        case Grip::OneHand: return *person.rightHand;
        case Grip::BothHands: return *person.carryPoint;
        case Grip::Back: return *person.back;
    }
    return person.node();
}

void AddAccessories(Person& person) {
    for (const PropModel& prop : PropModels()) {
        Node& accessory = MountFor(person, prop.grip).AddChild(prop.name);
        accessory.SetActive(false);
        accessory.Add<MeshRenderer>(prop.Mesh());
        // Pushed in PropModels() order, so a Prop's value is its index here: Glasses3D is 0 and
        // Helmet is 15.
        person.accessories.push_back({accessory, prop.grip == Grip::BothHands});
    }
}

}  // namespace

// Arms and legs need the outfit from one slot and the skin from the other, so a change of either
// redoes them all. A slot is filled only by a costume that has the matching face or outfit, which
// is why the optionals can be read without a test.
void Person::Dress() {
    const Color skin = wornHead_ ? wornHead_->face->skin : kHeadlessSkin;
    Show(head_, wornHead_ ? HeadMesh(*wornHead_->face) : nullptr);
    Show(torso_, wornBody_ ? TorsoMesh(*wornBody_->outfit) : nullptr);
    for (const auto& arm : arms_) Show(arm, wornBody_ ? ArmMesh(*wornBody_->outfit, skin) : nullptr);
    for (const auto& leg : legs_) Show(leg, wornBody_ ? LegMesh(*wornBody_->outfit, skin) : nullptr);
    MatchLayers();
}

// The head follows the head costume and the other five parts follow the body costume. Where a slot
// is empty, its parts keep the layer they had.
void Person::MatchLayers() {
    if (wornHead_ && head_) head_->node().layer = wornHead_->node().layer;
    for (const auto& part : {torso_, arms_[0], arms_[1], legs_[0], legs_[1]}) {
        if (wornBody_ && part) part->node().layer = wornBody_->node().layer;
    }
}

Person& Figure(Node& node, AnimatorGraphPtr graph) {
    auto& person = node.Add<Person>();
    Node& rig = node.AddChild("Rig");
    Node& hips = rig.AddChild("Hips", Vec3{0, kLegLength, 0});
    Node& torso = hips.AddChild("Torso");
    Node& head = torso.AddChild("Head", Vec3{0, kTorsoHeight, 0});
    person.torso_ = torso.Add<MeshRenderer>();
    person.head_ = head.Add<MeshRenderer>();
    // A child of the rig and not of the torso, so that bending or bobbing of the body does not
    // shake the load.
    person.carryPoint = rig.AddChild("CarryPoint", Vec3{0, 0.86f, 0.58f});
    person.headTop = head.AddChild("HeadTop", kHeadCentre + kUp * kHeadRadius);
    person.back = torso.AddChild("Back", Vec3{0, 0.3f, -0.22f});

    person.animator = node.Add<Animator>(std::move(graph));
    IkRig& ik = person.animator->ik;
    ik.head = head;
    // False is left and true is right, which also gives the index into arms_ and legs_. The sign
    // mirrors the offsets: the arms sit at x -0.27 and 0.27 and splay by -14 and 14 degrees, both
    // away from the body.
    for (const bool right : {false, true}) {
        const std::string side = right ? "Right" : "Left";
        const float outwards = right ? 1 : -1;
        Node& arm = torso.AddChild(side + "Arm", Vec3{0.27f * outwards, 0.39f, 0});
        Node& leg = hips.AddChild(side + "Leg", Vec3{0.12f * outwards, 0, 0});
        Node& hand = arm.AddChild(side + "Hand", Vec3{0, -kArmLength, 0});
        arm.SetLocalEulerAngles({0, 0, kArmSplayDegrees * outwards});
        person.arms_[right] = arm.Add<MeshRenderer>();
        person.legs_[right] = leg.Add<MeshRenderer>();
        (right ? person.rightHand : person.leftHand) = hand;
        ik[right ? IkGoal::RightHand : IkGoal::LeftHand] = {arm, hand};
        // The foot node has no mesh; it marks the end of the leg for IK, one leg length below the
        // hips and so at ground height.
        ik[right ? IkGoal::RightFoot : IkGoal::LeftFoot] = {leg, leg.AddChild(side + "Foot", Vec3{0, -kLegLength, 0})};
    }
    return person;
}

Person& Customer(Node& node) {
    Person& person = Figure(node, CustomerGraph());
    AddWardrobe(person, "m_", MaleCustomerLooks(), person.maleBodies, person.maleHeads);
    AddWardrobe(person, "f_", FemaleCustomerLooks(), person.femaleBodies, person.femaleHeads);
    AddAccessories(person);
    return person;
}

Person& Staff(Node& node, Color uniform, int variant) { return Extra(node, StaffLook(uniform, variant), StaffGraph()); }

Person& Player(Node& node, AnimatorGraphPtr graph) {
    Person& person = Figure(node, graph ? std::move(graph) : PlayerGraph());
    // Scales the rig by the name Figure gave it and leaves the caller's node at its own scale.
    node.Find("Rig")->SetLocalScale(kPlayerScale);
    for (const PlayerSkin& skin : PlayerSkins()) {
        // The list is empty just for the first skin, so that one alone starts out worn.
        person.skins.push_back(
            AddCostume(person, std::string(skin.id), skin.look.face, skin.look.outfit, person.skins.empty()));
    }
    return person;
}

Person& Extra(Node& node, const PersonLook& look, AnimatorGraphPtr graph) {
    Person& person = Figure(node, std::move(graph));
    AddCostume(person, "Costume", look.face, look.outfit, true);
    return person;
}

}  // namespace mall::models
