/*
 * Puts a map together step by step as its floor plan asks for storeys, an entrance, shops, staff
 * and decoration. Whatever is sold passes through InTurn, which appends it to one list of
 * purchases and makes it wait for an earlier one; levels and padlocks follow from positions in
 * that list, so the order of calls is the order of sale. Storeys, shops, wings and furniture are
 * remembered as they are added. Finish then does what needs the whole map: walls, customer routes,
 * late upgrades and level news, and last the navigation mesh and the checks.
 */
#include "content/scenes/builder/map_builder.h"

#include <algorithm>

#include "content/models/scenery/architecture.h"
#include "content/panels/kit/signs.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/storages.h"
#include "content/prefabs/pad_looks.h"
#include "content/prefabs/people/customers.h"
#include "core/settings/game_settings.h"
#include "customers/spawners/food_customer_spawner.h"
#include "economy/levels/level_gates.h"
#include "economy/money/money_storage.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/routines/waits.h"
#include "shops/shop_manager.h"
#include "ui/effects/rotators.h"
#include "world/areas/area.h"
#include "world/areas/stack_drop_area.h"
#include "world/floors/floor_detector.h"
#include "world/warehouse/warehouse.h"

namespace mall {
namespace {

using prefabs::Custom;
using prefabs::ShopOffer;

constexpr float kShortestEscalator = 8;

// Inactive nodes count too. HideOffers switches off parts of a shop before the other helpers
// search it, and those parts would otherwise be missed.
template <class T>
std::vector<Ref<T>> AllBelow(const Node& node) {
    return node.GetAllInChildren<T>(Search::IncludeInactive);
}

// A player who left the game upstairs comes back to it there.
class FloorRestorer final : public Component {
public:
    void Start() override { StartRoutine(Restore()); }

private:
    // Only the restored purchases tell whether the escalator is open.
    static Routine Restore() {
        // Until then the landing may still be off although the player owns the escalator, and the
        // floor would be judged wrongly.
        co_await WaitUntil([] { return OwnershipManager::instance->IsAllOwnershipsIsChecked(); });
        FloorDetector::instance->SetPLayerTransformByFloor();
    }
};

// Keeps a shop's place, and hints at what is to come.
Node& AddVacantPlot(const Storey& storey, const prefabs::ShopKind& kind, Vec2 place, const Palette& palette) {
    constexpr float kHintMetres = 3.4f;
    // The plan is 0.8 smaller than the shop each way, which leaves a margin of 0.4 along every
    // edge.
    const MeshPtr plan =
        Model(models::PeggedPlot, kind.size - 0.8f, palette.floorPattern, Lerp(palette.floor, palette.trim, 0.75f));
    MeshRenderer& plot = AddModel(*storey.node, "VacantPlot", OnFloor(place), plan);
    plot.castsShadow = false;

    // A quarter of the depth forward of the middle: 2 for a shop 8 deep.
    const panels::Sign hint = panels::AddSign(plot.node(), "Hint", kForward * kind.size.y / 4.0f,
                                              Vec2(kHintMetres / panels::kMetresPerSignUnit), panels::Facing::Up);
    hint.canvas.sortingOrder -= 2;
    panels::AddIcon(hint.face, "Icon", prefabs::IconOf(kind), Placement::Fill()).color.a = 0.6f;
    return plot.node();
}

void AddRevolvingPart(Node& furniture, const Furniture& piece) {
    constexpr float kDegreesPerSecond = 30;
    auto& rotation = AddModel(furniture, "RevolvingPart", piece.hub, piece.revolvingPart).node().Add<EasyRotate>();
    rotation.axis = piece.axle;
    rotation.angle = kDegreesPerSecond;
}

// Both what an offer shows and the objects of its options go off until they are bought. What an
// offer hides is left alone, since that has to be seen up to the purchase.
void HideOffers(const prefabs::BuiltShop& built) {
    for (const auto* offers : {&built.upgrades, &built.staff, &built.extensions}) {
        for (const ShopOffer& offer : *offers) {
            for (const Ref<Node> shown : offer.shows) shown->SetActive(false);
            for (const ShopOption& option : offer.options) option.connectedObject->SetActive(false);
        }
    }
}

// What a shop takes from the pool must be drawn with its storey.
void SetSpawnLayers(const Node& shop) {
    for (const auto pile : AllBelow<MoneyStorage>(shop)) pile->layer = shop.layer;
    for (const auto supply : AllBelow<StorageGiver>(shop)) supply->spawnLayer = shop.layer;
    for (const auto warehouse : AllBelow<Warehouse>(shop)) warehouse->spawnLayer = shop.layer;
    for (const auto spawner : AllBelow<CustomerSpawner>(shop)) spawner->spawnLayer = shop.layer;
}

// One entry for each area, so a type that occurs twice in a shop is listed twice.
std::vector<OwnershipType> AreaTypes(const PlacedShop& shop) {
    std::vector<OwnershipType> types;
    for (const auto area : AllBelow<Area>(*shop.node)) types.push_back(area->ownershipType);
    for (const auto area : AllBelow<StackDropArea>(*shop.node)) types.push_back(area->type);
    return types;
}

void AppendCommands(std::vector<CustomerCommand>& commands, const std::vector<OwnershipType>& destinations) {
    for (const OwnershipType type : destinations) {
        // Types that customers cannot be sent to give None and are skipped.
        const CustomerCommand command = CustomerCommandsContainer::CommandFor(type);
        if (command != CustomerCommand::None) commands.push_back(command);
        // This one finds the helmet counter by itself, and so is tied to no type.
        if (type == OwnershipType::HelmetArea) commands.push_back(CustomerCommand::GoToGoKartArea);
    }
}

// A shop that names its own destinations sends customers there and nowhere else. Otherwise they
// may go on to the other shops of the same storey, apart from those with a custom of their own.
// With three ordinary shops on one floor, the first leads to the areas of the second and third.
std::vector<CustomerCommand> RoutesFrom(const PlacedShop& shop, const std::deque<PlacedShop>& shops) {
    std::vector<CustomerCommand> commands;
    AppendCommands(commands, shop.kind.leadsTo);
    if (!shop.kind.leadsTo.empty()) return commands;
    for (const PlacedShop& next : shops) {
        // Storeys are compared by address, which works because each shop refers to the builder's
        // own storey and holds no copy.
        const bool takesPassersBy = &next.storey == &shop.storey && next.kind.custom != Custom::OfItsOwn;
        if (takesPassersBy && &next != &shop) AppendCommands(commands, AreaTypes(next));
    }
    return commands;
}

}  // namespace

Rect PlacedShop::Footprint() const {
    // A shop of 8 by 6 at {-7, 16} covers {-11, 13} to {-3, 19}. The position is local to the
    // storey, so footprints compare only within one storey.
    const Vec2 middle{node->LocalPosition().x, node->LocalPosition().z};
    return {middle - kind.size / 2.0f, middle + kind.size / 2.0f};
}

// The plan is kept by reference and read again in Finish, so it has to outlive the builder.
MapBuilder::MapBuilder(Node& root, const MapPlan& plan, int mapIndex)
    : scene(root),
      palette(plan.palette),
      decor(plan.decor),
      managers(AddMapManagers(root, {mapIndex, plan.Levels(mapIndex), plan.palette.lighting, plan.footprints})),
      plan_(plan),
      mapIndex_(mapIndex),
      prices_(mapIndex) {}

// ---- The building

Storey& MapBuilder::AddStorey(std::string name, Rect plan, float height, int layer) {
    Node& node = scene.AddChild(std::move(name), kUp * height);
    node.layer = layer;
    auto& customers = node.Add<CustomerManager>();
    customers.spawnLayer = layer;
    // A deque does not move its elements when it grows at the end, so the references that floor
    // plans and shops hold to a storey stay good.
    return storeys_.emplace_back(plan, node, customers);
}

Storey& MapBuilder::Floor(Rect plan) {
    if (!storeys_.empty()) Refuse("there is one ground floor, and it comes first");
    return AddStorey("Ground", plan, kGroundLevel, kGroundFloorLayer);
}

Storey& MapBuilder::UpperFloor(Rect plan, Vec2 lift) {
    // Exactly one storey may exist, which refuses both a third storey and an upper floor without a
    // ground floor.
    if (storeys_.size() != 1) Refuse("there is one upper floor, and it comes after the ground floor");
    // With a ground floor that ends at 24, the upper one may begin at 32 or beyond.
    if (plan.min.y < storeys_.front().plan.max.y + kShortestEscalator)
        Refuse("the upper floor leaves no room for an escalator");

    Storey& upper = AddStorey("Upstairs", plan, kUpperLevel, kSecondFloorLayer);
    lift_ = shell::AddKiosk(*upper.node, "Lift", lift, palette);
    // The lift takes up floor like a piece of furniture, so its square is listed among them.
    furniture_.push_back({lift - models::kKioskWidth / 2, lift + models::kKioskWidth / 2});
    return upper;
}

Purchase MapBuilder::Entrance(Storey& ground, float x) {
    // The first purchase has nothing before it to wait for, and later ones count from it.
    if (!Purchases().empty()) Refuse("the entrance is the first thing to be bought");
    entrance = AddEntrance(ground, x, palette, decor);
    managers.player.node->SetPosition(entrance.start->Position());
    return InTurn(*entrance.door);
}

Purchase MapBuilder::Escalator(Storey& ground, Storey& upper, float x) {
    constexpr float kHalfWidth = shell::kEscalatorWidth / 2;
    shell::AddEscalator(ground, upper, x, palette);

    Node& barrier = AddModel(*ground.node, "EscalatorBarrier", {x, 0, ground.plan.max.y - 0.6f},
                             Model(models::Trestles, shell::kEscalatorWidth))
                        .node();
    shell::AddBlock(barrier, "Block", {{-kHalfWidth, -0.2f}, {kHalfWidth, 0.6f}});
    const Purchase gate =
        Gate(ground, {.id = "escalator", .pad = {x, 0, ground.plan.max.y - 3}, .label = "pad_upstairs"}, barrier);

    // Stays off until the escalator is bought. Its place and its state are both given to the floor
    // detector at index 2, which stands for upstairs; the first two entries are left empty.
    Node& landing = upper.node->AddChild("Landing", {x, 0, upper.plan.min.y + 1});
    landing.SetActive(false);
    gate.ownership->connections.push_back({.connectedObject = landing});
    managers.floors->playerFloorSpawnPositions = {{}, {}, landing.Position()};
    managers.floors->playerFloorCheckObject = {nullptr, nullptr, landing};
    // Added here, so only a map with an escalator tries to put the player back upstairs.
    managers.floors->node().Add<FloorRestorer>();
    return gate;
}

Purchase MapBuilder::Wing(Storey& storey, Rect area, Vec2 pad) {
    if (area.Contains(pad)) Refuse("a wing's pad must lie outside it");
    Node& site = shell::AddBuildingSite(storey, area, palette);
    // Wings share one id and are told apart by the index, which counts from 1.
    const prefabs::OwnershipPlan plan{.id = "wing", .index = std::to_string(wings_.size() + 1), .pad = OnFloor(pad)};
    // The wing is remembered with its area, and ShowWithItsWing searches this list. Furniture
    // placed before this call is therefore not tied to the wing.
    return wings_.emplace_back(area, Gate(storey, plan, site)).second;
}

Purchase MapBuilder::Gate(Storey& storey, const prefabs::OwnershipPlan& plan, Node& barrier) {
    OwnershipBase& gate = prefabs::AddUnlock(*storey.node, plan, {}, {barrier});
    // Asked before InTurn adds the gate, so that only the purchases before it count towards the
    // level.
    const int level = prices_.LevelAfter(static_cast<int>(Purchases().size()));
    if (level > 0) {
        // The sign counts levels from 1 and the gate from 0: a gate at level 2 shows a 3. At level
        // 0 there is nothing to wait for and no padlock.
        Node& padlock = prefabs::AddLockSign(*storey.node, "Padlock", plan.pad, level + 1).node();
        prefabs::PutBehindGate(gate, level).closeObjects.push_back(padlock);
    }

    const Purchase purchase = InTurn(gate);
    // The index of the gate itself. InTurn lets no later purchase wait for anything earlier, so
    // all that follows stays shut until the gate is bought.
    turningPoint_ = Purchases().size() - 1;
    return purchase;
}

void MapBuilder::Exit(Storey& storey, Vec2 place) {
    prefabs::AddExitDoor(*storey.node, OnFloor(place), managers.economy);
    // The pad, and the arch's pillars to either side of it.
    constexpr float kArchHalfWidth = 1.75f;
    const Rect& pad = prefabs::kExitPad;
    furniture_.push_back({place + Vec2{-kArchHalfWidth, pad.min.y}, place + Vec2{kArchHalfWidth, pad.max.y}});
}

// ---- The order of sale

Purchase MapBuilder::InTurn(OwnershipBase& ownership) {
    // The requirements are counted before the turn adds its own. After cuts the list back to this
    // number, which drops the turn but keeps, say, a hire's need of its shop.
    const Purchase purchase{ownership, ownership.ownershipRequirements.size()};
    if (const std::size_t count = Purchases().size(); count > 0) {
        // With 5 purchases so far and 2 on sale at once, the sixth waits for index 3, and so comes
        // up beside index 4. The inner min keeps the unsigned subtraction from wrapping when fewer
        // purchases exist than may be on sale. The turning point is the earliest index that may be
        // waited for.
        ownership.AddRequiredOwnership(Purchases()[std::max(count - std::min(count, onSaleAtOnce_), turningPoint_)]);
    }
    contents_.purchases.push_back(ownership);
    return purchase;
}

void MapBuilder::OnSaleAtOnce(int count) {
    if (count < 1 || Purchases().empty()) Refuse("one or more are on sale at once, from the entrance on");
    onSaleAtOnce_ = static_cast<std::size_t>(count);
    // The latest purchase becomes the one to wait for. After three purchases and a count of 2, the
    // next two both wait for index 2, and the one after them for index 3.
    turningPoint_ = Purchases().size() - 1;
}

// ---- Shops

PlacedShop& MapBuilder::Shop(const prefabs::ShopKind& kind, Storey& storey, Vec2 place) {
    Node& node = storey.node->AddChild(std::string(kind.id), OnFloor(place));
    prefabs::BuiltShop built = kind.build({node, *managers.pool, *storey.customers, palette});
    // Comes after the build, which makes the nodes, and before the ownership that will show them
    // again.
    HideOffers(built);
    SetSpawnLayers(node);
    prefabs::ShowSignOnPads(scene.GetInChildren<PaymentPointDataGatherer>()->dataGatherPlace, kind);

    const prefabs::OwnershipPlan plan{.type = kind.type, .id = std::string(kind.id), .pad = OnFloor(place) + kind.pad};
    // A shop with an area opens through it; one without is simply a node that appears.
    OwnershipBase& opening = built.area ? prefabs::AddShopOwnership(*storey.node, plan, *built.area, node)
                                        : prefabs::AddUnlock(*storey.node, plan, {node});
    opening.spawnCustomerCount = kind.firstCustomers;
    // The plot lies there from the start and goes when the shop opens.
    opening.connections.push_back(prefabs::Hides(AddVacantPlot(storey, kind, place, palette)));
    // Shops live in a deque as well, so the reference that a floor plan keeps for later upgrades
    // and staff survives further shops.
    return shops_.emplace_back(InTurn(opening), kind, storey, node, std::move(built));
}

PlacedShop& MapBuilder::StaffedShop(const prefabs::ShopKind& kind, Storey& storey, Vec2 place) {
    PlacedShop& shop = Shop(kind, storey, place);
    Staff(shop);
    return shop;
}

const ShopOffer& MapBuilder::NextOffer(const PlacedShop& shop, const std::vector<ShopOffer>& offers, std::size_t sold,
                                       std::string_view sort) const {
    // The number already sold is also the index of the next offer: after two, the third is at
    // index 2.
    if (sold >= offers.size()) Refuse(fmt::format("{} has no more {}: it has {}", shop.kind.id, sort, offers.size()));
    return offers[sold];
}

OwnershipBase& MapBuilder::AddOffer(const PlacedShop& shop, const ShopOffer& offer) {
    // An offer without a type of its own takes the shop's.
    prefabs::OwnershipPlan plan{.type = offer.type == OwnershipType::Null ? shop.kind.type : offer.type,
                                .id = std::string(shop.kind.id) + offer.name,
                                .pad = shop.node->LocalPosition() + offer.pad,
                                .after = {shop.ownership},
                                .label = offer.label};
    const auto hasSameId = [&](Ref<OwnershipBase> other) {
        return other->ownershipID == plan.id && !other->IsUpgrade();
    };
    // The index tells apart purchases that share an id: after two with this id, the next gets 3.
    // Callers add the result to the list only afterwards, so it does not count itself. Upgrades
    // are left out of the count.
    plan.index = std::to_string(std::ranges::count_if(Purchases(), hasSameId) + 1);

    Node& storey = *shop.storey.node;
    const Ref<Area> area = offer.area ? offer.area : shop.built.area;
    OwnershipBase& ownership = offer.options.empty() ? prefabs::AddUnlock(storey, plan)
                                                     : prefabs::AddOptionsOwnership(storey, plan, area, offer.options);
    for (const Ref<Node> shown : offer.shows) ownership.connections.push_back(prefabs::Shows(*shown));
    for (const Ref<Node> hidden : offer.hides) ownership.connections.push_back(prefabs::Hides(*hidden));
    // An area that comes with the offer is a new place to be served, so the purchase is tied to it
    // and brings a customer.
    if (offer.area) {
        ownership.AttachedArea = offer.area;
        ownership.spawnCustomer = true;
    }
    return ownership;
}

Purchase MapBuilder::Staff(PlacedShop& shop) {
    OwnershipBase& hire = AddOffer(shop, NextOffer(shop, shop.built.staff, shop.staff.size(), "staff"));
    hire.isHelper = true;
    // Each hire needs the one before. This is added ahead of InTurn, so it counts among the needs
    // that After cannot remove.
    if (!shop.staff.empty()) hire.AddRequiredOwnership(shop.staff.back());
    shop.staff.push_back(hire);
    return InTurn(hire);
}

Purchase MapBuilder::Extend(PlacedShop& shop) {
    OwnershipBase& extension =
        AddOffer(shop, NextOffer(shop, shop.built.extensions, shop.extensions.size(), "extensions"));
    // As with staff, the chain to the previous extension outlasts a call to After.
    if (!shop.extensions.empty()) extension.AddRequiredOwnership(shop.extensions.back());
    shop.extensions.push_back(extension);
    return InTurn(extension);
}

Purchase MapBuilder::Upgrade(PlacedShop& shop) {
    const ShopOffer& offer = NextOffer(shop, shop.built.upgrades, shop.upgrades.size(), "upgrades");
    // Upgrades form a chain: the first builds on the shop itself, each later one on the upgrade
    // before it.
    OwnershipBase& lower = shop.upgrades.empty() ? *shop.ownership : *shop.upgrades.back();
    const Vec3 pad = shop.node->LocalPosition() + offer.pad;
    OwnershipWithOptions& upgrade = prefabs::AddUpgrade(*shop.storey.node, lower, pad, offer.options, offer.hides);
    upgrade.optionFocusTransform = shop.node;
    if (shop.kind.sign.emoji) {
        for (ShopOption& option : upgrade.options) option.Icon = prefabs::IconOf(shop.kind);
    }
    // Upgrades do not pass through AddOffer, so what they show has to be connected here; what they
    // hide went to AddUpgrade.
    for (const Ref<Node> shown : offer.shows) upgrade.connections.push_back(prefabs::Shows(*shown));
    shop.upgrades.push_back(upgrade);
    return InTurn(upgrade);
}

void MapBuilder::Complete(PlacedShop& shop) {
    while (shop.staff.size() < shop.built.staff.size()) Staff(shop);
    while (shop.extensions.size() < shop.built.extensions.size()) Extend(shop);
    while (shop.upgrades.size() < shop.built.upgrades.size()) Upgrade(shop);
}

// ---- Between the shops

void MapBuilder::Furnish(Storey& storey, const Furniture& piece, const std::vector<Vec2>& places, float yaw) {
    // Half the size, turned with the piece. A piece of 2 by 1 at a yaw of 90 has half extents of
    // 0.5 by 1, and abs removes the signs that the turn brings, so that the corners below stay in
    // order.
    const Vec3 turned = glm::abs(AngleAxis(yaw, kUp) * OnFloor(piece.size / 2.0f));
    for (const Vec2& place : places) {
        Node& node = prefabs::AddFurniture(*storey.node, "Furniture", OnFloor(place), piece.model,
                                           OnFloor(piece.size) + kUp * 1.5f)
                         .SetLocalEulerAngles({0, yaw, 0});
        if (piece.revolvingPart) AddRevolvingPart(node, piece);
        ShowWithItsWing(node, place);
        furniture_.push_back({place - Vec2{turned.x, turned.z}, place + Vec2{turned.x, turned.z}});
    }
}

void MapBuilder::Carpet(Storey& storey, Rect area, Color color) {
    const Vec2 size = area.Size();
    // The walkway is modelled with its long side along x. An area of 4 by 10 gives a model of 10
    // by 4, turned by 90; a square needs no turn.
    const Vec2 lengthwise{std::max(size.x, size.y), std::min(size.x, size.y)};
    Decorate(storey, Model(decor.walkway, lengthwise, color), area.Center())
        .SetLocalEulerAngles({0, size == lengthwise ? 0 : 90, 0});
}

Node& MapBuilder::Decorate(Storey& storey, MeshPtr model, Vec2 place) {
    Node& decoration = AddModel(*storey.node, "Decoration", OnFloor(place), std::move(model)).node();
    ShowWithItsWing(decoration, place);
    return decoration;
}

void MapBuilder::ShowWithItsWing(Node& object, Vec2 place) const {
    // Only wings that have been laid out already are found, and a place outside them all leaves
    // the object as it is.
    for (const auto& [area, wing] : wings_) {
        if (area.Contains(place)) wing.ownership->connections.push_back(prefabs::Shows(object));
    }
}

void MapBuilder::BoosterSpot(Storey& storey, Vec2 place) {
    // Only collected here; Finish passes the spots on with the other contents.
    contents_.boosterSpots.push_back(storey.node->AddChild("BoosterSpot", OnFloor(place)));
}

void MapBuilder::MoneyBagSpot(Storey& storey, Vec2 place) {
    contents_.moneyBagSpots.push_back(storey.node->AddChild("MoneyBagSpot", OnFloor(place)));
}

// ---- Finishing

void MapBuilder::Finish() {
    if (!entrance.door) Refuse("there is no entrance");
    for (const Storey& storey : storeys_) shell::AddFloorAndWalls(storey, palette, decor);
    // The lift exists only if there is an upper floor, so it tells whether there is a second plan
    // to pass on.
    plan_.surroundings({scene.AddChild("Surroundings", kUp * kGroundLevel), palette, storeys_.front().plan,
                        lift_ ? std::optional(storeys_.back().plan) : std::nullopt, entrance.inside->Position().x});
    SetUpFloors();
    AddCustomers();
    AddLateUpgrades();
    ListLevelFeatures();
    // Takes the contents, so the level features have to be listed before it.
    AddMapFeatures(scene, managers, contents_);

    // Baked once the walls, fittings and map features stand, or customers would walk by a mesh
    // that knows nothing of them.
    NavMesh::Bake(scene);
    Check();
}

// The rules give floors 0 and 1 one layer, so upstairs is floor 2 and floor 1 a hair's breadth of the escalator.
void MapBuilder::SetUpFloors() {
    constexpr float kHeadroom = kGroundLevel + 3.4f;
    constexpr float kGroundView = kGroundLevel + prefabs::kShowCameraHeight;
    FloorDetector& floors = *managers.floors;
    // Set before the early return, since a map with one storey needs its camera height too.
    floors.cameraY = {kGroundView, kGroundView, kUpperLevel + prefabs::kShowCameraHeight};
    if (!lift_) return;
    floors.floorHeights = {kHeadroom, kHeadroom + 0.001f};
    // Measured at the head, so that the upper storey fills before it comes into view.
    floors.heightCalculateTransform = managers.player.node->AddChild("FloorProbe", kUp * 1.9f);
    floors.floorBlocks = {shell::AddRoof(storeys_.front(), palette)};
}

void MapBuilder::AddCustomers() {
    const auto routes = prefabs::AddCustomers(scene, {.exit = entrance.customersGo, .secondFloorExit = lift_});
    for (const PlacedShop& shop : shops_) {
        const std::vector<OwnershipType> types = AreaTypes(shop);
        for (const auto spawner : AllBelow<CustomerSpawner>(*shop.node)) {
            // A spawner with a point of its own keeps it. The others bring people in from the
            // street on the ground floor and by the lift upstairs.
            if (!spawner->spawnPoint)
                spawner->spawnPoint = &shop.storey == &storeys_.front() ? entrance.customersCome : lift_;
        }
        // Such a shop is also a first destination for the storey's ordinary customers, not just a
        // stop after another shop.
        if (shop.kind.custom == Custom::FromAnywhere) AppendCommands(shop.storey.customers->commandList, types);
        for (const OwnershipType type : types) {
            // Kept by type, so where two shops share one, the interval of the later shop stands.
            managers.shops->commandsActivationLocks[type] = shop.kind.secondsBetweenCustomers;
            // Routes wait for Finish because a shop may lead to others that were placed after it.
            routes->customerRoutes.push_back({type, RoutesFrom(shop, shops_)});
        }
    }

    CustomerManager& ground = *storeys_.front().customers;
    const auto sellsBurgers = [](const PlacedShop& shop) { return shop.kind.type == OwnershipType::Hamburger; };
    // The first burger shop in the plan gives the street spawner its ownership and the intro to
    // watch. A map without one gets a plain spawner.
    if (const auto burgers = std::ranges::find_if(shops_, sellsBurgers); burgers != shops_.end()) {
        auto& spawner = prefabs::AddSpawner<FoodCustomerSpawner>(ground, {entrance.customersCome});
        spawner.introObject = managers.ui.intro;
        spawner.fakeLoading = scene.GetInChildren<GameSettings>()->fakeLoading;
        spawner.hamburgerOwnership = burgers->ownership;
    } else {
        prefabs::AddSpawner(ground, {entrance.customersCome});
    }
    if (lift_) prefabs::AddSpawner(*storeys_.back().customers, {lift_, kSecondFloorLayer});
}

// Where the pad of a shop's last upgrade was.
void MapBuilder::AddLateUpgrades() {
    for (const PlacedShop& shop : shops_) {
        if (shop.upgrades.empty()) continue;
        Node& last = shop.upgrades.back()->node();
        // The list holds plain ownerships, so the component is fetched again as the type that has
        // options. Upgrade creates no other type.
        OwnershipWithOptions& upgrade = *last.Get<OwnershipWithOptions>();
        // A late upgrade is made only where the last upgrade offers a choice and its last option
        // is special.
        if (upgrade.HasChoice() && upgrade.options.back().IsSpecial) {
            prefabs::AddLateUpgrade(*shop.storey.node, upgrade, last.LocalPosition());
        }
    }
}

// A level is announced with the first shop that it brings.
void MapBuilder::ListLevelFeatures() {
    auto& features = contents_.levelFeatures;
    // Every level starts out announcing upgrades, which stands wherever no shop arrives.
    features.assign(prices_.Milestones().size(), {panels::icons::kUpgrade, "Upgrades"});
    // Runs backwards so that the earliest shop writes last: if two arrive with one level, the
    // first of them overwrites the second.
    for (auto shop = shops_.rbegin(); shop != shops_.rend(); ++shop) {
        // The shop's index equals the number of purchases before it, which is what LevelAfter
        // takes.
        const auto before = std::ranges::find(Purchases(), shop->ownership) - Purchases().begin();
        features[prices_.LevelAfter(static_cast<int>(before))] = {prefabs::IconOf(shop->kind), "New shop"};
    }
}

}  // namespace mall
