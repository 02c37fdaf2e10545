#include "engine/animation/ik.h"

#include "engine/scene/node.h"

namespace mall {
namespace {

// Turns the joint by a share of the shortest arc from one world direction to another.
void Aim(Node& joint, Vec3 from, Vec3 to, float weight) {
    from = Normalized(from);
    to = Normalized(to);
    if (from == Vec3() || to == Vec3()) return;
    joint.SetRotation(Slerp(Quat(), Quat(from, to), weight) * joint.Rotation());
}

}  // namespace

void IkRig::Solve() const {
    for (const Limb& limb : limbs) {
        if (!limb.root || !limb.tip) continue;
        if (limb.positionWeight > 0) {
            const Vec3 pivot = limb.root->Position();
            Aim(*limb.root, limb.tip->Position() - pivot, limb.position - pivot, limb.positionWeight);
        }
        if (limb.rotationWeight > 0)
            limb.tip->SetRotation(Slerp(limb.tip->Rotation(), limb.rotation, limb.rotationWeight));
    }
    if (head && lookAtWeight > 0) Aim(*head, head->Forward(), lookAtPosition - head->Position(), lookAtWeight);
}

}  // namespace mall
