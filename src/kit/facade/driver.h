// Who starts the kit. The facade narrates in debug lines and complains of a missing service; the bootstrapper does
// neither.
#pragma once

#include <string>
#include <string_view>

#include "kit/attribution/attribution_service.h"
#include "kit/zav_kit.h"

namespace mall::kit {

class Driver {
public:
    static constexpr Driver Facade() { return Driver(true); }
    static constexpr Driver Bootstrapper() { return Driver(false); }

    bool IsFacade() const { return isFacade_; }

    void Narrate(std::string_view pattern, const auto&... args) const {
        if (isFacade_) KitLog::Debug(pattern, args...);
    }

    template <ServiceInterface T>
    T* Lookup() const {
        return isFacade_ ? ZavKit::GetService<T>() : ZavServiceProvider::Find<T>();
    }

    // The label stands in for the token, which must not reach the log.
    void FireAdjustToken(const std::string& token, std::string_view label) const {
        IAttributionService* attribution = Lookup<IAttributionService>();
        if (!attribution || token.empty()) return;
        attribution->TrackEvent(token);
        Narrate("Adjust {0} event sent", label);
    }

private:
    explicit constexpr Driver(bool isFacade) : isFacade_(isFacade) {}

    bool isFacade_;
};

}  // namespace mall::kit
