/*
 * Builds three cafes from one template and one floor plan, each told apart by a small constant
 * record of types, colour, emoji, cup and machine. The build function puts down the fixtures and
 * the stools first, then three stations, one per level, which share one line, one money pile and
 * the same stools. Each station has its own tray place, register and two worktops, and what the
 * worktops make lands on covers that hang from the tray place. The shop kinds at the end each
 * carry the build function made for their record.
 */
#include "content/prefabs/shops/drink_shops.h"

#include "content/models/fittings/fittings.h"
#include "content/models/food/appliances.h"
#include "content/models/food/drinks.h"
#include "content/models/scenery/scenery.h"
#include "content/panels/kit/look.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/dining.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/people/staff.h"
#include "content/prefabs/shops/kitchen.h"
#include "content/prefabs/shops/shop_decor.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "shops/drinks/drink_chair.h"
#include "shops/drinks/drink_station.h"
#include "shops/drinks/drink_task_fixes.h"

namespace mall::prefabs {
namespace {

namespace appliances = models::appliances;
namespace drinks = models::drinks;
using namespace paint;
using enum OwnershipType;

// ---- The floor plan: machines along the back wall, the counter before them, the line on the left, tables on the
// right.

constexpr Vec2 kSize{10, 13};
constexpr int kLevels = 3;

constexpr Vec3 kDrinkWorktop{-1.7f, 0, 5.55f};
constexpr Vec3 kDonutWorktop{1.7f, 0, 5.55f};
// From a worktop to whoever works at it: 5.55 - 1.65 puts both workers at z 3.9.
constexpr Vec3 kWorkerFromWorktop{0, 0, -1.65f};

constexpr Vec3 kCounter{-0.8f, 0, 0.2f};
// With its middle at x -0.8 the counter runs from -2.6 to 1, so the till at -1.7 and the tray at
// 0.2 both stand on it.
constexpr Vec2 kCounterSize{3.6f, 1};
constexpr Vec3 kTill{-1.7f, models::kCounterHeight, kCounter.z};
constexpr Vec3 kTray{0.2f, models::kCounterHeight, kCounter.z};
constexpr Vec3 kCashier{kTill.x, 0, 1.7f};
constexpr Vec3 kHeadOfLine{kTill.x, 0, -1.1f};
constexpr Vec3 kPickUp{kTray.x, 0, kHeadOfLine.z};
constexpr Vec3 kTakings{-3.8f, 0, kCounter.z};
constexpr Vec3 kHelperRest{0.2f, 0, 1.7f};

constexpr Vec3 kBin{4.2f, 0, 3.4f};
constexpr Vec3 kPlants[] = {{-4.2f, 0, 5.6f}, {4.2f, 0, 5.6f}};
constexpr Vec3 kTables[] = {{3.3f, 0, -0.2f}, {3.3f, 0, -2.6f}, {3.3f, 0, -5}};
constexpr float kStoolFromTable = 1.1f;
// The player need only brush past, on any side.
constexpr Vec3 kStoolReach{2.4f, 1.5f, 1.7f};

constexpr Vec3 kUpgradePad{-3.55f, 0, -2.2f};
constexpr Vec3 kHelperPad{-3.55f, 0, -5};

constexpr Vec3 kCupOnTray{-0.18f, 0.07f, 0.05f};
constexpr Vec3 kDonutOnTray{0.22f, 0.07f, 0.08f};

// All that differs between the cafes. Each is a constexpr object, so a new field must be usable in
// a constant expression.
struct Cafe {
    OwnershipType type, helper;
    Color color;
    const char* emoji;
    void (*cup)(MeshBuilder&);
    kitchen::Machine machine;
};

// ---- The counter, which each level builds anew

void AddRegister(DrinkStation& station, const ShopSite& site, int level) {
    Task& task = AddTask(station, "Register", {.at = kCashier, .icon = panels::icons::kMoney});
    // Ties the tray to the till: when the register task becomes ready, the station tries to put
    // out a tray.
    task.OnTaskReady.Add(station, &DrinkStation::TrySpawnTray);

    Node& till = AddModel(station.node(), "Till", kTill, Model(appliances::Till, kitchen::TrimAt(level))).node();
    AddModel(till, "Keys", {}, Model(appliances::TillKeys));
    // Levels count from 1, so the first till has keys only and both upgrades add a screen.
    if (level > 1) AddModel(till, "Screen", {}, Model(appliances::TillScreen));
    // This dereferences trayPoint, so Furnish must have set it by now. The walkway has a single
    // point, and its front is the pick-up place.
    kitchen::FitRegister(site, AddFix<DrinkCashRegisterTaskFix>(task, till), *station.trayPoint,
                         *AddWalkway(station.node(), "PickUp", {kPickUp}).front());
}

// Fits out one level. The tray place comes first because the register and both worktops need it.
// Each worktop then adds a task, and its machine is told the bench top to stand on and its landing
// place on the tray.
void Furnish(DrinkStation& station, const ShopSite& site, const Cafe& cafe, int level) {
    const auto addWorktop = [&](std::string name, Vec3 at, const char* emoji, kitchen::Machine machine, Vec3 onTray) {
        const MeshPtr mesh = Model(appliances::Worktop, kitchen::FrontAt(level, cafe.color), kitchen::TrimAt(level));
        Node& bench = AddFurniture(station.node(), "Worktop", at, mesh, appliances::kWorktopSize);
        // `toWork` leads back from the worker to the bench, one up: kUp - (0, 0, -1.65) is (0, 1,
        // 1.65).
        const TaskPlan plan{
            .at = at + kWorkerFromWorktop, .icon = Picture::Emoji(emoji), .toWork = kUp - kWorkerFromWorktop};
        machine({.site = site,
                 .task = AddTask(station, std::move(name), plan),
                 .top = bench.AddChild("Top", kUp * appliances::kWorktopSize.y),
                 .landing = station.trayPoint->AddChild("Cover", onTray),
                 .level = level,
                 .color = cafe.color});
    };
    station.trayPoint = station.node().AddChild("TrayPlace", kTray);
    AddRegister(station, site, level);
    addWorktop("Drink", kDrinkWorktop, cafe.emoji, cafe.machine, kCupOnTray);
    addWorktop("Donut", kDonutWorktop, "🍩", kitchen::DonutCase, kDonutOnTray);
}

// ---- The tables, which all levels share

// `side` is -1 for the stool on the left and 1 for the one on the right. Either is reached from the front.
DrinkChair& AddStool(Node& table, float side, Color color) {
    // Place, yaw and approach all change sign with `side`, so that the two stools mirror each
    // other: -1 gives x -1.1, yaw 90 and approach 0.8, while 1 gives x 1.1, yaw -90 and approach
    // -0.8.
    auto& stool = AddSeat<DrinkChair>(
        table, "Stool",
        {.at = kRight * (side * kStoolFromTable), .yaw = side * -90, .approachFrom = {-side * 0.8f, 0, 0}});
    AddModel(stool.node(), "Model", {}, Model(drinks::Stool, color));
    // The box is centred half its height up, at 0.75, so that it reaches from the floor to 1.5. As
    // a trigger it notices the player without blocking the way.
    stool.node().Add<BoxCollider>(kStoolReach, kUp * (kStoolReach.y / 2)).isTrigger = true;
    // Measured in the stool's own space, whose forward points at the table: 1.1 * 0.7 is 0.77,
    // which leaves the tray 0.33 short of the table's middle, on the sitter's side.
    stool.trayPoint = stool.node().AddChild("Cover", {0, drinks::kCafeTableHeight, kStoolFromTable * 0.7f});
    stool.dirtyTrayRoll = 0;  // our dish is modelled upright
    return stool;
}

std::vector<Ref<DrinkChair>> AddTables(Node& shop, Color color) {
    // Reaches 0.55 from the table's middle, so the stools, at 1.1, have their middles outside it.
    constexpr Vec3 kObstacle{1.1f, drinks::kCafeTableHeight, 1.1f};
    std::vector<Ref<DrinkChair>> stools;
    for (const Vec3& at : kTables) {
        Node& table = AddFurniture(shop, "Table", at, Model(drinks::CafeTable, color), kObstacle);
        for (const float side : {-1.0f, 1.0f}) stools.push_back(AddStool(table, side, color));
    }
    return stools;
}

// The cafe is a template argument so that each one gets a function of its own that takes only the
// site. A reference argument needs an object of static storage, which the constants below are.
template <const Cafe& cafe>
BuiltShop BuildCafe(const ShopSite& site) {
    Node& shop = site.shop;
    SupplyTableware(site.pool);
    auto& area = AddArea<DrinkArea>(shop, cafe.type);
    area.NoSeatObject = AddNoSeatSign(shop, kHeadOfLine + kUp * 2.2f);
    AddFurniture(shop, "Counter", kCounter, Model(models::Counter, kCounterSize, cafe.color),
                 {kCounterSize.x, models::kCounterHeight, kCounterSize.y});
    AddBin(shop, kBin);
    for (const Vec3& at : kPlants) {
        AddFurniture(shop, "Plant", at, Model(models::PottedPlant, cafe.color, site.palette.foliage), {0.8f, 1, 0.8f});
    }

    // Made once and before the levels, since the callback below hands these same six stools to
    // each station.
    const auto stools = AddTables(shop, cafe.color);
    WaitingLine& line = AddWaitingLine(shop, {.head = kHeadOfLine});
    // The callback captures locals by reference, so it must not be kept beyond this call. The line
    // and the money pile are made once and serve all three levels.
    const auto levels = AddLevels<DrinkStation>(shop, kLevels, line, AddMoneyPile(shop, kTakings),
                                                [&](DrinkStation& station, int level) {
                                                    station.chairs = stools;
                                                    Furnish(station, site, cafe, level);
                                                });
    auto& barista = AddStaff<DrinkHelper>(shop, "Helper", {.at = kHelperRest, .uniform = cafe.color, .variant = 2});
    // Comes after AddLevels, where the tasks are made.
    AssignTasks(barista, shop);

    const DecorPlan decor{cafe.type, kSize, cafe.color, Model(cafe.cup)};
    return {.area = area,
            .upgrades = AddLevelUpgrades(shop, decor, kUpgradePad, {levels.begin(), levels.end()}),
            .staff = {{.name = "Helper", .type = cafe.helper, .pad = kHelperPad, .shows = {barista.node()}}}};
}

template <const Cafe& cafe>
ShopKind CafeKind(std::string_view id) {
    return {.type = cafe.type,
            .id = id,
            .size = kSize,
            .pad = {0, 0, -3.5f},
            .secondsBetweenCustomers = 8,
            .build = BuildCafe<cafe>};
}

constexpr Color kCaramel = Color::Hex(0xD07A35);
constexpr Cafe kCoffee{CoffeeArea, CoffeeAreaHelper, kCaramel, "☕", drinks::CoffeeCup, kitchen::EspressoMachine};
constexpr Cafe kBubbleTea{BubbleTeaArea, BubbleTeaAreaHelper, kPurple, "🧋", drinks::BobaCup, kitchen::TeaUrns};
constexpr Cafe kJuice{HealthyDrinkArea, HealthyDrinkAreaHelper, kGreen, "🍹", drinks::JuiceCup, kitchen::Juicer};

}  // namespace

// The header declares these extern. Without that, a const at namespace scope would be visible in
// this file only.
const ShopKind kCoffeeShop = CafeKind<kCoffee>("coffee");
const ShopKind kBubbleTeaShop = CafeKind<kBubbleTea>("bubbleTea");
const ShopKind kJuiceBar = CafeKind<kJuice>("juice");

}  // namespace mall::prefabs
