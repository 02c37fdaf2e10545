/*
 * Turns one spawned customer into a party when it heads for one of this spawner's rides.
 * SpawnCustomer lets the base class spawn the leader, maps the leader's command to an area by its
 * place in commands_, and sends three friends to that area's lastGetStation and its neighbour. The
 * subclasses supply the commands, and the coaster branch also uses the OnFriendSpawned hook to set
 * each friend's layer.
 */
#include "customers/spawners/ride_spawners.h"

#include <algorithm>

#include "customers/customer.h"
#include "customers/shop_roles.h"
#include "world/areas/area.h"
#include "world/areas/station.h"

namespace mall {

using enum CustomerCommand;

RollerCoasterCustomerSpawner::RollerCoasterCustomerSpawner()
    : RideCustomerSpawner({GoToRollerCoaster1, GoToRollerCoaster2, GoToRollerCoaster3}) {}

TelpherCustomerSpawner::TelpherCustomerSpawner()
    : RollerCoasterCustomerSpawner({GoToTelpher1Area, GoToTelpher2Area, GoToTelpher3Area}) {}

AquaParkCustomerSpawner::AquaParkCustomerSpawner()
    : RideCustomerSpawner({GoToAquaPark1, GoToAquaPark2, GoToAquaPark3}) {}

void RideCustomerSpawner::OnValidate() {
    CustomerSpawner::OnValidate();
    for (const auto& area : areas) Require(!area || area.As<IRideArea>(), "lists an area that is no ride");
}

bool RideCustomerSpawner::IsRollerCoasterCommand(CustomerCommand command) const {
    return std::ranges::find(commands_, command) != commands_.end();
}

// The place in commands_ is the place in areas. With two areas listed, the third command gives 2,
// which is out of range, so the result is null. An unlisted command gives 3 and is turned down by
// the first test, however long areas is.
Ref<Area> RideCustomerSpawner::GetRideArea(CustomerCommand command) const {
    const auto ride = std::ranges::find(commands_, command) - commands_.begin();
    return IsRollerCoasterCommand(command) && ride < std::ssize(areas) ? areas[ride] : nullptr;
}

CustomerSpawner::Spawned RideCustomerSpawner::SpawnCustomer() {
    const Spawned leader = CustomerSpawner::SpawnCustomer();
    const Ref<Area> area = GetRideArea(leader.command);
    if (!area || !area->lastGetStation) return leader;

    // One friend goes to the leader's station and two to its neighbour, which makes two and two.
    const Ref<Station> first = area->lastGetStation;
    const Ref<Station> neighbour = area.As<IRideArea>()->NeighborStation(first);
    SendFriend(0, first);
    SendFriend(1, neighbour);
    SendFriend(2, neighbour);
    return leader;
}

void RideCustomerSpawner::SendFriend(int index, Ref<Station> station) {
    // Without a station no customer is fetched, so none is left with nowhere to go.
    const Ref<Customer> customer = station ? GetCustomer(index) : nullptr;
    if (!customer) return;
    OnFriendSpawned(customer);
    station->SendCustomer(customer);
}

void RollerCoasterCustomerSpawner::OnFriendSpawned(Ref<Customer> customer) {
    StartRoutine(UpdateLayerRoutineStatic(customer, spawnLayer));
}

// Being static and taking its values as parameters, the routine reads no spawner member after the
// wait; a later change of spawnLayer does not reach friends already sent.
Routine RollerCoasterCustomerSpawner::UpdateLayerRoutineStatic(Ref<Customer> customer, int spawnLayer) {
    Log::Info("entered update layer routine: ");
    co_await WaitUntil([=] { return customer->visualing->HasAnyLocAndHiererchyActive(); });
    Log::Info("entered update layer routine 2: ");
    customer->visualing->UpdateLayerByChild(spawnLayer);
}

}  // namespace mall
