// What the device knows of its connection.
#pragma once

#include <memory>
#include <string>

#include "sdk/services.h"

namespace mall::sdk {

class INetwork : public Service {
public:
    static std::unique_ptr<INetwork> CreateLocal();

    // Whether any network is there. Sends nothing.
    virtual bool IsReachable() const = 0;

    // Whether the address answers a GET in time. Completes exactly once.
    virtual void Probe(const std::string& url, float timeoutSeconds, Completion done) = 0;
};

}  // namespace mall::sdk
