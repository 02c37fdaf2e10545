/*
 * Lends nodes out and takes them back by moving them between parents: a kind's holder for spares,
 * Taken for those in use. No list of spares is kept besides the holders' children. Get takes the
 * first child or builds a copy, and SendBack finds the holder from the node's name. A holder must
 * keep a child, since a kind without a prefab is copied from it.
 */
#include "core/pool.h"

#include <algorithm>
#include <optional>

#include "core/static_routines.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"

namespace mall {

namespace {

// The name must be the kind's exactly.
std::optional<PoolObjectType> TypeOf(const Node& object) {
    const auto type = ParseEnum<PoolObjectType>(object.name);
    // Spelled back and compared, so a text that parses to a kind without being its exact name is
    // refused.
    return type && IsEnumDefined(*type) && EnumName(*type) == object.name ? type : std::nullopt;
}

std::string NotPooledMessage(const std::string& name) { return name + " does not exist in SubPoolDictionary!"; }

bool CheckPositive(int number) {
    if (number <= 0) Log::Error("Number must be positive!");
    return number > 0;
}

}  // namespace

void Pool::OnCreate() {
    instance = this;
    // Templates come before copies: filling a kind without a template throws.
    CreatePool();
    FillPoolObjects();
}

void Pool::CreatePool() {
    for (const Ref<Node> child : node().Children()) {
        const auto isChild = [child](const auto& entry) { return entry.second.holder == child; };
        // AddTemplate may have run earlier, and its holders bear the names of kinds. Adopting one
        // would fail as a second template.
        if (child != Taken && std::ranges::none_of(subPools_, isChild)) AdoptTemplate(*child);
    }
    if (!Taken) Taken = node().AddChild("Taken*").SetPosition({});
}

void Pool::FillPoolObjects() {
    for (const auto& [type, count] : poolObjects) {
        if (type != PoolObjectType::Any) FillPool(type, count);
    }
}

Node& Pool::AddTemplate(PoolObjectType type, Prefab prefab) {
    SubPool& subPool = AddSubPool(type);
    // Must precede AddSpare, which would otherwise copy the first child of a holder that is still
    // empty.
    SubPoolPrefab[type] = std::move(prefab);
    Node& original = AddSpare(type);
    subPool.scale = original.LocalScale();
    return original;
}

void Pool::AdoptTemplate(Node& original) {
    const auto type = TypeOf(original);
    Require(type, "the template " + original.name + " is not named after a PoolObjectType");
    SubPool& subPool = AddSubPool(*type);
    original.SetParent(subPool.holder);
    subPool.scale = original.LocalScale();
}

Pool::SubPool& Pool::AddSubPool(PoolObjectType type) {
    Require(!HasTemplate(type), "there are two templates for " + EnumName(type));
    Node& holder = node().AddChild(EnumName(type));
    holder.SetActive(false);
    return subPools_[type] = {.holder = holder};
}

Node& Pool::Holder(PoolObjectType type) const {
    if (!HasTemplate(type)) throw std::out_of_range(NotPooledMessage(EnumName(type)));
    return *subPools_.at(type).holder;
}

void Pool::FillPool(PoolObjectType type, int number) {
    if (!CheckPositive(number)) return;
    for (int copy = 0; copy < number; ++copy) AddSpare(type);
}

void Pool::FillAllPools(int number) {
    // Checked here too, so that a bad number is logged once and not for each kind.
    if (!CheckPositive(number)) return;
    for (const auto& [type, subPool] : subPools_) FillPool(type, number);
}

Node& Pool::Get(PoolObjectType type, int layer) {
    Node& object = Holder(type).ChildCount() > 1 ? Return(type) : AddSpare(type);
    object.SetParent(Taken);
    object.SetActive(true);
    if (layer != kDefaultLayer) object.SetLayerRecursively(layer);
    return object;
}

Node& Pool::AddSpare(PoolObjectType type) {
    Node& holder = Holder(type);
    const auto prefab = SubPoolPrefab.find(type);
    return prefab != SubPoolPrefab.end() ? holder.AddChild(EnumName(type), prefab->second) : Return(type).Clone(holder);
}

void Pool::SendBack(Ref<Node> object) {
    const auto type = TypeOf(*object);
    if (!type || !ItExists(*type)) {
        Log::Error(NotPooledMessage(object->name));
        return;
    }
    const SubPool& subPool = subPools_.at(*type);
    object->SetPosition(Position());
    // The object is not switched off: the inactive holder hides it.
    object->SetParent(subPool.holder);
    // Comes after the change of parent, because a local scale is relative to the parent.
    object->SetLocalScale(subPool.scale);
}

Routine Pool::SendBackDelay(Ref<Node> object) {
    co_await StaticRoutines::wait_01;
    SendBack(object);
}

void Pool::SendBackAfterTime(Ref<Node> object, float seconds) { StartRoutine(AfterTime(object, seconds)); }

Routine Pool::AfterTime(Ref<Node> object, float seconds) {
    co_await WaitSeconds(seconds);
    if (object) SendBack(object);
}

void Pool::SendBackAllChildrenOf(Ref<Node> parent) {
    // What is sent back leaves the parent, so the next is again child 0. The count taken at the
    // start ends the loop when a refused child stays in front: with three children there are at
    // most three tries.
    for (int left = parent->ChildCount(); left > 0 && parent->ChildCount() > 0; --left) SendBack(parent->Child(0));
}

bool Pool::ItExists(Ref<Node> object) const {
    const auto type = TypeOf(*object);
    return type && ItExists(*type);
}

bool Pool::ItExists(PoolObjectType type) const {
    if (!HasTemplate(type)) Log::Error(NotPooledMessage(EnumName(type)));
    return HasTemplate(type);
}

}  // namespace mall
