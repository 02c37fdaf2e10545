// Everything the eCPM tracker remembers across launches, and its stored form. Frozen values are kept as the text that
// was published, so that they read the same for the life of the install.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/json.h"

namespace mall::kit {

struct EcpmRecord {
    struct Tally {
        std::int64_t impressions = 0;
        double revenue = 0;

        void Add(double revenueUsd);
        double Ecpm() const;  // 0 without impressions
    };
    struct Cohort {
        std::string value;
        double atUnix = 0;
        std::int64_t impressions = 0;
        std::string reason;
    };
    struct FirstInter {
        std::string value;
        std::string source;
        std::optional<std::string> group;
    };
    // A ready event still to be logged, with the generation of the change it announces. Generations count within one
    // run, so those read from the store are 0, and any fetch will do for them.
    using PendingReady = std::optional<std::int64_t>;

    double startUnix = 0;
    Tally counted;  // the configured formats
    Tally interstitials;
    bool interEligible = false;  // measured from its very first interstitial

    std::optional<Cohort> cohort;
    std::optional<FirstInter> firstInter;
    std::map<int, std::string> checkpoints;
    PendingReady cohortReady;
    PendingReady firstInterReady;
    std::map<int, std::int64_t> checkpointsReady;

    std::vector<double> levelHistory;  // revenue of the last interstitials, oldest first
    std::optional<std::string> level;
    double lifetimeRevenue = 0;
    int tier = 0;

    void TrimLevelHistory(int size);
    double LevelAverage() const;

    Json ToJson() const;
    static EcpmRecord FromJson(const Json& stored, double now);
    // Such a record holds the cohort only; FromJson leaves the rest empty.
    static bool PredatesInterstitials(const Json& stored);
};

}  // namespace mall::kit
