#pragma once

#include "kit/facade/driver.h"

namespace mall::kit {

// Registers the services that the configuration switches on, starts them, and joins the modules to each other.
void StartServices(const ZavKitConfig& config, Driver driver);

}  // namespace mall::kit
