// The fixture for the services kit on its stand-ins, with the shipped profile. The kit is not started until a test
// says so.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"
#include "kit/config/zav_kit_config.h"
#include "sdk/journal.h"
#include "sdk/profile.h"
#include "support/engine/engine_test.h"

namespace mall {

class KitTest : public EngineTest {
public:
    // Long enough for every stand-in without a scripted delay to have answered.
    static constexpr double kSettleSeconds = 1;

    // data/config/zavkit-config.json, to be changed at will.
    static kit::ZavKitConfig ShippedConfig();

    // Initializes the kit, ends the consent flow as the game's loading would, and lets the answers arrive.
    void StartKit(const kit::ZavKitConfig& config = ShippedConfig());
    void Settle() { Run(kSettleSeconds); }

    // The outside world. Both hold across Relaunch.
    void Script(const std::string& profileKey, sdk::Profile::Setting value);
    void Script(const std::string& profileKey, std::same_as<int> auto value) {
        Script(profileKey, sdk::Profile::Setting(1.0 * value));
    }
    // What the next fetch will find on the server.
    void ServeRemote(std::string_view key, Json value);

    void Relaunch();

    // What a stand-in has been told in this run, oldest first. An empty name matches any.
    static std::vector<sdk::JournalEntry> Sent(std::string_view service, std::string_view call,
                                               std::string_view name = {});
    static std::vector<std::string> SentNames(std::string_view service, std::string_view call);
    // The analytics events of that name.
    static std::vector<sdk::JournalEntry> Events(std::string_view name) { return Sent("analytics", "event", name); }
    // The latest value of an analytics user property; empty if it has not been set.
    static std::string UserProperty(std::string_view name);
    // A field as text; empty if the entry has none of that name.
    static std::string FieldText(const sdk::JournalEntry& entry, std::string_view field);
    // events.jsonl, with what earlier launches wrote.
    std::string JournalFile() const;

private:
    std::map<std::string, sdk::Profile::Setting> script_;
    Json remoteValues_;
};

namespace sdk {
void PrintTo(const Field& field, std::ostream* out);
void PrintTo(const JournalEntry& entry, std::ostream* out);
}  // namespace sdk

}  // namespace mall
