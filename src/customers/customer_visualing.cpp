/*
 * Controls how a customer looks: its body and head, the layer they are drawn on, its accessories
 * and its animator poses. Dressing and layering may come in either order. Wear uses the last layer
 * set, while UpdateLayer waits for a body and head to be chosen. Animator bools hold the poses and
 * stay set until a method here or another component clears them.
 */
#include "customers/customer_visualing.h"

#include <algorithm>

#include "core/helpers/enumerable_extensions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

constexpr int kIdlePoseCount = 4;
constexpr float kSitSeconds = 0.35f;
constexpr float kSitHopHeight = 1;

std::vector<Ref<Node>> Joined(std::initializer_list<std::vector<Ref<Node>>> lists) {
    std::vector<Ref<Node>> all;
    for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

void Hide(const std::vector<Ref<Node>>& skins) {
    for (const auto& skin : skins) skin->SetActive(false);
}

}  // namespace

void CustomerVisualing::OnValidate() {
    const auto arePaired = [](const auto& bodies, const auto& heads) {
        // The sizes must match because SetCustomerSkin uses one index for both lists.
        return !bodies.empty() && bodies.size() == heads.size();
    };
    Require(aiAnimator, "a customer needs an animator");
    Require(arePaired(stageSkin.maleBodies, stageSkin.maleHeads) &&
                arePaired(stageSkin.femaleBodies, stageSkin.femaleHeads),
            "a customer needs bodies of both genders, and a head for each");
}

std::vector<Ref<Node>> CustomerVisualing::AllBodies() const {
    return Joined({stageSkin.femaleBodies, stageSkin.maleBodies});
}

std::vector<Ref<Node>> CustomerVisualing::AllSkins() const {
    return Joined({AllBodies(), stageSkin.femaleHeads, stageSkin.maleHeads});
}

// Hides every skin first, since the customer may still wear an earlier look. One index picks both
// body and head, so the pair belongs together.
void CustomerVisualing::SetCustomerSkin() {
    Hide(AllSkins());
    isFemale = Random::Range(0, 2) == 1;
    const int look = Random::Range(0, static_cast<int>(Bodies().size()));
    lastselectedBody_ = Wear(Bodies()[look]);
    lastselectedHead_ = Wear(Heads()[look]);
    aiAnimator->SetBool(kIsFemale, isFemale);
}

// Changes only the body and leaves the heads as they are. With the head reference cleared, a
// waiting layer change holds on until SetCustomerSkin runs.
void CustomerVisualing::RandomizeSkin() {
    Hide(AllBodies());
    lastselectedBody_ = Wear(EnumerableExtensions::RandomItem(Bodies()));
    lastselectedHead_ = nullptr;
}

Ref<Node> CustomerVisualing::Wear(Ref<Node> skin) const {
    skin->layer = lastselectedlayer;
    skin->SetActive(true);
    return skin;
}

bool CustomerVisualing::HasAnyLocAndHiererchyActive() const {
    return std::ranges::any_of(AllBodies(), [](Ref<Node> body) { return body->IsActiveInHierarchy(); });
}

void CustomerVisualing::UpdateLayer(int floorLayer) {
    // Set at once, so that a skin worn or an accessory enabled before the routine finishes already
    // gets the new layer.
    lastselectedlayer = floorLayer;
    StartRoutine(ApplyLayerOnceDressed(floorLayer));
}

Routine CustomerVisualing::ApplyLayerOnceDressed(int floorLayer) {
    co_await WaitUntil([this] { return lastselectedHead_ && lastselectedBody_; });
    lastselectedHead_->layer = lastselectedBody_->layer = floorLayer;
    // Each choice of skin serves one layer change. After this, another UpdateLayer waits for the
    // next dressing, whereas UpdateLayerByChild reaches what is already worn.
    lastselectedHead_ = lastselectedBody_ = nullptr;
}

void CustomerVisualing::UpdateLayerByChild(int floorLayer) {
    for (const auto& skin : AllSkins()) {
        // Tests the skin's own flag, so worn skins are found even while a parent is inactive.
        if (!skin->IsActiveSelf()) continue;
        skin->layer = floorLayer;
        Log::Info("UpdateLayerByChild:{}", floorLayer);
    }
}

Ref<Node> CustomerVisualing::GetAccessory(CustomerAccessoryTypes type) const {
    const auto found = CustomerAccessories.find(type);
    return found == CustomerAccessories.end() ? nullptr : found->second.Accessory;
}

Ref<Node> CustomerVisualing::SetEnableAccessory(CustomerAccessoryTypes type, bool activation) {
    const Ref<Node> accessory = GetAccessory(type);
    if (!accessory) return nullptr;
    accessory->SetLayerRecursively(lastselectedlayer);
    accessory->SetActive(activation);
    // Enabling a hat keeps the carrying pose of a customer who already carries something, and
    // enabling a carried item starts it. Disabling any accessory ends the pose. The lookup cannot
    // fail, as GetAccessory has just found the entry.
    const bool carries = aiAnimator->GetBool(kIsCarry) || CustomerAccessories.at(type).IsCarry;
    aiAnimator->SetBool(kIsCarry, activation && carries);
    return accessory;
}

void CustomerVisualing::DisableAllAccessories() {
    for (const auto& [type, accessory] : CustomerAccessories) accessory.Accessory->SetActive(false);
    aiAnimator->SetBool(kIsCarry, false);
}

// The request for any pose draws from 1 to 4, and every other target gives the blend value 0.
void CustomerVisualing::SelectIdleAnimation(int targetIndex) {
    const int pose = targetIndex == kAnyIdlePose ? Random::Range(1, kIdlePoseCount + 1) : 0;
    aiAnimator->SetFloat(kIdleBlend, static_cast<float>(pose));
}

// Leaves the sitting and popcorn poses alone, which StandUp clears.
void CustomerVisualing::ResetCustomerVisualing() {
    for (const AnimatorId pose : {kIsCarry, kRollerCoaster, kAquaPark, kIsRiding}) aiAnimator->SetBool(pose, false);
}

// The turn is relative to the present angle, so a second call after the first has finished faces
// the customer forward again.
void CustomerVisualing::TurnBackwards(float turnTime) {
    Tweens::LocalRotate(node(), node().LocalEulerAngles() + Vec3{0, 180, 0}, turnTime);
}

Routine CustomerVisualing::Sit(Ref<Node> point, bool setParent, bool anim) {
    if (setParent) node().SetParent(point);
    if (anim) aiAnimator->SetBool(kSitting, true);
    Tweens::Rotate(node(), point->Rotation(), kSitSeconds);
    // Brings the model back to the centre of its node, so that it ends up exactly on the seat.
    Tweens::LocalMove(aiAnimator->node(), Vec3{}, kSitSeconds);
    const Tween hop = Tweens::Jump(node(), point->Position(), kSitHopHeight, 1, kSitSeconds);
    // Kills the hop however the routine ends, so one that is cut short does not go on pulling the
    // customer to the seat.
    const Finally endHop([hop] { hop.Kill(); });
    co_await hop;
}

Routine CustomerVisualing::Popcorn(Ref<Node> sitPoint) {
    aiAnimator->SetBool(kPopcorn, true);
    co_await Sit(sitPoint, false, true);
}

// Clears both poses, as Popcorn sets its own on top of the sitting one.
void CustomerVisualing::StandUp() {
    aiAnimator->SetBool(kSitting, false);
    aiAnimator->SetBool(kPopcorn, false);
}

}  // namespace mall
