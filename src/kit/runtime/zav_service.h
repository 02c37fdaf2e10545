// The contract of everything in the service registry.
#pragma once

#include <string_view>
#include <utility>

#include "engine/ref.h"

namespace mall::kit {

// Each service interface also has a kInterfaceName, under which the registry reports it.
class IZavService : public Object {
public:
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string_view ServiceName() const = 0;
};

// A callback for a caller that cannot be told to forget it: it calls the method for as long as the object lives.
template <class Owner, class Method, class... Bound>
auto WhileAlive(Owner* owner, Method method, Bound... bound) {
    return [target = Ref<Owner>(owner), method, bound...](auto&&... arguments) {
        if (target) ((*target).*method)(bound..., std::forward<decltype(arguments)>(arguments)...);
    };
}

}  // namespace mall::kit
