/*
 * Converts the experiment record to Json and back. ToJson and FromJson handle the record as a
 * whole, while Pack and Unpack do the same for one enrolment; each pair has to agree on its keys.
 * Reading is lenient: a missing field takes a default and a list entry of the wrong type is
 * dropped, so one bad entry does not cost the user the others.
 */
#include "kit/experiments/experiment_record.h"

#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "kit/runtime/json_fields.h"

namespace mall::kit {
namespace {

constexpr int kFormatVersion = 1;

// These keys live in records already stored, so renaming one makes Unpack fall back to its default
// for existing users.
Json Pack(const ExperimentEnrollment& enrollment) {
    return Json::Object{{"exp", enrollment.ExperimentId},
                        {"variant", enrollment.Variant},
                        {"layer", enrollment.Layer},
                        {"network", enrollment.Network},
                        {"campaign", enrollment.Campaign},
                        {"attribState", enrollment.AttribState},
                        {"matchDelaySec", enrollment.MatchDelaySec},
                        {"enrolledAt", enrollment.EnrolledAtUnix},
                        {"late_paid", enrollment.LatePaid},
                        {"payload", enrollment.PayloadSnapshot}};
}

ExperimentEnrollment Unpack(const Json& entry) {
    return {.ExperimentId = Str(entry, "exp", ""),
            .Variant = Str(entry, "variant", ""),
            .Layer = Str(entry, "layer", ""),
            .Network = Str(entry, "network", ""),
            .Campaign = Str(entry, "campaign", ""),
            .AttribState = Str(entry, "attribState", ""),
            .MatchDelaySec = Num(entry, "matchDelaySec", -1),
            .EnrolledAtUnix = Num(entry, "enrolledAt", 0),
            .LatePaid = Bool(entry, "late_paid", false),
            .PayloadSnapshot = entry["payload"].Members()};
}

}  // namespace

// For example "shop=b (layer ui, paid net/camp, delay 12s, late_paid)"; the last part appears only
// for late paid users.
std::string ExperimentEnrollment::ToString() const {
    return Format("{0}={1} (layer {2}, {3} {4}/{5}, delay {6:F0}s{7})", ExperimentId, Variant, Layer, AttribState,
                  Network, Campaign, MatchDelaySec, LatePaid ? ", late_paid" : "");
}

Json ExperimentRecord::ToJson() const {
    Json::Array packed;
    for (const ExperimentEnrollment& enrollment : enrollments) packed.push_back(Pack(enrollment));
    return Json::Object{{"v", kFormatVersion},
                        {"sid", stableId},
                        {"enr", packed},
                        {"skipped", Json::Array(skipped.begin(), skipped.end())},
                        {"applied", Json::Object(applied.begin(), applied.end())},
                        {"level", lastAppliedLevel}};
}

ExperimentRecord ExperimentRecord::FromJson(const Json& stored) {
    // A missing level reads as -1, none applied yet. The number is clamped to the range of int
    // instead of overflowing.
    ExperimentRecord record{.stableId = Str(stored, "sid", ""),
                            .lastAppliedLevel = SaturateToInt(Num(stored, "level", -1))};
    for (const Json& entry : stored["enr"].Items()) {
        if (entry.IsObject()) record.enrollments.push_back(Unpack(entry));
    }
    for (const Json& id : stored["skipped"].Items()) {
        if (id.IsString()) record.skipped.push_back(id.AsString());
    }
    for (const auto& [id, variant] : stored["applied"].Members()) {
        // If an entry is dropped here, its enrolment counts as not yet applied, and the next
        // ApplyPending that allows its level puts it into force again.
        if (variant.IsString()) record.applied.Set(id, variant.AsString());
    }
    return record;
}

}  // namespace mall::kit
