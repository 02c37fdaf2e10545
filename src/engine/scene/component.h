// A piece of behaviour on a Node.
//
// The node owns it; everyone else holds a Ref. Its callbacks begin when its node is first active, yet its fields and
// methods work before that. It may deactivate or destroy its node from any callback, and an exception ends only the
// callback it came from. Its routines stop when the node is deactivated; its jobs and delayed calls go on until it
// is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routines/routine.h"
#include "engine/routines/waits.h"

namespace mall {

class Collider;
class Node;

// A mistake in how a scene or a prefab was put together. The message begins with the object's path.
struct WiringError : std::logic_error {
    using std::logic_error::logic_error;
};

class Component : public Object {
public:
    // Not yet set in the constructor.
    Node& node() const { return *node_; }
    // The node's world position.
    Vec3 Position() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Does nothing while the node is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Delayed calls, on game time. The name is only for cancelling them.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    CancelToken DestroyToken() { return CancelToken::WhenDestroyed(this); }

    // Once the whole scene or prefab is built and before any other callback, on inactive nodes too: the place to
    // fill in cached references and to Require what the scene must have set.
    virtual void OnValidate() {}
    // Once, when the node is first active, even if the component is disabled. All that wake together are created
    // before the first of them is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first update.
    virtual void Start() {}

    // Only classes that override one of these three pay for it.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    virtual void OnDisable() {}
    // After OnDisable, and only if the component was created.
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

protected:
    // For OnValidate: throws a WiringError unless the condition, often just a Ref, tests true.
    template <class Condition>
    void Require(const Condition& condition, std::string_view mistake) const {
        if (!condition) ThrowWiringError(mistake);
    }

private:
    friend class Lifecycle;
    friend class Node;

    enum Tick : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    // Taking the address of a callback that T merely inherits gives a member of Component.
    template <class T>
    static constexpr std::uint8_t TicksOf() {
        constexpr bool noFixedUpdate = requires { Inherited(&T::FixedUpdate); };
        constexpr bool noUpdate = requires { Inherited(&T::Update); };
        constexpr bool noLateUpdate = requires { Inherited(&T::LateUpdate); };
        return (noFixedUpdate ? 0 : kFixedUpdate) | (noUpdate ? 0 : kUpdate) | (noLateUpdate ? 0 : kLateUpdate);
    }
    static void Inherited(void (Component::*)());

    [[noreturn]] void ThrowWiringError(std::string_view mistake) const;

    Node* node_ = nullptr;
    int executionOrder_ = 0;
    std::uint8_t wantedTicks_ = 0;
    std::uint8_t listedTicks_ = 0;
    bool enabled_ = true;
    bool held_ = false;  // its scene or prefab is still being built
    bool created_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool hasHostedRoutines_ = false;
};

// StartRoutine on a host that may be gone, in which case nothing happens.
RoutineHandle StartRoutineOn(Ref<Component> host, Routine routine);

// Disables the component, ends its coroutines, calls OnDestroy and kills its Refs, all within the call.
// Its memory lasts until the end of the frame. A dead or empty Ref is ignored.
void Destroy(Ref<Component> component);

}  // namespace mall
