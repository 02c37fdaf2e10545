// Shuttles between a warehouse and its counter. Once pinged it never rests: it fetches the next order as soon as its
// hands are empty, and holds it at the counter until somebody comes for it.
#pragma once

#include "core/kinds/pool_object_type.h"
#include "world/staff/task_helper.h"

namespace mall {

class StorageCarrier;
class WarehouseTask;

class WarehouseHelper : public TaskHelper {
public:
    // The counter it delivers to.
    Ref<WarehouseTask> warehouseTask;
    // The first one below the helper unless set.
    Ref<StorageCarrier> storageCarrier;

    bool hasOrder = false;
    // Fetching or delivering.
    bool isProcessing = false;

    // It has no use for tasks: a ping means that customers are waiting, and its one task is the counter.
    void PingForTask(Ref<Task> task = {}, bool isDone = false) override;
    void GoToTask(Ref<Task> task = {}) override { GoToTaskAsync(); }

    // These are not stopped by Wait.
    virtual Job GetObject(PoolObjectType poolObjectType);
    virtual Job GoToTaskAsync();
    virtual Job HasOrderPingCase();

    void OnValidate() override;

protected:
    Routine StartShift() override;

    bool IsCarrying() const;
    void Trace(std::string_view line) const { StaffMember::Trace("WarehouseHelper", line); }

private:
    Routine Fetch();
    Routine Halt();
};

}  // namespace mall
