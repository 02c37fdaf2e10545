// Small changes to nodes, their poses and their rectangles.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace mall {

class RectTransform;

struct TransformExtensions {
    // One hop, a unit high, in half a second: how goods change hands.
    static Tween DOEasyJump(Ref<Node> node, Vec3 position);

    // ---- One component of a pose

    static void SetWorldPos(Node& node, Axis axis, float value);
    static void SetLocPos(Node& node, Axis axis, float value);
    static void IncreaseLocPos(Node& node, Axis axis, float value);
    static void SetLocRot(Node& node, Axis axis, float degrees);
    static void SetLocScale(Node& node, Axis axis, float value);
    // X or Y.
    static void SetSizeDelta(RectTransform& rect, Axis axis, float value);
    static void SetAnchoredPos(RectTransform& rect, Axis axis, float value);

    // ---- Whole poses

    // Undoes the mirroring that the node has, or inherits, on each axis. An empty Ref is ignored.
    static void MakeLossyScalePositive(Ref<Node> node);
    // Right on its parent, unturned and unscaled.
    static void SetUniformLocal(Node& node);
    // The same place, turn and overall size in the world, whatever their parents.
    static void CopyComponentInto(const Node& source, Node& destination);
    // The source's local position and scale, with its world rotation as the local one.
    static void CopyComponentIntoLocally(const Node& source, Node& destination);
    static void CopyTransformValuesLocally(Node& node, const Node& source);

    // How far along the line from a to b the point lies; not clamped.
    static float InverseLerp(Vec3 a, Vec3 b, Vec3 value);
    static std::vector<Vec3> ToVector3Array(const std::vector<Ref<Node>>& nodes);

    // ---- Children and variants

    static Ref<Node> GetChildWithName(const Node& parent, std::string_view name);
    // Leaves exactly one of them active.
    static void ActivateRandom(const std::vector<Ref<Node>>& nodes);
    static void ActivateRandomChild(const Node& parent) { ActivateRandom(parent.Children()); }
};

struct QuaternionExtensions {
    // Whether the angle about the axis, wrapped into 0..360, is at most 180.
    static bool IsEulerPositive(Vec3 degrees, Axis axis);
    static bool IsEulerPositive(Quat rotation, Axis axis) { return IsEulerPositive(ToEuler(rotation), axis); }

    static Tween DOIdentityLocal(Ref<Node> node, float duration) { return Tweens::LocalRotate(node, Quat{}, duration); }
};

struct LayerSetter {
    static void SetLayer(Node& node, int newLayer, bool setRecursively);
};

// Those that are gone are passed over.
void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active);

}  // namespace mall
