// How the kit and the game reach an outside service:
//
//     sdk::Get<sdk::IHaptics>().PlayPreset(sdk::HapticPreset::Success);
//
// Each interface has one service per run. It is the local stand-in, made on first use by the interface's CreateLocal,
// unless a port or a test has installed another. Main thread only; answers arrive on a later frame, never in the call.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/per_run.h"
#include "engine/ref.h"

namespace mall::sdk {

class Service : public Object {};

// Why a call failed; none when it worked.
using Failure = std::optional<std::string>;
using Completion = std::function<void(Failure)>;

namespace detail {
template <class Interface>
inline PerRun<std::unique_ptr<Interface>> service;
}

template <std::derived_from<Service> Interface>
Interface& Get() {
    std::unique_ptr<Interface>& service = *detail::service<Interface>;
    if (!service) service = Interface::CreateLocal();
    return *service;
}

// For the rest of the run. Call it before the interface's first use.
template <std::derived_from<Service> Interface, std::derived_from<Interface> Implementation>
Implementation& Install(std::unique_ptr<Implementation> service) {
    Implementation& installed = *service;
    *detail::service<Interface> = std::move(service);
    return installed;
}

}  // namespace mall::sdk
