#include "support/kit/kit_test.h"

#include <fstream>
#include <iterator>

#include "engine/storage/text_assets.h"
#include "kit/config/zav_kit_json_config.h"
#include "kit/consent/consent_manager.h"
#include "kit/runtime/zav_coroutine_runner.h"
#include "kit/zav_kit.h"

namespace mall {

kit::ZavKitConfig KitTest::ShippedConfig() {
    return kit::ZavKitJsonConfig::FromResourcesFile("zavkit-config").value().ToKitConfig();
}

void KitTest::StartKit(const kit::ZavKitConfig& config) {
    kit::ZavKit::Initialize(config);
    kit::ZavCoroutineRunner::Run(kit::ConsentManager::HandleGDPR());
    Settle();
}

void KitTest::Script(const std::string& profileKey, sdk::Profile::Setting value) {
    sdk::CurrentProfile().Set(profileKey, value);
    // Moved from only now: the profile has to get its copy on the line before, or it would be
    // handed an emptied setting.
    script_[profileKey] = std::move(value);
}

void KitTest::ServeRemote(std::string_view key, Json value) {
    remoteValues_.Set(key, std::move(value));
    // The whole object is written out each time, so a second key joins the first instead of
    // replacing it.
    TextAssets::Override("config/remote-values.json", remoteValues_.Dump());
}

void KitTest::Relaunch() {
    EngineTest::Relaunch();
    // Runs after the base relaunch, so the settings go to the profile that is current by then.
    for (const auto& [key, value] : script_) sdk::CurrentProfile().Set(key, value);
    if (remoteValues_.IsObject()) TextAssets::Override("config/remote-values.json", remoteValues_.Dump());
}

std::vector<sdk::JournalEntry> KitTest::Sent(std::string_view service, std::string_view call, std::string_view name) {
    std::vector<sdk::JournalEntry> entries;
    for (const sdk::JournalEntry& entry : sdk::CurrentJournal().Recent()) {
        if (entry.service == service && entry.call == call && (name.empty() || entry.name == name)) {
            entries.push_back(entry);
        }
    }
    return entries;
}

std::vector<std::string> KitTest::SentNames(std::string_view service, std::string_view call) {
    std::vector<std::string> names;
    for (const sdk::JournalEntry& entry : Sent(service, call)) names.push_back(entry.name);
    return names;
}

std::string KitTest::UserProperty(std::string_view name) {
    // An empty `name` would match every property here, as it does in Sent.
    const std::vector<sdk::JournalEntry> writes = Sent("analytics", "property", name);
    return writes.empty() ? "" : FieldText(writes.back(), "value");
}

std::string KitTest::FieldText(const sdk::JournalEntry& entry, std::string_view field) {
    const sdk::Value* value = sdk::FindField(entry.fields, field);
    return value ? sdk::ValueText(*value) : "";
}

std::string KitTest::JournalFile() const {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream file(settings.dataDir / "events.jsonl");
    return {std::istreambuf_iterator<char>(file), {}};
}

void sdk::PrintTo(const Field& field, std::ostream* out) { *out << field.name << '=' << ValueText(field.value); }

// GoogleTest finds these overloads by the namespace of the argument. The fields go through
// PrintToString, which uses the overload above for each of them.
void sdk::PrintTo(const JournalEntry& entry, std::ostream* out) {
    *out << entry.service << '.' << entry.call << ' ' << entry.name << ' ' << testing::PrintToString(entry.fields);
}

}  // namespace mall
