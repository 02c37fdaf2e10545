// Where a customer goes after a shop.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/kinds/customer_command.h"
#include "core/kinds/ownership_type.h"
#include "core/singletons.h"
#include "customers/customer.h"

namespace mall {

struct CustomerRouteData {
    struct OwnershipRoute {
        OwnershipType type;                     // the shop it comes from; only a type's first row counts
        std::vector<CustomerCommand> commands;  // one listed twice is twice as likely
    };

    std::vector<OwnershipRoute> customerRoutes;
    // Always one of the candidates and never tested, so it must be able to run at any time.
    CustomerCommand defaultCommand = CustomerCommand::LeaveAirport;

    // The row's commands that can run now on the customer's floor, and then the default.
    std::vector<CustomerCommand> FindAvailableRoutes(OwnershipType type, Ref<Customer> customer) const;
};

class CustomerRouter final : public SideComponent<Customer, CustomerRouter> {
public:
    // Shared by the customers of a map.
    std::shared_ptr<const CustomerRouteData> customerRouteData;
    bool enableDebugLogs = false;

    void RouteCustomer(OwnershipType sourceOwnership);

    void OnValidate() override;

private:
    void D(std::string_view message, CustomerCommand command) const;
};

}  // namespace mall
