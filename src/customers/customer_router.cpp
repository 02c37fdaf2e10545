/*
 * Chooses a customer's next command after a shop. The route table filters the row for that shop by
 * what can run and what matches the customer's floor, then adds a default. The router draws one
 * entry at random, executes it and locks it.
 */
#include "customers/customer_router.h"

#include <algorithm>

#include "core/helpers/enumerable_extensions.h"

namespace mall {

std::vector<CustomerCommand> CustomerRouteData::FindAvailableRoutes(OwnershipType type, Ref<Customer> customer) const {
    const CustomerCommandsContainer& commands = customer->CommandContainer();
    const auto isOpen = [&](CustomerCommand command) {
        return commands.IsExecutable(command) &&
               commands.IsLayerMatched(command, customer->visualing->lastselectedlayer);
    };

    std::vector<CustomerCommand> available;
    const auto route = std::ranges::find(customerRoutes, type, &OwnershipRoute::type);
    if (route != customerRoutes.end()) std::ranges::copy_if(route->commands, std::back_inserter(available), isOpen);
    // Added even if the row already holds it, which raises its odds. With two open commands each
    // of the three entries has a one in three chance, and with no row the default is certain.
    available.push_back(defaultCommand);
    return available;
}

void CustomerRouter::OnValidate() {
    SideComponent::OnValidate();
    Require(customerRouteData, "a router needs a table of routes");
}

void CustomerRouter::RouteCustomer(OwnershipType sourceOwnership) {
    const auto routes = customerRouteData->FindAvailableRoutes(sourceOwnership, cachedComponent);
    for (const CustomerCommand route : routes) D("Available command: ", route);

    // The default keeps the list from being empty, so there is always something to draw.
    const CustomerCommand next = EnumerableExtensions::RandomItem(routes);
    cachedComponent->ExecuteCommand(next);
    cachedComponent->SetActivationLock(next);
    D("Customer Routed to: ", next);
}

void CustomerRouter::D(std::string_view message, CustomerCommand command) const {
    if (enableDebugLogs) Log::Info("[CustomerRouter] {}{}", message, EnumName(command));
}

}  // namespace mall
