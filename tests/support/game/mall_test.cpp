/*
 * Lays out a floor plan with the map builder, prices what it sells, and lets the automatic player
 * play in it. The layout function runs first on a draft, whose purchase ids fill the price table,
 * and then on the real scene. Playing goes through one loop that steps the player until a
 * condition holds or time runs out, and then rests it.
 */
#include "support/game/mall_test.h"

#include "core/save_manager.h"
#include "economy/money/currency_manager.h"
#include "engine/storage/prefs.h"
#include "engine/storage/text_assets.h"
#include "player/player_movement.h"
#include "ui/popups/popup_manager.h"

namespace mall {

namespace {

constexpr float kAisle = 2;
constexpr float kLobbyDepth = 6;

// Shops stand from left to right with an aisle before, between and after them, centred on x = 0.
// Two shops of 9 by 8 make a floor 2 + 11 + 11 = 24 wide and 6 + 8 + 2 = 16 deep, with the shops'
// centres at x = -5.5 and 5.5.
void LayOutRow(MapBuilder& map, const MallTest::Kinds& kinds, std::vector<Ref<Node>>& nodes) {
    Vec2 size{kAisle, 0};
    for (const prefabs::ShopKind& kind : kinds) size = {size.x + kind.size.x + kAisle, std::max(size.y, kind.size.y)};
    Storey& ground = map.Floor({{-size.x / 2, 0}, {size.x / 2, kLobbyDepth + size.y + kAisle}});
    map.Entrance(ground, 0);
    map.entrance.moneyGrid->SetActive(false);
    map.managers.player.node->SetPosition(map.entrance.inside->Position());

    std::vector<PlacedShop*> placed;
    for (float x = kAisle - size.x / 2; const prefabs::ShopKind& kind : kinds) {
        placed.push_back(&map.Shop(kind, ground, Vec2{x, kLobbyDepth} + kind.size / 2.0f));
        x += kind.size.x + kAisle;
    }
    // Runs before Complete, so only the purchases listed by now are saved as owned at level 1.
    for (const Ref<OwnershipBase> opening : map.Purchases()) {
        if (!opening->OwnedProp()) SaveManager::SaveOwnership(opening->GetOwnershipID(), 1);
    }
    // The layout runs for the draft and again for the real map, so nodes from the earlier run are
    // dropped.
    nodes.clear();
    for (PlacedShop* shop : placed) {
        map.Complete(*shop);
        nodes.push_back(shop->node);
    }
}

bool IsQueued(PopupType type) {
    return std::ranges::count(PopupManager::instance->popupOrderList, type, &PopupBase::popupType) > 0;
}

}  // namespace

void MallTest::OpenShops(const Kinds& kinds) {
    player.buys = false;
    OpenMall([this, kinds](MapBuilder& map) { LayOutRow(map, kinds, shops); });
}

// The draft is thrown away before anything in it wakes.
std::vector<std::string> MallTest::ListPurchases(const std::function<void(MapBuilder&)>& layOut) {
    for (const Ref<Node> node : Scene::Root().Children()) Destroy(node);
    // Lives until the function returns, so the draft is destroyed below while this is still in
    // scope.
    const SceneBuild draft;
    MapBuilder map(Scene::Root().AddChild("Draft"), plan_, 0);
    layOut(map);

    std::vector<std::string> ids;
    for (const Ref<OwnershipBase> purchase : map.Purchases()) ids.push_back(purchase->GetOwnershipID());
    Destroy(map.scene);
    return ids;
}

void MallTest::OpenMall(const std::function<void(MapBuilder&)>& layOut) {
    Prefs::SetInt("CinematicIntro", 1);
    // A table with no rows serves while the draft is laid out, since the ids for its rows come
    // from that draft.
    TextAssets::Override(PriceList::AssetName(0), "id,cost,exp");
    std::string table = "id,cost,exp\n";
    for (const std::string& id : ListPurchases(layOut)) table += fmt::format("{},{},10\n", id, kPrice);
    TextAssets::Override(PriceList::AssetName(0), table);
    UseTable("Ownerships_Map1", table);

    Build([](Node& scene) { prefabs::AddCurrencies(scene); });
    Build([&](Node& scene) {
        MapBuilder map(scene, plan_, 0);
        layOut(map);
        map.Finish();
    });
    tally.Observe();
    ASSERT_TRUE(RunUntil(Walker::CanSteer)) << "The map never came free";
}

// The condition never holds, so the time limit is the playing time and the result says nothing.
void MallTest::Play(double seconds) {
    (void)PlayUntil([] { return false; }, seconds);
}

// The condition is checked before each step, so the player makes no further step once it holds. It
// is put to rest after a timeout too.
bool MallTest::PlayUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const auto playOn = [&] {
        if (condition()) return true;
        player.Step();
        return false;
    };
    const bool inTime = RunUntil(playOn, timeoutSeconds);
    player.Rest();
    return inTime;
}

// Adds the price of what is still unowned: with 7 to own and 2 owned, 40 * 5 = 200. The player
// goes on buying after this returns, as buys stays true.
bool MallTest::BuyEverything(double timeoutSeconds) {
    player.buys = true;
    const auto ownerships = Scene::FindAll<OwnershipBase>(Search::IncludeInactive);
    CurrencyManager::instance->AddMoney(kPrice * (Tally::Ownable() - Tally::Owned()));
    const auto isOwned = [](Ref<OwnershipBase> ownership) { return ownership->Owned && ownership->OwnedProp(); };
    return PlayUntil([&] { return std::ranges::all_of(ownerships, isOwned) && Walker::CanSteer(); }, timeoutSeconds);
}

// Inactive ownerships are searched too, so one can be granted while its node is still asleep.
void MallTest::Buy(std::string_view id) {
    const auto ownerships = Scene::FindAll<OwnershipBase>(Search::IncludeInactive);
    const auto found = std::ranges::find(ownerships, id, [](auto ownership) { return ownership->GetOwnershipID(); });
    ASSERT_NE(found, ownerships.end()) << "There is no " << id;
    OwnershipManager::instance->SetOwnershipUnlocked(*found);
    ASSERT_TRUE(PlayUntil([&] { return (*found)->OwnedProp(); }, 20)) << "No option was chosen for " << id;
    // The queue of popups needs a frame or two to notice that the panel has closed, and until then would take another
    // request for it as the same one. No pad sells that quickly.
    ASSERT_TRUE(RunUntil([] { return !IsQueued(PopupType::ShopOptionPanel); }, 1));
}

void MallTest::StandAt(Vec2 place) {
    constexpr double kSecondsForTheCamera = 2;
    Node& node = PlayerMovement::instance->node();
    // The floor plan has no height, so the player keeps its own.
    node.SetPosition(WithY(OnFloor(place), node.Position().y));
    Run(kSecondsForTheCamera);
}

}  // namespace mall
