// A place to lie down by the pool.
//
//     free --picked--> taken --the rest is over--> dirty --its task is done--> free
#pragma once

#include <string_view>

#include "world/areas/chair_base.h"

namespace mall {

class ParticleSystem;
class Task;

class PoolChair : public ChairBase {
public:
    // Its cleaning. Without one it stays dirty after the first guest.
    Ref<Task> taskRef;
    bool enableDebugLogs = false;

    bool isDirty = false;

    bool isAvailable() const { return !isDirty && !IsOccupied; }
    void Clean() { isDirty = false; }

    // The whole stay: it ends when the customer has left again.
    Job Sit(Ref<Customer> customer) override;
    // The lounger counts as occupied until Sit has ended.
    Job Leave() override;

    void Start() override;

protected:
    PoolChair() = default;

    virtual Routine SittingAnimation(Ref<Customer> customer);

private:
    void AskForCleaning();
    void D(std::string_view msg, bool warn = false) const;
};

class LoungeChair final : public PoolChair {};
class HammockChair final : public PoolChair {};

class SunbedChair final : public PoolChair {
public:
    // Both optional. The deformer is enabled for as long as somebody lies there.
    Ref<ParticleSystem> particleToPlay;
    Ref<Component> deformerToPlay;

private:
    Routine SittingAnimation(Ref<Customer> customer) override;
};

}  // namespace mall
