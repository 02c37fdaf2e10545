// Remote prices in place of those in the tables: for each map, a JSON object from ownership id to price.
// They are read at the first fetch and hold for the run. Outlasts its scene; a later copy destroys itself.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace mall {

class OwnershipPriceConfig final : public Component {
public:
    static constexpr std::string_view KEY_PREFIX = "ownership_prices_map";
    static constexpr int LEGACY_MAP_KEY_COUNT = 5;
    static int MAP_KEY_COUNT();

    static inline Ref<OwnershipPriceConfig> Instance;

    bool IsReady() const { return isLoaded_; }
    // Before the prestige multiplier. Nothing until the first fetch.
    std::optional<int> TryGetPrice(int mapIndex, const std::string& entryId);
    // A map whose value is malformed in any way gets no overrides at all.
    void LoadPricesForMap(int mapIndex);
    void ClearCache() { pricesByMap_.clear(); }

    void OnCreate() override;
    void Start() override;

private:
    void OnRemoteConfigFetched();

    std::map<int, std::map<std::string, int>> pricesByMap_;
    bool isLoaded_ = false;
};

}  // namespace mall
