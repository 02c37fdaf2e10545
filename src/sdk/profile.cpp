/*
 * Turns profile.json into a flat table of settings and answers lookups from it. ReadProfile loads
 * the text, Parse checks it and Flatten fills the table through Set. CurrentProfile, IsOnline and
 * SetOnline work on the same table, so a change made through one is seen by the others; none of
 * them writes the file back.
 */
#include "sdk/profile.h"

#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/storage/text_assets.h"
#include "engine/text/json.h"

namespace mall::sdk {
namespace {

constexpr std::string_view kOnlineKey = "online";

// {"consent": {"region": "EU"}, "ads": [true]} becomes "consent.region" = "EU" and "ads.0" = true.
// Objects and lists get no entry of their own, and a null leaves none, so Find gives null for
// them.
void Flatten(const std::string& key, const Json& value, Profile& profile) {
    if (value.IsBool()) profile.Set(key, value.AsBool());
    if (value.IsNumber()) profile.Set(key, value.AsDouble());
    if (value.IsString()) profile.Set(key, value.AsString());

    // The root has an empty key and adds no dot; otherwise its members would be stored as
    // ".consent".
    const std::string prefix = key.empty() ? key : key + '.';
    for (const auto& [name, member] : value.Members()) Flatten(prefix + name, member, profile);
    for (int index = 0; const Json& item : value.Items()) Flatten(prefix + std::to_string(index++), item, profile);
}

template <class T>
T ValueOr(const Profile::Setting* setting, T fallback) {
    // The type must match exactly, with no conversion: asking for the Number of a setting that
    // holds true gives the fallback.
    const T* value = std::get_if<T>(setting);
    return value ? *value : fallback;
}

// A profile that cannot be read is passed over as one that is no JSON.
Profile ReadProfile() {
    try {
        // A missing file is read as "{}" and passes without a warning; one that exists but cannot
        // be read throws and is reported below.
        return Profile::Parse(TextAssets::LoadConfig("profile.json").value_or("{}"));
    } catch (const UnreadableFile& unreadable) {
        Log::Warning("Ignoring profile.json: {}", unreadable.what());
        return {};
    }
}

struct RunProfile : Profile {
    RunProfile() : Profile(ReadProfile()) {}
};
PerRun<RunProfile> current;

}  // namespace

Profile Profile::Parse(std::string_view json) {
    Profile profile;
    // Stands for text that parses but is no object, such as "[1]"; for text that does not parse,
    // the parser is handed the string to give its own reason.
    std::string error = "it is not a JSON object";
    if (const std::optional<Json> root = Json::Parse(json, &error); root && root->IsObject()) {
        Flatten("", *root, profile);
    } else {
        Log::Warning("Ignoring profile.json: {}", error);
    }
    return profile;
}

// The pointer leads into the table itself, so a later Set of the same key changes what it shows.
const Profile::Setting* Profile::Find(std::string_view key) const {
    const auto setting = settings_.find(key);
    return setting == settings_.end() ? nullptr : &setting->second;
}

bool Profile::Flag(std::string_view key, bool fallback) const { return ValueOr(Find(key), fallback); }
double Profile::Number(std::string_view key, double fallback) const { return ValueOr(Find(key), fallback); }

std::string Profile::Text(std::string_view key, std::string_view fallback) const {
    // The fallback becomes a std::string so that T is the very type the variant holds.
    return ValueOr(Find(key), std::string(fallback));
}

// Replaces the type along with the value, so setting text over a number makes Number return its
// fallback from then on.
void Profile::Set(std::string_view key, Setting value) { settings_[std::string(key)] = std::move(value); }

Profile& CurrentProfile() { return *current; }

bool IsOnline() { return current->Flag(kOnlineKey, true); }
void SetOnline(bool online) { current->Set(kOnlineKey, Profile::Setting(online)); }

}  // namespace mall::sdk
