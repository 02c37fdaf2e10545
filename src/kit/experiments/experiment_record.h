// Everything the experiment engine remembers across launches, and its stored form.
#pragma once

#include <string>
#include <vector>

#include "engine/text/json.h"
#include "engine/text/ordered_map.h"

namespace mall::kit {

struct ExperimentEnrollment {
    std::string ExperimentId;
    std::string Variant;
    std::string Layer;
    // The attribution at the time of enrolment.
    std::string Network;
    std::string Campaign;
    std::string AttribState;
    double MatchDelaySec = -1;  // since the first launch; -1 when that is unknown
    double EnrolledAtUnix = 0;
    bool LatePaid = false;
    Json PayloadSnapshot = Json::Object{};  // served once the definition is gone

    std::string ToString() const;
};

struct ExperimentRecord {
    std::string stableId;
    std::vector<ExperimentEnrollment> enrollments;
    std::vector<std::string> skipped;              // experiments whose skip has been reported
    OrderedMap<std::string, std::string> applied;  // the variants in force, by experiment
    int lastAppliedLevel = -1;

    Json ToJson() const;
    static ExperimentRecord FromJson(const Json& stored);
};

}  // namespace mall::kit
