// The kit's configuration as JSON text. Absent keys, and values of the wrong type, take their defaults; unknown members
// are ignored.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kit/config/zav_kit_config.h"

namespace mall::kit {

class ZavKitJsonConfig {
public:
    // Each reader gives none after logging why.
    static std::optional<ZavKitJsonConfig> FromJson(std::string_view text);
    static std::optional<ZavKitJsonConfig> FromResourcesFile(std::string_view name);
    static std::optional<ZavKitJsonConfig> FromFile(const std::filesystem::path& path);

    static ZavKitJsonConfig FromKitConfig(ZavKitConfig config) { return ZavKitJsonConfig(std::move(config)); }

    // A new project's starting point: the defaults, with a placeholder wherever the project must fill something in.
    static ZavKitJsonConfig CreateDefault();

    ZavKitConfig ToKitConfig() const { return config_; }
    std::string ToJson(bool prettyPrint) const;
    void SaveToFile(const std::filesystem::path& path, bool prettyPrint) const;

private:
    explicit ZavKitJsonConfig(ZavKitConfig config) : config_(std::move(config)) {}

    ZavKitConfig config_;
};

}  // namespace mall::kit
