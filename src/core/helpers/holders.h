// Small generic holders.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/animation/animator_graph.h"
#include "engine/scene/scene.h"

namespace mall {

// Copies share one value: the way for a coroutine and a callback that may outlive it to pass a flag.
template <class T>
class Reference {
public:
    explicit Reference(T value = {}) : value_(std::make_shared<T>(std::move(value))) {}

    T& Value() const { return *value_; }

private:
    std::shared_ptr<T> value_;
};

// A class derived from TBase, chosen by its name. A name resolves once its class has been given to Of.
template <class TBase>
struct ConstrainedType {
    std::string typeName;

    template <std::derived_from<TBase> T>
    static ConstrainedType Of() {
        return {Known().emplace(TypeName(typeid(T)), typeid(T)).first->first};
    }

    std::optional<std::type_index> Type() const {
        const auto known = Known().find(typeName);
        return known == Known().end() ? std::nullopt : std::optional(known->second);
    }
    std::string ToText() const { return Type() ? typeName : "None"; }

    auto operator<=>(const ConstrainedType&) const = default;

private:
    static std::map<std::string, std::type_index>& Known() {
        static std::map<std::string, std::type_index> known;
        return known;
    }
};

// The name of an animator's state or parameter, hashed ahead of time.
using IntHash = AnimatorId;

struct HierarchyUtils {
    // Parents before their children, inactive nodes too, and at most one T for each node.
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfTypeInHierarchyOrder() {
        std::vector<Ref<T>> found;
        TraverseHierarchy(Scene::Root(), found);
        return found;
    }

    template <class T>
    static void TraverseHierarchy(const Node& current, std::vector<Ref<T>>& result) {
        if (const Ref<T> component = current.Get<T>()) result.push_back(component);
        for (int child = 0; child < current.ChildCount(); ++child) TraverseHierarchy(current.Child(child), result);
    }
};

}  // namespace mall
