// The registry: the one place where kit services are found, by the interface they were registered under.
//
// A service lives until the run ends, even if it is replaced or the registry is destroyed, so a pointer to one may be
// kept. Main thread only.
#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"
#include "engine/text/ordered_map.h"
#include "kit/runtime/zav_service.h"

namespace mall::kit {

template <class T>
concept ServiceInterface = std::derived_from<T, IZavService> && requires { T::kInterfaceName; };

class ZavServiceProvider final : public Component {
public:
    // Made on first use. Empty when there is none and none may be made.
    static Ref<ZavServiceProvider> Instance();
    static bool HasLiveInstance() { return static_cast<bool>(instance_); }
    // False once the application is quitting.
    static bool CanCreateHost();
    static void ResetForPlayMode() { instance_ = nullptr; }

    // GetServiceOrNull of the live registry, if there is one.
    template <ServiceInterface T>
    static T* Find() {
        return instance_ ? instance_->GetServiceOrNull<T>() : nullptr;
    }

    template <ServiceInterface T>
    T& RegisterService(std::unique_ptr<std::type_identity_t<T>> service) {
        return static_cast<T&>(Register(T::kInterfaceName, std::move(service)));
    }

    // Logs an error for a service that is not registered.
    template <ServiceInterface T>
    T* GetService() const {
        if (!HasService<T>()) ReportMissing(T::kInterfaceName);
        return GetServiceOrNull<T>();
    }

    template <ServiceInterface T>
    T* GetServiceOrNull() const {
        return static_cast<T*>(services_.GetOr(T::kInterfaceName, nullptr));
    }

    template <ServiceInterface T>
    bool HasService() const {
        return services_.contains(T::kInterfaceName);
    }

    // Once, in the order of registration. A service that throws is logged and does not stop the others.
    void InitializeAll();

    void OnCreate() override;

private:
    IZavService& Register(std::string_view interfaceName, std::unique_ptr<IZavService> service);
    static void ReportMissing(std::string_view interfaceName);

    static inline Ref<ZavServiceProvider> instance_;

    OrderedMap<std::string_view, IZavService*> services_;
    bool initialized_ = false;
};

}  // namespace mall::kit
