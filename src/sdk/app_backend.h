// The app backend: its one-time readiness check and its remote values.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/services.h"

namespace mall::sdk {

class IAppBackend : public Service {
public:
    static std::unique_ptr<IAppBackend> CreateLocal();

    virtual void CheckDependencies(Completion done) = 0;
};

enum class FetchStatus { Success, Failure, Pending };

// Fetched values stay invisible until they are activated. Activated values last across launches and failed fetches.
class IRemoteValues : public Service {
public:
    static std::unique_ptr<IRemoteValues> CreateLocal();

    // Always asks the server. A call that completes may still have fetched nothing: see LastFetchStatus.
    virtual void Fetch(Completion done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // What the server sent that could not be used, when that is why the last fetch fetched nothing.
    virtual Failure LastFetchProblem() const { return std::nullopt; }
    virtual void Activate(Completion done) = 0;

    // Null unless the key came from the server. Valid until the next activation.
    virtual const std::string* GetValue(std::string_view key) const = 0;
};

}  // namespace mall::sdk
