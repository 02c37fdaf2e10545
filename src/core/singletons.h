// Ways for a component to be found without a search.
#pragma once

#include <unordered_map>

#include "engine/per_run.h"
#include "engine/scene/scene.h"

namespace mall {

// One T for each scene, found on demand. A second copy destroys its node at its first frame.
template <class T>
class SceneDependentSingleton : public Component {
public:
    // None while the scene has no active T.
    static Ref<T> Instance() {
        if (!instance_) instance_ = Scene::Find<T>();
        return instance_;
    }
    static void SetInstance(Ref<T> instance) { instance_ = instance; }

    void Start() override {
        if (!instance_) instance_ = static_cast<T*>(this);
        if (instance_ != this) Destroy(node());
    }

private:
    static inline Ref<T> instance_;
};

// For OnCreate of a service that outlasts its scene: the first becomes `instance`, and a later copy destroys its node.
// True for the one that stays.
template <class T>
bool KeepAsOnlyInstance(Ref<T>& instance, T& component) {
    if (instance) {
        Destroy(component.node());
        return false;
    }
    instance = component;
    Scene::KeepAcrossLoads(component.node());
    return true;
}

// A TComponent beside a TTarget on the same node, which can be looked up from that TTarget while it is enabled.
// An override of OnEnable or OnDisable calls the base.
template <class TTarget, class TComponent>
class SideComponent : public Component {
public:
    Ref<TTarget> cachedComponent;

    static Ref<TComponent> Get(Ref<TTarget> main) {
        const auto entry = cache_->find(main);
        return main && entry != cache_->end() ? entry->second : nullptr;
    }

    void OnValidate() override { cachedComponent = node().template Get<TTarget>(); }

    void OnEnable() override {
        if (!cachedComponent) SideComponent::OnValidate();
        if (cachedComponent) (*cache_)[cachedComponent] = static_cast<TComponent*>(this);
    }

    void OnDisable() override { cache_->erase(cachedComponent); }

private:
    static inline PerRun<std::unordered_map<Ref<TTarget>, Ref<TComponent>>> cache_;
};

}  // namespace mall
