/*
 * Serves a customer at the counter, then polls until a cinema room has a place and moves the
 * customer into that room's line. Income comes last, once the customer has been handed over. The
 * task's override ties the two goods on offer to the accessories that the customer shows.
 */
#include "shops/cinema/cinema_special_room.h"

#include "core/helpers/enumerable_extensions.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "shops/cinema/cinema_station.h"
#include "shops/shop_manager.h"

namespace mall {

Job CinemaSpecialRoomStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    co_await StationRouting(customer, token);
    co_await WalkToLinePoint(customer);
    co_await WaitUntilAtCounter(customer, token);
    co_await WaitForOrder(customer, token);

    // One who has its order outlasts an upgrade, and so no longer heeds the token.
    Ref<Area> room;
    while (!(room = ChooseCinemaArea())) {
        co_await StaticRoutines::wait_01;
        ThrowIfVisitIsOver(customer, {});
    }
    SendToRoom(customer, *room);
}

Ref<Area> CinemaSpecialRoomStation::ChooseCinemaArea() const {
    std::vector<Ref<Area>> rooms;
    for (const OwnershipType type : cinemaRooms) {
        const Ref<CinemaArea> room = ShopManager::Instance()->FindShop(type).As<CinemaArea>();
        // A room that is not found, or a shop of another type, is passed over like a full one.
        if (room && !room->GetWaitingLine()->IsFilled()) rooms.push_back(room);
    }
    // With no candidates the result is empty, which the loop in WaitForCustomer takes as a reason
    // to keep polling.
    return EnumerableExtensions::RandomItem(rooms);
}

void CinemaSpecialRoomStation::SendToRoom(Ref<Customer> customer, Area& room) {
    // Read before the customer is sent on, so that the income appears at the counter and not
    // wherever the customer has got to.
    const Vec3 atCounter = customer->Position();
    waitingLine->RemoveCustomer(customer, false);
    // The new visit that an upgrade gave it may have ordered again.
    std::erase(warehouseTask->customers, customer);
    room.SendCustomer(customer, true);
    GenerateIncome(atCounter);
}

Ref<Node> CinemaSpecialTask::GetCustomerAccessory(Ref<Customer> customer, PoolObjectType type, bool activation) {
    // Any other type leaves the customer's looks alone and yields an empty reference.
    CustomerVisualing& looks = *customer->visualing;
    if (type == PoolObjectType::Popcorn) return looks.SetEnableAccessory(CustomerAccessoryTypes::Popcorn, activation);
    if (type == PoolObjectType::Glasses3D)
        return looks.SetEnableAccessory(CustomerAccessoryTypes::Glasses3D, activation);
    return {};
}

}  // namespace mall
