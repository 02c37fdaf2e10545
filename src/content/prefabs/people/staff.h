// The hired hands. Each is built whole on a node of its own, which is what its ownership shows.
//
//     auto& cook = AddStaff<FoodTaskHelper>(shop, "Cook", {.at = {3, 0, 2}, .uniform = paint::kRed});
//     AssignTasks(cook, shop);
//     auto& cleaner = AddCleaner(shop, AddBin(shop, {4, 0, -2}));
#pragma once

#include <concepts>
#include <string>

#include "content/prefabs/fittings/storages.h"
#include "world/staff/cleaner_helper.h"
#include "world/staff/station_helpers.h"

namespace mall::prefabs {

struct StaffPlan {
    // Where it waits, on the navigation mesh, and the way it faces there: 180 is the camera.
    Vec3 at{0};
    float yaw = 180;
    Color uniform = paint::kOrange;
    // Chooses the face and the hair.
    int variant = 0;
    // How many things it can carry.
    int capacity = 3;
};

// Gives it legs, a figure and a stack.
void Equip(StaffMember& member, const StaffPlan& plan);

template <std::derived_from<StaffMember> T = TaskHelper>
T& AddStaff(Node& parent, std::string name, const StaffPlan& plan) {
    T& member = parent.AddChild(std::move(name), plan.at).Add<T>();
    Equip(member, plan);
    return member;
}

// Every task that is below the node so far, on any level of the shop.
void AssignTasks(TaskHelper& helper, const Node& workplace);

// It waits beside the bin, this far from it. Name it in the plans of the tables that it clears.
CleanerHelper& AddCleaner(Node& parent, Trash& bin, Vec3 fromBin = {-1.3f, 0, -0.2f});

ToiletHelper& AddToiletHelper(Node& parent, const StaffPlan& plan, const SupplyShelf& paper);
// Whoever completes the task, a roll lands on the holder.
void AssignToilet(ToiletHelper& helper, Task& restocking, Node& rollHolder);

}  // namespace mall::prefabs
