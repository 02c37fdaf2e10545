/*
 * Builds and rearranges the tree of nodes and works out their poses. Each parent owns its
 * children, so moving a node means detaching the owning pointer and adopting it elsewhere. Changes
 * to activity, components and lifetime are passed to Lifecycle, which runs the callbacks. Setters
 * store a local pose and mark the subtree stale; the world pose is computed from the parents when
 * it is next read.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/routines/scheduler.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/time.h"

namespace mall {

namespace {

// Axes scaled to nothing are left as they are.
Vec3 Unscaled(Vec3 vector, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        if (scale[axis] != 0) vector[axis] /= scale[axis];
    }
    return vector;
}

}  // namespace

Node::~Node() = default;

// ---- Building

Node& Node::AddChild(std::string childName, Vec3 localPosition) {
    // The constructor is private, which rules out std::make_unique.
    Node& child = Adopt(std::unique_ptr<Node>(new Node(std::move(childName))));
    child.layer = layer;
    child.localPosition_ = localPosition;
    // Set directly, without Lifecycle: a new node has no components to call.
    child.activeInHierarchy_ = activeInHierarchy_;
    return child;
}

Node& Node::AddChild(std::string childName, Vec3 localPosition, Prefab prefab) {
    SceneBuild building;
    Node& child = AddChild(std::move(childName), localPosition);
    child.prefab_ = std::make_shared<const Prefab>(std::move(prefab));
    (*child.prefab_)(child);
    building.Finish();
    return child;
}

Node& Node::Clone(Ref<Node> parent) const {
    if (!prefab_) throw WiringError(Path() + ": only a node built from a prefab can be copied");

    SceneBuild building;
    Node& copy = (parent ? *parent : Scene::Root()).AddChild(name, localPosition_);
    // Set before the prefab runs, because children it adds take their layer from the copy. The
    // prefab may change these values itself, so they are set again afterwards.
    copy.layer = layer;
    copy.prefab_ = prefab_;
    (*prefab_)(copy);
    copy.name = name;
    copy.layer = layer;
    copy.SetLocalPosition(localPosition_).SetLocalRotation(localRotation_).SetLocalScale(localScale_);
    // Still inside the build, so nothing has been created yet. A copy that is switched off gets
    // its OnCreate only when it is first activated.
    copy.SetActive(activeSelf_);
    building.Finish();
    return copy;
}

void Node::Attach(std::unique_ptr<Component> component, std::uint8_t ticks) {
    SceneBuild building;
    component->node_ = this;
    component->wantedTicks_ = ticks;
    // The node must own the component, and node_ and wantedTicks_ must be set, before Finish,
    // which may wake it right here.
    Lifecycle::Welcome(*components_.emplace_back(std::move(component)));
    building.Finish();
}

// ---- Hierarchy

Node& Node::Adopt(std::unique_ptr<Node> child) {
    // Activity is left to the caller: AddChild copies the flag, and SetParent refreshes it.
    child->parent_ = this;
    child->MarkPoseStale();
    return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
    const auto place = parent_->children_.begin() + SiblingIndex();
    // The caller must hold on to the result, or the node is freed with all below it.
    std::unique_ptr<Node> self = std::move(*place);
    parent_->children_.erase(place);
    parent_ = nullptr;
    return self;
}

Ref<Node> Node::Parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

void Node::SetParent(Ref<Node> parent, Keep keep) {
    if (closing_ || IsBeingDestroyed()) return;
    Node& newParent = parent ? *parent : Scene::Root();
    if (newParent.IsInside(*this)) throw std::invalid_argument(Path() + " cannot be moved into itself");

    // A copy, not a reference, since the cached pose is computed anew under the new parent.
    const WorldPose pose = World();
    const bool moves = &newParent != parent_;
    newParent.Adopt(Detach());
    if (moves && keep == Keep::WorldPose) {
        SetPosition(pose.matrix[3]).SetRotation(pose.rotation);
        // A world scale of 6 under a parent of 2 gives a local scale of 3.
        SetLocalScale(Unscaled(pose.scale, newParent.WorldScale()));
    }
    // Comes last, so callbacks see the new parent and the final pose.
    Lifecycle::RefreshActivity(*this);
}

bool Node::IsInside(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsInside(ancestor));
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(*child);
    return children;
}

Ref<Node> Node::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // For "Body/Head" the slash is at 4: "Body" is looked up here and "Head" below it. Only the
    // first child of a name is tried, even if a later namesake has the rest of the path.
    const auto child = std::ranges::find(children_, path.substr(0, slash), &Node::name);
    if (child == children_.end()) return {};
    return slash == std::string_view::npos ? child->get() : (*child)->Find(path.substr(slash + 1));
}

Ref<Node> Node::FindDescendant(std::string_view descendantName) const {
    Ref<Node> match;
    Walk(Search::IncludeInactive, [&](Node& node) {
        if (&node != this && !node.isSceneRoot_ && node.name == descendantName) match = node;
        return !match;
    });
    return match;
}

bool Node::Walk(Search search, const std::function<bool(Node&)>& visit) const {
    if (!visit(const_cast<Node&>(*this))) return false;
    return std::ranges::all_of(children_, [&](const auto& child) {
        // A child that is passed over counts as true, so its siblings are still visited, while a
        // false from the visitor ends the whole walk. The visitor must not add or remove children,
        // as this loop runs over the live list.
        return (search == Search::ActiveOnly && !child->activeSelf_) || child->Walk(search, visit);
    });
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    Node& parent = *parent_;
    std::unique_ptr<Node> self = Detach();
    parent_ = &parent;
    // The count is taken without the node itself: among four siblings, an index of 9 becomes 3,
    // the last place.
    parent.children_.insert(parent.children_.begin() + std::clamp(index, 0, parent.ChildCount()), std::move(self));
}

std::string Node::Path() const { return Parent() ? parent_->Path() + "/" + name : name; }

void Node::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) == active) return;
    Lifecycle::RefreshActivity(*this);
}

void Node::SetLayerRecursively(int newLayer) {
    layer = newLayer;
    for (const auto& child : children_) child->SetLayerRecursively(newLayer);
}

// ---- Pose

// A stale node has only stale nodes below it, so moving something twice costs one walk.
void Node::MarkPoseStale() {
    // This holds because UpdateWorldPose reads the parent's world pose first, so a node is never
    // fresh under a stale parent.
    if (std::exchange(poseIsStale_, true)) return;
    for (const auto& child : children_) child->MarkPoseStale();
}

void Node::UpdateWorldPose() const {
    const glm::mat3 axes = glm::mat3_cast(localRotation_);
    const Mat4 local(Vec4(axes[0] * localScale_.x, 0), Vec4(axes[1] * localScale_.y, 0),
                     Vec4(axes[2] * localScale_.z, 0), Vec4(localPosition_, 1));
    // Counts recomputations, not setter calls: three moves before the next read raise it by one.
    const std::uint32_t version = world_.version + 1;
    if (parent_) {
        const WorldPose& above = parent_->World();
        world_ = {above.matrix * local, above.rotation * localRotation_, above.scale * localScale_, version};
    } else {
        world_ = {local, localRotation_, localScale_, version};
    }
    poseIsStale_ = false;
}

Node& Node::SetLocalPosition(Vec3 position) {
    if (std::exchange(localPosition_, position) != position) MarkPoseStale();
    return *this;
}

Node& Node::SetLocalRotation(Quat rotation) {
    if (std::exchange(localRotation_, rotation) != rotation) MarkPoseStale();
    return *this;
}

Node& Node::SetLocalScale(Vec3 scale) {
    if (std::exchange(localScale_, scale) != scale) MarkPoseStale();
    return *this;
}

Vec3 Node::Right() const { return Rotation() * kRight; }
Vec3 Node::Up() const { return Rotation() * kUp; }
Vec3 Node::Forward() const { return Rotation() * kForward; }

Node& Node::SetPosition(Vec3 position) {
    return SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Node& Node::SetRotation(Quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left. The
    // conjugate is that inverse only at length one, hence the normalizing.
    return SetLocalRotation(glm::normalize(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation));
}

// Multiplying on the right turns about the node's own axes; on the left it would be the parent's.
void Node::Rotate(Vec3 degrees) { SetLocalRotation(glm::normalize(localRotation_ * Euler(degrees))); }

void Node::LookAt(Vec3 point, Vec3 up) {
    const Vec3 direction = Normalized(point - Position());
    if (direction != Vec3{}) SetRotation(LookRotation(direction, up));
}

Vec3 Node::TransformPoint(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }

Vec3 Node::InverseTransformPoint(Vec3 worldPoint) const {
    // The climb ends below the scene roots, whose space is taken as world space, so they must keep
    // an identity pose.
    const Vec3 inParent = parent_ && !parent_->isSceneRoot_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    // Undoes position, rotation and scale in that order. With position 10, scale 2 and no
    // rotation, 14 becomes 4 and then 2.
    return Unscaled(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

// ---- Destroying

void Destroy(Ref<Node> node) {
    if (node) Lifecycle::Destroy(*node);
}

void Destroy(Ref<Node> node, float delay) {
    // Holds a Ref, so a node that has died by then is ignored.
    Scheduler::Schedule({.owner = node, .call = [node] { Destroy(node); }, .dueTime = Time::Now() + delay});
}

}  // namespace mall
