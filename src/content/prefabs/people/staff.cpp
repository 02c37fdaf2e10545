/*
 * Gives hired staff a body and connects them to the bins, supplies and tasks they serve. AddStaff
 * calls Equip for each new member, so the cleaner and the toilet helper come back fully built.
 * Tasks are assigned in a separate step, after the helper and the tasks exist.
 */
#include "content/prefabs/people/staff.h"

#include "content/models/people/person.h"
#include "content/prefabs/people/footwork.h"
#include "world/tasks/task.h"

namespace mall::prefabs {

void Equip(StaffMember& member, const StaffPlan& plan) {
    Node& node = member.node().SetLocalEulerAngles({0, plan.yaw, 0});
    const models::Person& person = models::Staff(node.AddChild("Model"), plan.uniform, plan.variant);
    AddLegs(node, person);
    member.animator = person.animator;
    member.storage = AddStack(*person.carryPoint, plan.capacity);
}

void AssignTasks(TaskHelper& helper, const Node& workplace) {
    // Includes tasks on inactive nodes, so they already have their helper when they are switched
    // on.
    for (const Ref<Task> task : workplace.GetAllInChildren<Task>(Search::IncludeInactive))
        task->assignedHelper = helper;
}

CleanerHelper& AddCleaner(Node& parent, Trash& bin, Vec3 fromBin) {
    // The offset is added in world space and then converted, because AddStaff places the node in
    // the parent's space. Turning the bin does not turn the offset.
    const Vec3 at = parent.InverseTransformPoint(bin.Position() + fromBin);
    auto& cleaner = AddStaff<CleanerHelper>(parent, "Cleaner", {.at = at, .uniform = paint::kTeal, .variant = 1});
    cleaner.trash = bin;
    return cleaner;
}

ToiletHelper& AddToiletHelper(Node& parent, const StaffPlan& plan, const SupplyShelf& paper) {
    auto& helper = AddStaff<ToiletHelper>(parent, "ToiletHelper", plan);
    helper.toiletPaperResource = paper.giver;
    helper.toiletPaperPos = paper.helperPoint;
    helper.toiletPaperLookPos = paper.giver.node();
    return helper;
}

void AssignToilet(ToiletHelper& helper, Task& restocking, Node& rollHolder) {
    restocking.assignedHelper = helper;
    restocking.OnTaskComplete.Add(helper, [&helper, task = Ref(restocking), holder = Ref(rollHolder)] {
        helper.SetPaperJumpPos(holder);
        helper.OnTaskComplete(task);
    });
}

}  // namespace mall::prefabs
