// Advertisers bid more for players who are likely to pay, so the first rewarded ad that loads says something about
// this one. The verdict becomes the user property "potential_iap_user", at most once a launch.
#pragma once

#include "engine/routines/routine.h"

namespace mall::kit {

class PotentialIapUser : public Object {
public:
    static constexpr float RemoteConfigWaitTimeout = 5;

    enum class Waiting { Logged, Silent };

    // A threshold of 0 or less, here and in the remote values, means no verdict.
    explicit PotentialIapUser(float configuredThreshold) : configuredThreshold_(configuredThreshold) {}

    // Gives the remote threshold a few seconds to arrive.
    Job CheckEcpmThresholdWithDelay(double loadRevenue, Waiting waiting);

private:
    void CheckEcpmThreshold(double loadRevenue);

    float configuredThreshold_;
    bool decided_ = false;
};

}  // namespace mall::kit
