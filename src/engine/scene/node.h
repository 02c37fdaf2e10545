// An object of the scene: a name, a place in the hierarchy, a pose and its components.
//
// The scene owns every node. Building returns plain references, for wiring on the spot; whatever is kept is a Ref.
// Activation, re-parenting and destruction run their callbacks within the call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene/component.h"

namespace mall {

// Builds one thing whole on the node it is given. It is kept, and run again for every copy of that node, so it
// captures by value.
using Prefab = std::function<void(Node&)>;

enum class Search { ActiveOnly, IncludeInactive };
enum class Keep { WorldPose, LocalPose };

class Node final : public Object {
public:
    std::string name;
    // 0..31, for cameras and physics. A new child takes its parent's.
    int layer = 0;

    ~Node() override;

    // ---- Building

    Node& AddChild(std::string childName, Vec3 localPosition = {});
    // No callback runs until the prefab has returned and been validated.
    Node& AddChild(std::string childName, Prefab prefab) {
        return AddChild(std::move(childName), {}, std::move(prefab));
    }
    Node& AddChild(std::string childName, Vec3 localPosition, Prefab prefab);

    // Inside a prefab or a scene function the component sleeps until the building is done. Anywhere else it is
    // validated and woken at once.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), Component::TicksOf<T>());
        return added;
    }

    // Runs this node's prefab again, under the parent or at the top of the scene. The copy has the same name, layer,
    // local pose and active flag; nothing else that happened to the original is carried over.
    Node& Clone(Ref<Node> parent = {}) const;

    // ---- Components. T may be a base class or an interface.

    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> matches;
        AppendComponents(matches);
        return matches;
    }

    // This node first, then upwards, active or not.
    template <class T>
    Ref<T> GetInParent() const {
        const Ref<T> own = Get<T>();
        return own || !parent_ ? own : parent_->GetInParent<T>();
    }

    // This node first, then depth first. ActiveOnly passes over children that are switched off.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const {
        Ref<T> match;
        Walk(search, [&](const Node& node) { return !(match = node.Get<T>()); });
        return match;
    }

    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<Ref<T>> matches;
        Walk(search, [&](const Node& node) {
            node.AppendComponents(matches);
            return true;
        });
        return matches;
    }

    // ---- Hierarchy

    // None at the top of the scene.
    Ref<Node> Parent() const;
    // The node becomes the last child; with no parent it goes to the top of the scene.
    void SetParent(Ref<Node> parent, Keep keep = Keep::WorldPose);
    // True for the node itself too.
    bool IsInside(const Node& ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range.
    Node& Child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    // A copy, so the hierarchy may change while it is walked.
    std::vector<Ref<Node>> Children() const;
    // A child by name, or a path of them: "Body/Head".
    Ref<Node> Find(std::string_view path) const;
    // The first node of that name anywhere below, active or not.
    Ref<Node> FindDescendant(std::string_view descendantName) const;

    int SiblingIndex() const;
    // Clamped to the siblings there are.
    void SetSiblingIndex(int index);

    // "Mall/Burgers/Counter"
    std::string Path() const;

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    void SetLayerRecursively(int newLayer);

    // ---- Pose, relative to the parent

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    Vec3 LocalScale() const { return localScale_; }

    Node& SetLocalPosition(Vec3 position);
    Node& SetLocalRotation(Quat rotation);
    Node& SetLocalEulerAngles(Vec3 degrees) { return SetLocalRotation(Euler(degrees)); }
    Node& SetLocalScale(Vec3 scale);
    Node& SetLocalScale(float scale) { return SetLocalScale(Vec3(scale)); }

    // ---- Pose in the world

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const { return World().rotation; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    // The scales multiplied together, which is exact unless a rotated node is also stretched.
    Vec3 WorldScale() const { return World().scale; }
    const Mat4& WorldMatrix() const { return World().matrix; }
    // Changes whenever the world pose may have: a cheap test for whoever caches something made from it.
    std::uint32_t PoseVersion() const { return World().version; }

    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 Forward() const;

    Node& SetPosition(Vec3 position);
    Node& SetRotation(Quat rotation);
    Node& SetEulerAngles(Vec3 degrees) { return SetRotation(Euler(degrees)); }
    // About its own axes.
    void Rotate(Vec3 degrees);
    void LookAt(Vec3 point, Vec3 up = kUp);

    Vec3 TransformPoint(Vec3 localPoint) const;
    // Under a scale of zero there is no answer, and the point is taken as unscaled.
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;

private:
    friend class Lifecycle;
    friend class Scene;

    struct WorldPose {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale;
        std::uint32_t version = 0;
    };

    explicit Node(std::string nodeName) : name(std::move(nodeName)) {}

    const WorldPose& World() const {
        if (poseIsStale_) UpdateWorldPose();
        return world_;
    }
    void UpdateWorldPose() const;
    void MarkPoseStale();

    void Attach(std::unique_ptr<Component> component, std::uint8_t ticks);
    Node& Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();

    // Depth first, for as long as the visitor answers true.
    bool Walk(Search search, const std::function<bool(Node&)>& visit) const;

    template <class T>
    void AppendComponents(std::vector<Ref<T>>& matches) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        }
    }

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const Prefab> prefab_;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1};
    mutable WorldPose world_;
    mutable bool poseIsStale_ = true;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool closing_ = false;      // Destroy has begun here, which keeps it inactive
    bool isSceneRoot_ = false;  // part of the engine's frame around the scene, not anyone's Parent()
};

// Disables the node and all below it, ends their coroutines, calls OnDestroy and kills their Refs, all within the
// call. The memory lasts until the end of the frame. A dead or empty Ref is ignored.
void Destroy(Ref<Node> node);
// The same after a delay of game time.
void Destroy(Ref<Node> node, float delay);

}  // namespace mall
