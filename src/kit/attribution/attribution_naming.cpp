/*
 * Cleans names of their tracking ids and shortens those that exceed the user property limit. The
 * hash depends on the text alone, so a name gets the same short form in each run.
 */
#include "kit/attribution/attribution_naming.h"

#include <set>

#include <re2/re2.h>

#include "engine/per_run.h"
#include "engine/text/strings.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {
namespace {

PerRun<std::set<std::string>> loggedShortForms;

std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t hash = 0x811C9DC5;
    // Reading bytes as unsigned gives non-ASCII names the same hash whether or not plain char is
    // signed.
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 16777619;
    return hash;
}

// MurmurHash3's finaliser. FNV alone leaves ids that differ in their last character close together.
std::uint32_t Avalanche(std::uint32_t hash) {
    hash = (hash ^ (hash >> 16)) * 0x85EBCA6B;
    hash = (hash ^ (hash >> 13)) * 0xC2B2AE35;
    return hash ^ (hash >> 16);
}

}  // namespace

std::string AttributionNaming::StripTrackingSuffix(std::string_view name) {
    static const RE2 TrackingIdSuffix(R"(\((?:[0-9a-fA-F]{24,32}|[0-9]{8,20})\)$)");
    std::string stripped = Trim(name);
    // Only an id at the very end goes, so "Summer (2024)" stays whole: four digits are too few.
    RE2::Replace(&stripped, TrackingIdSuffix, "");
    return Trim(stripped);
}

std::string AttributionNaming::ToUserPropertyValue(std::string_view name) {
    const std::string stripped = StripTrackingSuffix(name);
    if (stripped.empty()) return std::string(NoneValue);
    if (CharacterCount(stripped) <= MaxUserPropertyLength) return stripped;

    // At most 27 characters, "~" and 6 hex digits make 34, within the limit of 36. The hash covers
    // the whole stripped name, so differences past the cut still count.
    const std::string shortForm = Truncate(stripped, ShortPrefixLength) + "~" + Hash6(stripped);
    if (loggedShortForms->emplace(name).second) {
        KitLog::Info("Name shortened for Firebase (36-char limit): '{0}' -> '{1}'", name, shortForm);
    }
    return shortForm;
}

std::uint32_t AttributionNaming::Hash32(std::string_view value) { return Avalanche(Fnv1a(value)); }

std::string AttributionNaming::Hash6(std::string_view value) { return ToText(Hash32(value) & 0xFFFFFF, "x6"); }

}  // namespace mall::kit
