/*
 * Reads and rewrites the poses, rectangles, layers and active flags of nodes. The one-axis setters
 * share a pattern: read the whole vector, replace one component through With, and write it all
 * back, so the other axes keep the values just read. The pose copiers differ in the space they
 * work in, world or local. SetAllActive, which components elsewhere use too, skips empty
 * references, while ActivateRandom and ToVector3Array need live ones.
 */
#include "core/helpers/transform_extensions.h"

#include "engine/random.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

namespace {

float Along(Vec3 vector, Axis axis) { return vector[static_cast<int>(axis)]; }

// Takes the vector by value, so the caller's copy is untouched; the axis's number is the
// component's index.
Vec3 With(Vec3 vector, Axis axis, float value) {
    vector[static_cast<int>(axis)] = value;
    return vector;
}

}  // namespace

Tween TransformExtensions::DOEasyJump(Ref<Node> node, Vec3 position) {
    constexpr float kHeight = 1;
    constexpr float kSeconds = 0.5f;
    return Tweens::Jump(node, position, kHeight, 1, kSeconds);
}

void TransformExtensions::SetWorldPos(Node& node, Axis axis, float value) {
    node.SetPosition(With(node.Position(), axis, value));
}

void TransformExtensions::SetLocPos(Node& node, Axis axis, float value) {
    node.SetLocalPosition(With(node.LocalPosition(), axis, value));
}

void TransformExtensions::IncreaseLocPos(Node& node, Axis axis, float value) {
    SetLocPos(node, axis, Along(node.LocalPosition(), axis) + value);
}

void TransformExtensions::SetLocRot(Node& node, Axis axis, float degrees) {
    node.SetLocalEulerAngles(With(node.LocalEulerAngles(), axis, degrees));
}

void TransformExtensions::SetLocScale(Node& node, Axis axis, float value) {
    node.SetLocalScale(With(node.LocalScale(), axis, value));
}

void TransformExtensions::SetSizeDelta(RectTransform& rect, Axis axis, float value) {
    // The zero pads the two-component size to the three that With expects.
    rect.SetSizeDelta(With({rect.SizeDelta(), 0}, axis, value));
}

void TransformExtensions::SetAnchoredPos(RectTransform& rect, Axis axis, float value) {
    rect.SetAnchoredPosition(With({rect.AnchoredPosition(), 0}, axis, value));
}

void TransformExtensions::MakeLossyScalePositive(Ref<Node> node) {
    if (!node) return;
    const Vec3 scale = node->LocalScale();
    // mix picks per axis: the negated local scale where the world scale is below zero, else the
    // scale as it is. A local X of 1 under a parent scaled -1 becomes -1, which makes the world
    // scale 1. A zero scale is left alone.
    node->SetLocalScale(glm::mix(scale, -scale, glm::lessThan(node->WorldScale(), Vec3(0))));
}

void TransformExtensions::SetUniformLocal(Node& node) {
    node.SetLocalScale(1).SetLocalPosition({}).SetLocalRotation({});
}

void TransformExtensions::CopyComponentInto(const Node& source, Node& destination) {
    // Rotation and local scale go in first so that the resulting world scale can be measured under
    // the destination's own parent.
    destination.SetRotation(source.Rotation()).SetLocalScale(source.LocalScale());
    // Corrects by the ratio of the two world lengths. A source of local and world scale 2, copied
    // under a parent scaled 4, first measures 8; the ratio 1/4 gives local 0.5, so 2 in the world.
    // A measured size of zero skips the division and leaves the source's local scale.
    if (const float size = Length(destination.WorldScale()); size > 0) {
        destination.SetLocalScale(source.LocalScale() * (Length(source.WorldScale()) / size));
    }
    destination.SetPosition(source.Position());
}

void TransformExtensions::CopyComponentIntoLocally(const Node& source, Node& destination) {
    CopyTransformValuesLocally(destination, source);
    // Must follow the copy above, which would otherwise overwrite this rotation with the local
    // one.
    destination.SetLocalRotation(source.Rotation());
}

// Takes the destination first, the reverse of the two copiers above.
void TransformExtensions::CopyTransformValuesLocally(Node& node, const Node& source) {
    node.SetLocalPosition(source.LocalPosition())
        .SetLocalRotation(source.LocalRotation())
        .SetLocalScale(source.LocalScale());
}

float TransformExtensions::InverseLerp(Vec3 a, Vec3 b, Vec3 value) {
    // Projects the point onto the line, so a sideways offset does not count: from (0, 0, 0) to (4,
    // 0, 0), the point (6, 5, 0) gives 24 / 16 = 1.5. Equal ends give 0 instead of dividing by
    // zero.
    return a == b ? 0 : glm::dot(value - a, b - a) / LengthSquared(b - a);
}

std::vector<Vec3> TransformExtensions::ToVector3Array(const std::vector<Ref<Node>>& nodes) {
    std::vector<Vec3> positions;
    for (const Ref<Node> node : nodes) positions.push_back(node->Position());
    return positions;
}

Ref<Node> TransformExtensions::GetChildWithName(const Node& parent, std::string_view name) {
    // The first match in child order wins; without one the result is an empty Ref.
    for (const Ref<Node> child : parent.Children()) {
        if (child->name == name) return child;
    }
    return {};
}

void TransformExtensions::ActivateRandom(const std::vector<Ref<Node>>& nodes) {
    const int count = static_cast<int>(nodes.size());
    const int chosen = Random::Range(0, count);
    // Switches the others off in the same pass, so it doesn't matter which was active before. An
    // empty list changes nothing.
    for (int index = 0; index < count; ++index) nodes[index]->SetActive(index == chosen);
}

// Zero and 180 count as positive; -90 wraps to 270 and does not.
bool QuaternionExtensions::IsEulerPositive(Vec3 degrees, Axis axis) { return Repeat(Along(degrees, axis), 360) <= 180; }

void LayerSetter::SetLayer(Node& node, int newLayer, bool setRecursively) {
    node.layer = newLayer;
    if (setRecursively) node.SetLayerRecursively(newLayer);
}

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node> node : nodes) {
        if (node) node->SetActive(active);
    }
}

}  // namespace mall
