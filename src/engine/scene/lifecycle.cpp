/*
 * Decides which callback a component gets and when, from building to destruction. New components
 * collect in a held list until the outermost build finishes, which validates them and hands them
 * to Wake. Wake creates them, then enables them through RefreshEnabled, the step that also queues
 * them for Start and the tick lists read by the frame calls. Destroying disables through the same
 * step, calls OnDestroy and parks the memory until FreeDestroyed. State flags are set before the
 * matching callback runs, so a callback that re-enters this code does not trigger itself again.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <array>
#include <compare>

#include "engine/per_run.h"
#include "engine/routines/scheduler.h"

namespace mall {

namespace {

// Sorts by class, then by creation.
struct Turn {
    int executionOrder;
    Ref<Component> component;

    // Members compare in the order they are declared, so executionOrder must stay first.
    auto operator<=>(const Turn&) const = default;
};

struct OrderRule {
    bool (*matches)(const Component&);
    int order;
};

}  // namespace

// The components that get one of the three recurring callbacks. One that goes to sleep drops out at the next tick.
struct Lifecycle::TickList {
    Component::Tick tick;
    void (Component::*callback)();
    std::vector<Turn> turns;
    std::vector<Turn> joiners;
};

struct Lifecycle::State {
    std::vector<OrderRule> orderRules;

    int buildDepth = 0;
    std::vector<Ref<Component>> held;
    std::vector<Turn> unstarted;

    TickList fixedUpdates{Component::kFixedUpdate, &Component::FixedUpdate};
    TickList updates{Component::kUpdate, &Component::Update};
    TickList lateUpdates{Component::kLateUpdate, &Component::LateUpdate};

    std::vector<std::unique_ptr<Object>> graveyard;
};

Lifecycle::State& Lifecycle::Current() {
    static PerRun<State> state;
    return *state;
}

void Lifecycle::SetExecutionOrder(bool (*matches)(const Component&), int order) {
    Current().orderRules.push_back({matches, order});
}

void Lifecycle::SortForCallbacks(Components& components) {
    std::ranges::sort(components, {}, [](const Component* component) {
        return std::pair(component->executionOrder_, component->Id());
    });
}

Lifecycle::Components Lifecycle::ComponentsBelow(Node& root, Search search) {
    Components found;
    root.Walk(search, [&](Node& node) {
        for (const auto& component : node.components_) found.push_back(component.get());
        return true;
    });
    SortForCallbacks(found);
    return found;
}

// ---- Building

void Lifecycle::BeginBuild() { ++Current().buildDepth; }

void Lifecycle::FinishBuild() {
    State& state = Current();
    // The outermost build keeps its depth of 1 while validating. A component added by OnValidate
    // then counts as nested and lands at the end of held, where the loop below still reaches it.
    // If OnValidate throws, AbandonBuild takes that last level down.
    if (state.buildDepth > 1) {
        --state.buildDepth;
        return;
    }
    // By index: validating may add components.
    for (std::size_t index = 0; index < state.held.size(); ++index) {
        if (Component* component = state.held[index].Get()) component->OnValidate();
    }

    // From here on, a component added by a callback is a build of its own and wakes at once.
    state.buildDepth = 0;
    Components built;
    for (const Ref<Component> component : std::exchange(state.held, {})) {
        if (!component) continue;
        component->held_ = false;
        built.push_back(component.Get());
    }
    Wake(std::move(built));
}

void Lifecycle::AbandonBuild() {
    // Components dropped here keep held_ set, so Wake passes them over from then on.
    if (--Current().buildDepth == 0) Current().held.clear();
}

void Lifecycle::Welcome(Component& component) {
    for (const OrderRule& rule : Current().orderRules) {
        // The last matching rule wins: if rules of 5 and then -3 match, the order is -3.
        if (rule.matches(component)) component.executionOrder_ = rule.order;
    }
    component.held_ = true;
    Current().held.push_back(component);
}

// ---- Waking and sleeping

void Lifecycle::RefreshActivity(Node& node) {
    Components changed;
    SpreadActivity(node, changed);
    node.activeInHierarchy_ ? Wake(std::move(changed)) : Sleep(std::move(changed));
}

void Lifecycle::SpreadActivity(Node& node, Components& changed) {
    const bool active = node.activeSelf_ && !node.closing_ && (!node.parent_ || node.parent_->activeInHierarchy_);
    // Children depend on what is above only through this flag, so an unchanged node ends the walk.
    // A child that was already off keeps its whole subtree out of the list.
    if (std::exchange(node.activeInHierarchy_, active) == active) return;
    for (const auto& component : node.components_) changed.push_back(component.get());
    for (const auto& child : node.children_) SpreadActivity(*child, changed);
}

void Lifecycle::Wake(Components components) {
    SortForCallbacks(components);
    for (Component* component : components) {
        const bool canWake = !component->held_ && !component->doomed_ && component->node().activeInHierarchy_;
        // The whole batch is created before its first OnEnable, so OnEnable can rely on its
        // neighbours. The test is made at each one's turn, as an earlier OnCreate may have
        // destroyed it or switched it off.
        if (canWake && !std::exchange(component->created_, true)) Guarded([&] { component->OnCreate(); });
    }
    for (Component* component : components) RefreshEnabled(*component);
}

void Lifecycle::Sleep(Components components) {
    SortForCallbacks(components);
    for (Component* component : components) RefreshEnabled(*component);
    for (Component* component : components) {
        // An OnDisable may have switched the node back on, and then its routines go on.
        if (!component->node().activeInHierarchy_) component->StopAllRoutines();
    }
}

void Lifecycle::RefreshEnabled(Component& component) {
    const bool live = component.created_ && !component.doomed_ && component.IsActiveAndEnabled();
    if (std::exchange(component.live_, live) == live) return;
    if (!live) return Guarded([&] { component.OnDisable(); });

    State& state = Current();
    const Turn turn{component.executionOrder_, component};
    if (!component.started_) state.unstarted.push_back(turn);
    for (TickList* list : {&state.fixedUpdates, &state.updates, &state.lateUpdates}) {
        // Picks the ticks that are wanted but not yet listed. A component switched off and on
        // between two ticks still has its old turn, and a second would call it twice.
        if (component.wantedTicks_ & ~component.listedTicks_ & list->tick) list->joiners.push_back(turn);
    }
    component.listedTicks_ = component.wantedTicks_;
    Guarded([&] { component.OnEnable(); });
}

// ---- Each frame

void Lifecycle::FixedUpdate() { Tick(Current().fixedUpdates); }
void Lifecycle::Update() { Tick(Current().updates); }
void Lifecycle::LateUpdate() { Tick(Current().lateUpdates); }

void Lifecycle::StartNewcomers() {
    while (!Current().unstarted.empty()) {
        std::vector<Turn> turns = std::exchange(Current().unstarted, {});
        std::ranges::sort(turns);
        for (const Turn& turn : turns) {
            Component* component = turn.component.Get();
            // One that fell asleep while waiting is dropped. RefreshEnabled queues it again on
            // waking, as started_ is still false.
            if (!component || !component->live_) continue;
            if (!std::exchange(component->started_, true)) Guarded([&] { component->Start(); });
        }
    }
}

void Lifecycle::Tick(TickList& list) {
    StartNewcomers();

    // Orders 0, 10 and 20 take a joiner of 15 at index 2, so the list stays sorted.
    for (const Turn& joiner : list.joiners) list.turns.insert(std::ranges::upper_bound(list.turns, joiner), joiner);
    list.joiners.clear();
    std::erase_if(list.turns, [&](const Turn& turn) {
        Component* component = turn.component.Get();
        // Without clearing the bit, RefreshEnabled would not list the component again when it
        // wakes.
        if (component && !component->live_) component->listedTicks_ &= ~list.tick;
        return !component || !component->live_;
    });

    for (const Turn& turn : list.turns) {
        Component* component = turn.component.Get();
        if (component && component->live_) Guarded([&] { (component->*list.callback)(); });
    }
}

void Lifecycle::Notify(Node& root, const std::function<void(Component&)>& notice) {
    for (Component* component : ComponentsBelow(root, Search::ActiveOnly)) {
        // live_ is not asked, so a disabled component on an active node is told too.
        if (component->created_ && !component->doomed_) Guarded([&] { notice(*component); });
    }
}

// ---- Destroying

void Lifecycle::Destroy(Node& node) {
    // With closing_ set, SpreadActivity finds the node inactive whatever activeSelf_ says, so a
    // callback cannot switch it back on.
    if (node.doomed_ || std::exchange(node.closing_, true)) return;
    RefreshActivity(node);

    // The callbacks may move more objects in under the node, and those go with it.
    const auto doomWhatIsLeft = [&node] {
        bool foundAny = false;
        node.Walk(Search::IncludeInactive, [&](Node& inside) {
            // Counts only what was not doomed before. If an OnDestroy adds a child, the second
            // round finds and retires it, and the third finds nothing new and ends the loop.
            foundAny |= !std::exchange(inside.doomed_, true);
            for (const auto& component : inside.components_) foundAny |= !std::exchange(component->doomed_, true);
            return true;
        });
        return foundAny;
    };
    while (doomWhatIsLeft()) Retire(ComponentsBelow(node, Search::IncludeInactive));

    // Expiring waits for the last OnDestroy, so that callbacks can still follow Refs to one
    // another.
    node.Walk(Search::IncludeInactive, [](Node& inside) {
        inside.Expire();
        for (const auto& component : inside.components_) component->Expire();
        return true;
    });
    // A node without a parent stays with whoever owns it.
    if (node.parent_) Current().graveyard.push_back(node.Detach());
}

void Lifecycle::Destroy(Component& component) {
    if (std::exchange(component.doomed_, true)) return;
    Retire({&component});
    component.Expire();

    auto& siblings = component.node().components_;
    // Looked up only after Retire, whose callbacks may have changed the list.
    const auto owner = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    Current().graveyard.push_back(std::move(*owner));
    siblings.erase(owner);
}

void Lifecycle::Retire(const Components& components) {
    for (Component* component : components) RefreshEnabled(*component);
    Scheduler::StopOrphans();
    for (Component* component : components) {
        if (std::exchange(component->created_, false)) Guarded([&] { component->OnDestroy(); });
    }
}

// Each round swaps the list out before clearing it, so destructors add to a fresh one that the
// next round frees.
void Lifecycle::FreeDestroyed() {
    // A destructor may destroy more.
    while (!Current().graveyard.empty()) std::exchange(Current().graveyard, {}).clear();
}

}  // namespace mall
