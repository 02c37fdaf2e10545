/*
 * Gathers figures on a playtest by polling the scene each frame and listening to the money
 * manager's income event. Observe drives it: a money manager not seen before opens a new visit,
 * and the purchase timer and the income handler then write to the last visit in the list. The
 * static counts and the state hash use none of this and read the scene and the saved values afresh
 * at each call.
 */
#include "playtest/tally.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/save_manager.h"
#include "economy/money/money_manager.h"
#include "economy/money/money_storage.h"
#include "economy/ownership/ownership_base.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/time.h"
#include "player/player_movement.h"
#include "world/areas/area.h"
#include "world/areas/stack_drop_area.h"
#include "world/storage/storage.h"

namespace mall {
namespace {

// FNV-1a.
class Hash {
public:
    void Add(std::string_view text) {
        for (const unsigned char byte : text) value_ = (value_ ^ byte) * kPrime;
    }
    // The separators keep neighbouring numbers apart: without them 1 and 23 would hash like 12 and
    // 3.
    void Add(Vec3 point) { Add(fmt::format("{},{},{};", point.x, point.y, point.z)); }
    std::uint64_t Value() const { return value_; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001B3;
    std::uint64_t value_ = 0xCBF29CE484222325;
};

// Climbs from the pile's own node and takes the first level with an area beneath it, so the
// nearest one wins. A pile with none on the way up counts as Null.
OwnershipType ShopOf(const Component& pile) {
    for (Ref<Node> above = pile.node(); above; above = above->Parent()) {
        if (const auto area = above->GetInChildren<Area>()) return area->ownershipType;
        if (const auto area = above->GetInChildren<StackDropArea>()) return area->type;
    }
    return OwnershipType::Null;
}

std::vector<Ref<OwnershipBase>> Ownerships() { return Scene::FindAll<OwnershipBase>(Search::IncludeInactive); }

int CountOwned(const std::vector<Ref<OwnershipBase>>& ownerships) {
    return static_cast<int>(std::ranges::count_if(ownerships, [](auto ownership) { return ownership->OwnedProp(); }));
}

}  // namespace

void Tally::Observe() {
    if (const auto money = MoneyManager::instance; money && money != watched_) {
        watched_ = money;
        ownerships_ = Ownerships();
        money->OnIncome.Add(this, [this](Storage& pile, int) { CountCustomer(pile); });
        // Must come before the timing below and before any income, as both use visits.back().
        visits.push_back({.map = SaveManager::GetCurrentMapIndex(), .arrivedAt = Time::Real()});
        waitingSince_ = Time::Real();
    }
    constexpr int kFramesBetweenTimings = 60;
    constexpr int kFramesBetweenCounts = 600;  // counting walks the whole scene
    if (watched_ && Time::FrameCount() % kFramesBetweenTimings == 0) TimePurchases();
    if (Time::FrameCount() % kFramesBetweenCounts != 0) return;
    agentsPeak = std::max(agentsPeak, static_cast<int>(Scene::FindAll<NavAgent>().size()));
}

// A map with nothing left to buy keeps nobody waiting.
void Tally::TimePurchases() {
    const int owned = CountOwned(ownerships_);
    const bool ownsAll = owned == std::ssize(ownerships_);
    Visit& visit = visits.back();
    // Taken before the timer restarts, so the wait that a purchase has just ended still counts:
    // bought at 10 s, next change noticed at 70 s, wait 60 s.
    visit.longestWait = std::max(visit.longestWait, Time::Real() - waitingSince_);
    // The exchange stands first so that owned_ is updated even when everything is owned.
    if (std::exchange(owned_, owned) != owned || ownsAll) waitingSince_ = Time::Real();
    if (ownsAll && !visit.secondsToOwnAll) visit.secondsToOwnAll = Time::Real() - visit.arrivedAt;
}

double Tally::LongestWait() const {
    // The maximum of an empty range is undefined, hence the check.
    return visits.empty() ? 0 : std::ranges::max(visits, {}, &Visit::longestWait).longestWait;
}

void Tally::CountCustomer(Storage& pile) {
    const OwnershipType shop = ShopOf(pile);
    ++served[shop];
    visits.back().shopsPaid.insert(shop);
}

// Needs at least one visit.
std::set<OwnershipType> Tally::UnservedShops() const {
    std::set<OwnershipType> shops;
    for (const Ref<MoneyStorage> pile : Scene::FindAll<MoneyStorage>(Search::IncludeInactive)) {
        if (const OwnershipType shop = ShopOf(*pile); !visits.back().shopsPaid.contains(shop)) shops.insert(shop);
    }
    return shops;
}

int Tally::Ownable() { return static_cast<int>(Ownerships().size()); }

int Tally::Owned() { return CountOwned(Ownerships()); }

// Order counts: the same values added in another sequence give another hash.
std::uint64_t Tally::StateHash() {
    Hash hash;
    for (const std::string& key : Prefs::Keys()) {
        std::visit([&](const auto& value) { hash.Add(fmt::format("{}={};", key, value)); }, *Prefs::Get(key));
    }
    if (const auto player = PlayerMovement::instance) hash.Add(player->Position());
    for (const Ref<NavAgent> agent : Scene::FindAll<NavAgent>()) hash.Add(agent->Position());
    return hash.Value();
}

}  // namespace mall
