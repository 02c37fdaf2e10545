// The counter in front of the cinema rooms. It hands out popcorn or 3D glasses, and sends whoever has been served
// straight into a room that has a place in its line.
#pragma once

#include <vector>

#include "world/staff/warehouse_helper.h"
#include "world/warehouse/warehouse_station.h"
#include "world/warehouse/warehouse_task.h"

namespace mall {

class CinemaSpecialRoomStation final : public WarehouseStation {
public:
    std::vector<OwnershipType> cinemaRooms{OwnershipType::CinemaRoom1, OwnershipType::CinemaRoom2,
                                           OwnershipType::CinemaRoom3};

    // While every room is full a served customer keeps its place at the counter, and has not paid.
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;

private:
    // Any open room whose line has a free point, or none.
    Ref<Area> ChooseCinemaArea() const;
    void SendToRoom(Ref<Customer> customer, Area& room);
};

class CinemaSpecialTask final : public WarehouseTask {
    Ref<Node> GetCustomerAccessory(Ref<Customer> customer, PoolObjectType type, bool activation) override;
};

class CinemaSpecialRoomArea final : public WarehouseArea {};
class CinemaSpecialRoomTaskHelper final : public WarehouseHelper {};

}  // namespace mall
