// Feeds libFuzzer's input to everything that reads text from a server, a stored record or another program. Besides
// what the sanitizers find, it stops at a result that a caller could not use.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/text/json.h"
#include "kit/ads/ecpm/ecpm_record.h"
#include "kit/attribution/attribution_record.h"
#include "kit/experiments/experiment_definition.h"
#include "kit/experiments/experiment_engine.h"
#include "kit/experiments/experiment_record.h"
#include "kit/runtime/zav_mini_json.h"
#include "services/privacy/privacy_strings.h"

namespace mall {
namespace {

using namespace kit;

void Expect(bool holds) {
    if (!holds) std::abort();
}

void ReadJson(std::string_view text) {
    const Json value = ZavMiniJson::TryParse(text);
    const std::string written = ZavMiniJson::Serialize(value);
    Expect(ZavMiniJson::Serialize(ZavMiniJson::Parse(written)) == written);

    AttributionRecord::FromJson(value, 0).ToJson();
    ExperimentRecord::FromJson(value).ToJson();
    EcpmRecord::FromJson(value, 0).ToJson();
}

// As remote values and texts are read: whatever is mended must come out as JSON that the strict reader takes.
void ReadMending(std::string_view text) {
    std::vector<int> mendedLines;
    if (const std::optional<Json> value = Json::ParseMending(text, mendedLines)) {
        const std::string written = value->Dump();
        const std::optional<Json> again = Json::Parse(written);
        Expect(again && again->Dump() == written);
    }
}

void ReadExperiments(std::string_view text) {
    for (const ExperimentDefinition& experiment : ExperimentDefinition::ParseList(text)) {
        Expect(IsValidPropertyName("ab_" + experiment.Id));
        Expect(ExperimentEngine::Bucket(text, experiment).Weight > 0);
        ExperimentDefinition::MatchesAny(experiment.Networks, experiment.Campaigns);
    }
}

// The first line is the privacy string, and the rest its list of sections.
void ReadPrivacyStrings(std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    privacy_strings::GppSaleOptOut(first, text.substr(first.size()));
    privacy_strings::UsPrivacySaleOptOut(first);
}

}  // namespace
}  // namespace mall

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mall::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mall::ReadJson(text);
    mall::ReadMending(text);
    mall::ReadExperiments(text);
    mall::ReadPrivacyStrings(text);
    return 0;
}
