// Decides when components get their callbacks. Only the engine uses this header.
//
// Any callback may activate, re-parent or destroy anything. So each pass first lists the components it concerns, and
// asks again, as it comes to each, whether the callback is still due. The lists hold plain pointers: nothing is freed
// before the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Lifecycle {
public:
    static void SetExecutionOrder(bool (*matches)(const Component&), int order);

    // Builds nest. Components welcomed during one sleep until the outermost is finished.
    static void BeginBuild();
    static void FinishBuild();
    static void AbandonBuild();
    static void Welcome(Component& component);

    // After the flag in question has changed.
    static void RefreshActivity(Node& node);
    static void RefreshEnabled(Component& component);

    static void FixedUpdate();
    static void Update();
    static void LateUpdate();
    // Calls every created component on the active nodes.
    static void Notify(Node& root, const std::function<void(Component&)>& notice);

    static void Destroy(Node& node);
    static void Destroy(Component& component);
    static void FreeDestroyed();

private:
    using Components = std::vector<Component*>;
    struct State;
    struct TickList;

    static State& Current();
    static void SortForCallbacks(Components& components);
    static Components ComponentsBelow(Node& root, Search search);
    static void SpreadActivity(Node& node, Components& changed);

    static void Wake(Components components);
    static void Sleep(Components components);
    static void StartNewcomers();
    static void Tick(TickList& list);
    static void Retire(const Components& components);
};

}  // namespace mall
