// How the stand-ins behave: profile.json of the configuration folder, read once per run.
//
// Nested members are addressed with dots ("consent.region"), list elements by their index. Every reader names its own
// fallback, so a missing file is a working profile. Tests change values at any time with Set.
#pragma once

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace mall::sdk {

class Profile {
public:
    using Setting = std::variant<bool, double, std::string>;

    // Text that is not a JSON object is reported and gives an empty profile.
    static Profile Parse(std::string_view json);

    // Null when the key is absent.
    const Setting* Find(std::string_view key) const;

    // The fallback answers for a key that is absent or of another type.
    bool Flag(std::string_view key, bool fallback = false) const;
    double Number(std::string_view key, double fallback = 0) const;
    std::string Text(std::string_view key, std::string_view fallback = {}) const;

    void Set(std::string_view key, Setting value);
    void Set(std::string_view key, std::same_as<int> auto value) { Set(key, Setting(static_cast<double>(value))); }

private:
    std::map<std::string, Setting, std::less<>> settings_;
};

Profile& CurrentProfile();

// The one simulated network. The fetch, the probe, reachability and ad loads all follow it.
bool IsOnline();
void SetOnline(bool online);

}  // namespace mall::sdk
