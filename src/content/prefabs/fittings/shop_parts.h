// The parts that every shop is wired from. Positions are local to the parent, and the front of a shop is -Z.
//
//     auto& area = AddArea<BakeryArea>(shop, OwnershipType::Bakery, {{0, 0, -8}, {1, 0, -6}});
//     auto& line = AddWaitingLine(shop, {.head = {0, 0, -1.3f}});
//     AddLevels<BakeryStation>(shop, 3, line, money, [](BakeryStation& station, int level) {
//         Task& till = AddTask(station, "Till", {.at = {0, 0, 1.5f}, .icon = icons::kMoney});
//         AddFix<TillFix>(till).drawer = ...;
//     });
//     AddSeat<Stool>(shop, "Stool", {.at = {4, 0, 0}, .yaw = 180});
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/picture.h"
#include "world/areas/area.h"
#include "world/areas/chair_base.h"
#include "world/areas/stack_drop_area.h"
#include "world/areas/station.h"
#include "world/areas/waiting_line.h"
#include "world/storage/storage.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"
#include "world/tasks/task_fix_object.h"

namespace mall {
class FloorDetector;
class ShopManager;
}  // namespace mall

namespace mall::prefabs {

// ---- Once for each map

struct World {
    ShopManager& shops;
    FloorDetector& floors;  // one floor, until it is given heights
};
// The shop registry, the floors and the effects of tasks.
World AddWorld(Node& root);

// ---- Places

// Points that customers walk to, under a node of their own. Building fails if one is off the navigation mesh.
std::vector<Ref<Node>> AddWalkway(Node& parent, std::string name, const std::vector<Vec3>& points);

struct LinePlan {
    Vec3 head{0};
    // From each place to the one behind it.
    Vec3 step{0, 0, -1.25f};
    int places = 4;
    // More places behind those, for a line that turns a corner.
    std::vector<Vec3> tail;
    // The length at which the shop counts as full; every place unless set.
    std::optional<int> limit;
    // A line on foot has marks on the floor, and must lie on the navigation mesh.
    bool onFoot = true;
};

// A node just ahead of the line, for the queue to face, whose children are the places.
Node& AddLinePlaces(Node& parent, std::string name, const LinePlan& plan);

template <std::derived_from<WaitingLine> T = WaitingLine>
T& AddWaitingLine(Node& parent, const LinePlan& plan, std::string name = "Line") {
    Node& places = AddLinePlaces(parent, std::move(name), plan);
    T& line = places.Add<T>();
    line.PopulateLinePoints();
    line.maxWaitingPersonCount = plan.limit.value_or(places.ChildCount());
    return line;
}

// ---- Areas and stations

// On the shop's own node. The area finds the stations below it, and the customer manager above.
template <std::derived_from<Area> T>
T& AddArea(Node& shop, OwnershipType type, const std::vector<Vec3>& walkway = {}) {
    T& area = shop.Add<T>();
    area.ownershipType = type;
    area.checkPoints = AddWalkway(shop, "Walkway", walkway);
    return area;
}

// On a new child, which also takes the station's furniture and tasks.
template <std::derived_from<Station> T>
T& AddStation(Node& shop, std::string name, WaitingLine& line, Ref<Storage> money) {
    T& station = shop.AddChild(std::move(name)).Add<T>();
    station.waitingLine = line;
    station.targetLookAtCustomer = line.node();
    station.moneyStorage = money;
    return station;
}

// A station for each level, counted from 1, of which only the first is switched on. They share the line and the money,
// so that neither the queue nor the takings are left behind when an upgrade swaps one for the next.
template <std::derived_from<Station> T>
std::vector<Ref<T>> AddLevels(Node& shop, int count, WaitingLine& line, Ref<Storage> money,
                              const std::invocable<T&, int> auto& furnish) {
    std::vector<Ref<T>> levels;
    for (int level = 1; level <= count; ++level) {
        T& station = AddStation<T>(shop, "Level " + std::to_string(level), line, money);
        station.node().SetActive(level == 1);
        furnish(station, level);
        levels.push_back(station);
    }
    return levels;
}

struct StackDropPlan {
    OwnershipType type = OwnershipType::Null;
    LinePlan line;
    Vec3 exit{0};
    std::vector<Vec3> walkway;
    // Where customers appear when the area first opens.
    std::vector<Vec3> firstCustomers;
};
void LayOutStackDropArea(StackDropArea& area, const StackDropPlan& plan, Ref<Storage> money);

// On the shop's own node, whose name must be unique in the map. The area finds the stations below it.
template <std::derived_from<StackDropArea> T>
T& AddStackDropArea(Node& shop, const StackDropPlan& plan, Ref<Storage> money) {
    T& area = shop.Add<T>();
    LayOutStackDropArea(area, plan, money);
    return area;
}

// ---- Tasks

struct TaskPlan {
    // The middle of the ring, where the player and the helper stand. It is 2 across: keep it clear of a counter in
    // front.
    Vec3 at{0};
    Picture icon;
    // From there to what is worked on: the helper faces it, and it sparkles when done.
    Vec3 toWork{0, 1, -1.2f};
    // The player works from this far away, which is a little outside the ring.
    float reach = 1.3f;
    // Once started, it goes on by itself.
    bool continuous = false;
    // The size of a box on the spot in which the player is noticed too.
    std::optional<Vec3> trigger;
    // Open from the start, instead of when a station has a customer for it.
    bool startsOpen = false;
};

// A task on a new child, with a ring on the floor that pops up when there is work and fills as it is done.
Task& AddTaskSpot(Node& parent, std::string name, const TaskPlan& plan);

// The same, below a station or a stack-drop station and on its list.
template <class Owner>
Task& AddTask(Owner& station, std::string name, const TaskPlan& plan) {
    Task& task = AddTaskSpot(station.node(), std::move(name), plan);
    station.taskList.push_back(task);
    return task;
}

// On the given node, or else on the task's own.
template <std::derived_from<TaskFixObject> T = TaskFixObject>
T& AddFix(Task& task, Ref<Node> on = {}) {
    T& fix = (on ? *on : task.node()).Add<T>();
    task.fixObjects.push_back(fix);
    return fix;
}

// ---- Seats

struct SeatPlan {
    Vec3 at{0};
    // The way the sitter faces: 0 is +Z, 180 the camera.
    float yaw = 0;
    // These two turn with the seat.
    Vec3 sitAt{0, 0.5f, 0};
    Vec3 approachFrom{0, 0, 1};
};
void LayOutSeat(ChairBase& seat, const SeatPlan& plan);

// On a new child, which also takes the model.
template <std::derived_from<ChairBase> T>
T& AddSeat(Node& parent, std::string name, const SeatPlan& plan) {
    T& seat = parent.AddChild(std::move(name)).Add<T>();
    LayOutSeat(seat, plan);
    return seat;
}

}  // namespace mall::prefabs
