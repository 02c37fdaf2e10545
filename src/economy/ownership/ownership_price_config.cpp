/*
 * Reads price overrides from the remote config, parses them strictly and caches them by map. Start
 * waits for the config to be ready; the first ready call sets `isLoaded_` and loads the known
 * maps. TryGetPrice answers from that cache and loads a map that is not in it yet.
 */
#include "economy/ownership/ownership_price_config.h"

#include <utility>

#include "core/singletons.h"
#include "economy/map_registry.h"
#include "engine/log.h"
#include "engine/text/json.h"
#include "services/vezo_razuvu_durezi.h"

namespace mall {
namespace {

using Prices = std::map<std::string, int>;

// A negative price would be a pad that can never be paid.
bool IsPrice(const Json& value) {
    // A fraction such as 12.5 and a number too large for an int are refused as well.
    return value.IsInteger() && value.AsLong() >= 0 && std::in_range<int>(value.AsLong());
}

std::optional<Prices> ParsePrices(std::string_view text, std::string& error) {
    const std::optional<Json> json = Json::Parse(text, &error);
    if (!json) return {};
    if (!json->IsObject() && !json->IsNull()) {
        error = "expected an object";
        return {};
    }
    Prices prices;
    for (const auto& [id, price] : json->Members()) {
        // One bad entry drops the whole map: {"a": 100, "b": -5} yields no price for a either, so
        // a map never mixes part of a remote set with the tables.
        if (!IsPrice(price)) {
            error = fmt::format("{} is no price for {}", price.Dump(), id);
            return {};
        }
        prices[id] = price.AsInt();
    }
    return prices;
}

// An absent text and a malformed one both give an empty map; they differ in the log only.
Prices ReadRemotePrices(const std::string& key) {
    const std::string text = VezoRazuvuDurezi::GetStringFrozen(key);
    if (text.empty()) {
        Log::Info("[OwnershipPriceConfig] No remote prices for {}", key);
        return {};
    }
    std::string error;
    const std::optional<Prices> prices = ParsePrices(text, error);
    if (!prices) {
        Log::Error("[OwnershipPriceConfig] Failed to parse {}: {}", key, error);
        return {};
    }
    Log::Info("[OwnershipPriceConfig] Loaded {} prices for {}", prices->size(), key);
    return *prices;
}

}  // namespace

int OwnershipPriceConfig::MAP_KEY_COUNT() { return MapRegistry::CountOr(LEGACY_MAP_KEY_COUNT); }

std::optional<int> OwnershipPriceConfig::TryGetPrice(int mapIndex, const std::string& entryId) {
    // Stops a lookup before the fetch from caching an empty map, which would then hide the real
    // prices.
    if (!isLoaded_) return {};
    LoadPricesForMap(mapIndex);
    const Prices& prices = pricesByMap_[mapIndex];
    const auto price = prices.find(entryId);
    return price != prices.end() ? std::optional(price->second) : std::nullopt;
}

void OwnershipPriceConfig::LoadPricesForMap(int mapIndex) {
    // An empty result counts as loaded too, so a map without prices is not read and logged on
    // every lookup.
    if (pricesByMap_.contains(mapIndex)) return;
    // Maps count from 0 here and from 1 in the key: index 0 reads ownership_prices_map1.
    pricesByMap_[mapIndex] = ReadRemotePrices(fmt::format("{}{}", KEY_PREFIX, mapIndex + 1));
}

void OwnershipPriceConfig::OnCreate() {
    if (KeepAsOnlyInstance(Instance, *this)) return;
    Log::Info("[OwnershipPriceConfig] Duplicate from a LoadingScene reload destroyed; keeping the first instance");
}

void OwnershipPriceConfig::Start() {
    VezoRazuvuDurezi::AddReadyListener(this, [this] { OnRemoteConfigFetched(); });
}

void OwnershipPriceConfig::OnRemoteConfigFetched() {
    // The listener stays registered until the config is really ready.
    if (!VezoRazuvuDurezi::IsReady()) return;
    VezoRazuvuDurezi::RemoveReadyListener(this);
    // Set for good by the first fetch; a later call ends here and leaves the prices alone.
    if (std::exchange(isLoaded_, true)) return;
    for (int map = 0; map < MAP_KEY_COUNT(); ++map) LoadPricesForMap(map);
    Log::Info("[OwnershipPriceConfig] Prices frozen for this session from the first fetch");
}

}  // namespace mall
