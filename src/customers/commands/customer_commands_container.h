#pragma once

#include "core/kinds/customer_command.h"
#include "customers/commands/ai_commands_container.h"

namespace mall {

class Customer;

// Every CustomerCommand.
class CustomerCommandsContainer final : public AICommandsContainer<Customer, CustomerCommand> {
public:
    static const CustomerCommandsContainer& Shared();

    // The command that leads to a shop; None for a type that customers do not visit.
    static CustomerCommand CommandFor(OwnershipType type);

private:
    CustomerCommandsContainer();
};

}  // namespace mall
