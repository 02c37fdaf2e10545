#pragma once

#include <functional>

namespace mall::kit {

class IZavScheduler {
public:
    virtual ~IZavScheduler() = default;

    // Runs the action after that much real time; with no delay, inside the call. It cannot be cancelled, and an
    // exception from it is logged.
    virtual void After(float seconds, std::function<void()> action) = 0;
};

// Waits on the kit's routine host, so whatever is still scheduled is dropped with it.
class CoroutineScheduler final : public IZavScheduler {
public:
    static CoroutineScheduler& Instance();

    void After(float seconds, std::function<void()> action) override;
};

}  // namespace mall::kit
