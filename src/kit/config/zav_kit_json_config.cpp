/*
 * Turns JSON text into a ZavKitConfig and back, driven by the keys that ForEachKey lists for each
 * record. Reading starts from a default-built config and overwrites the fields for which the text
 * has a usable value. The file readers only fetch the text and hand it to FromJson, which turns a
 * format error into a log line and an empty result. Writing walks the same records, so one key
 * list serves both directions. The debug flag is handled by hand both ways, because its place in
 * the JSON differs from its place in the struct.
 */
#include "kit/config/zav_kit_json_config.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/storage/text_assets.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "kit/config/config_keys.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_mini_json.h"

namespace mall::kit {
namespace {

constexpr std::string_view kGeneralSection = "general";
constexpr std::string_view kDebugLogsKey = "enableDebugLogs";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A type counts as a record when ForEachKey accepts it. A field that ForEachKey does not pass on
// is neither read nor written by the generic code below.
template <class T>
concept Record = requires(T& record) { ForEachKey(record, [](std::string_view, auto&) {}); };

// Each Read leaves the field as it is when the JSON value is of no use to it.
void Read(const Json& json, bool& field) { field = json.AsBool(field); }
void Read(const Json& json, int& field) { field = json.AsInt(field); }
void Read(const Json& json, float& field) { field = json.AsFloat(field); }
void Read(const Json& json, double& field) { field = json.AsDouble(field); }
void Read(const Json& json, std::string& field) { field = json.AsString(field); }
// Declared ahead of its body because the list reader below calls it for lists of records, such as
// the ladder rungs.
void Read(const Json& json, Record auto& record);

template <class Element>
void Read(const Json& json, std::vector<Element>& list) {
    // Something other than an array keeps the default list, while an array replaces it whole: for
    // levelThresholds, {5, 24} by default, [10] gives {10} and [] gives an empty list.
    if (!json.IsArray()) return;
    list.clear();
    // The element is added before it is read, so an item of no use still takes a place, with its
    // default value: a 0 in a list of numbers.
    for (const Json& item : json.Items()) Read(item, list.emplace_back());
}

void Read(const Json& json, Record auto& record) {
    // Calls itself for nested records, so "ads" leads on to "ladder" and from there to the rungs.
    ForEachKey(record, [&json](std::string_view key, auto& field) { Read(json[key], field); });
}

template <class T>
Json Write(T field) {
    Json json = Json::Object();
    // The order of the branches matters: a float must be caught before the general conversion,
    // which would widen it directly. What is neither a record nor convertible is taken to be a
    // list.
    if constexpr (Record<T>) {
        ForEachKey(field, [&json](std::string_view key, const auto& inner) { json.Set(key, Write(inner)); });
    } else if constexpr (std::same_as<T, float>) {
        json = ParseDouble(ToText(field)).value_or(field);  // 0.1, not the 0.100000001 that widening gives
    } else if constexpr (std::convertible_to<T, Json>) {
        json = std::move(field);
    } else {
        json = Json::Array();
        for (const auto& element : field) json.Add(Write(element));
    }
    return json;
}

// Searches the raw text, quotes included, so it reports even when the text then fails to parse. It
// only logs; reading goes on.
void ReportRetiredKey(std::string_view text) {
    if (!Contains(text, "\"levelCompletedToken\"")) return;
    KitLog::Error(
        "Config uses \"levelCompletedToken\" — rename it back to \"levelFinishedToken\". The 1.5.2 rename was "
        "reverted in 1.6.2, so \"levelCompletedToken\" is IGNORED and the Adjust level-completion event will not "
        "fire.");
}

}  // namespace

std::optional<ZavKitJsonConfig> ZavKitJsonConfig::FromJson(std::string_view text) {
    ReportRetiredKey(text);
    try {
        const Json json = ZavMiniJson::Parse(text);
        // Thrown inside the try so that a valid text with the wrong root, such as [], ends in the
        // same log line and empty result as a syntax error.
        if (!json.IsObject()) throw JsonFormatError("JSON must represent an object");
        ZavKitConfig config;
        Read(json[kGeneralSection][kDebugLogsKey], config.enableDebugLogs);
        Read(json, config);
        return ZavKitJsonConfig(std::move(config));
    } catch (const JsonFormatError& error) {
        KitLog::Error("Failed to parse JSON config: {0}", error.what());
        return std::nullopt;
    }
}

std::optional<ZavKitJsonConfig> ZavKitJsonConfig::FromResourcesFile(std::string_view name) {
    try {
        // Once a text is found, the result is FromJson's, even an empty one, so a malformed file
        // is not also reported as missing.
        if (const auto text = TextAssets::LoadConfig(name)) return FromJson(*text);
    } catch (const UnreadableFile& unreadable) {
        KitLog::Error("Failed to read JSON config: {0}", unreadable.what());
        return std::nullopt;
    }
    KitLog::Error("JSON config file not found: Resources/{0}", name);
    return std::nullopt;
}

std::optional<ZavKitJsonConfig> ZavKitJsonConfig::FromFile(const std::filesystem::path& path) {
    // Declared outside the try so that three outcomes stay apart: unreadable, not found (no value)
    // and read.
    std::optional<std::string> text;
    try {
        text = ReadTextFile(path);
    } catch (const UnreadableFile& unreadable) {
        KitLog::Error("Failed to read JSON config: {0}", unreadable.what());
        return std::nullopt;
    }
    if (!text) {
        KitLog::Error("JSON config file not found: {0}", path.string());
        return std::nullopt;
    }
    // Skips a leading byte order mark, which is three bytes long, so that the parser starts at the
    // JSON itself. The view points into `text`, which lives until FromJson returns.
    return FromJson(std::string_view(*text).substr(text->starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
}

ZavKitJsonConfig ZavKitJsonConfig::CreateDefault() {
    // Fields not named here keep their defaults from the struct: ads.interFrequency stays 90, for
    // example.
    return ZavKitJsonConfig({
        .ads = {.maxSdkKey = "YOUR_MAX_SDK_KEY",
                .androidInterstitialId = "YOUR_ANDROID_INTERSTITIAL_ID",
                .androidRewardedId = "YOUR_ANDROID_REWARDED_ID",
                .iosInterstitialId = "YOUR_IOS_INTERSTITIAL_ID",
                .iosRewardedId = "YOUR_IOS_REWARDED_ID"},
        .attribution = {.adjustAppToken = "YOUR_ADJUST_APP_TOKEN"},
        .firebaseProject = {.projectId = "YOUR_PROJECT_ID",
                            .projectNumber = "YOUR_PROJECT_NUMBER",
                            .storageBucket = "your-project.storage.example",
                            .androidApiKey = "YOUR_ANDROID_API_KEY",
                            .androidAppId = "YOUR_ANDROID_APP_ID",
                            .androidPackageName = "com.example.yourgame",
                            .iosApiKey = "YOUR_IOS_API_KEY",
                            .iosAppId = "YOUR_IOS_APP_ID",
                            .iosBundleId = "com.example.yourgame"},
        .facebook = {.appId = "YOUR_FACEBOOK_APP_ID",
                     .clientToken = "YOUR_FACEBOOK_CLIENT_TOKEN",
                     .appLabel = "Your App"},
    });
}

std::string ZavKitJsonConfig::ToJson(bool prettyPrint) const {
    Json json;
    json.Set(kGeneralSection, Json().Set(kDebugLogsKey, config_.enableDebugLogs));
    const Json sections = Write(config_);
    for (const auto& [name, section] : sections.Members()) json.Set(name, section);
    return prettyPrint ? ZavMiniJson::SerializeIndented(json) : ZavMiniJson::Serialize(json);
}

void ZavKitJsonConfig::SaveToFile(const std::filesystem::path& path, bool prettyPrint) const {
    std::ofstream file(path, std::ios::binary);
    // Flushes before the stream is tested, so a write error that buffering would hide until the
    // file closes is still noticed. The caller learns of a failure only through the log.
    if (file << ToJson(prettyPrint) << std::flush) {
        KitLog::Info("Config saved to: {0}", path.string());
    } else {
        KitLog::Error("Failed to save config: {0}", std::generic_category().message(errno));
    }
}

}  // namespace mall::kit
