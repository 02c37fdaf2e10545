/*
 * Turns a menu into a whole shop: a template picks the area and station classes, and the rest
 * comes from the menu's types, colour, emblem, showcase and courses. Three stations are built
 * first, one per level, on a shared line and money pile. Each sets its tray place, then the
 * register, then a worktop for each course, and counts its tasks last. The fixtures, staff, bin
 * and tables common to all levels follow. The short functions near the end write out one menu
 * each, and several of them run on the pizza classes.
 */
#include "content/prefabs/shops/food_shops.h"

#include <fmt/format.h>

#include "content/models/fittings/fittings.h"
#include "content/models/food/appliances.h"
#include "content/models/food/dishes.h"
#include "content/panels/kit/look.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/dining.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/people/staff.h"
#include "content/prefabs/shops/kitchen.h"
#include "content/prefabs/shops/shop_decor.h"
#include "engine/graphics/mesh_renderer.h"
#include "shops/food/cash_register_task_fix.h"
#include "shops/food/food_area.h"

namespace mall::prefabs {
namespace {

namespace appliances = models::appliances;
namespace dishes = models::dishes;
using kitchen::FrontAt, kitchen::TrimAt;
using namespace paint;
using enum OwnershipType;

// ---- The floor plan: machines along the back wall, the counter before them, the line on the left, tables on the
// right.

constexpr Vec2 kSize{10, 13};
constexpr int kLevels = 3;

// The courses take these in order: middle, right, left. Two courses leave the left one for the
// showcase, and three leave none. Every course needs a place here and another in kCovers, so a
// fourth would read past the end of both.
constexpr Vec3 kWorktops[] = {{0, 0, 5.55f}, {3.2f, 0, 5.55f}, {-3.2f, 0, 5.55f}};
constexpr Vec3 kCookFromWorktop{0, 0, -1.65f};

// With a depth of 1 the counter runs from z 0.4 to 1.4, between the cashier at 2.45 and the head
// of the line at -0.4.
constexpr Vec3 kCounter{-0.8f, 0, 0.9f};
constexpr Vec2 kCounterSize{3.6f, 1};
constexpr Vec3 kTill{-1.7f, models::kCounterHeight, kCounter.z};
constexpr Vec3 kTray{0.2f, models::kCounterHeight, kCounter.z};
constexpr Vec3 kCashier{kTill.x, 0, 2.45f};
constexpr Vec3 kHeadOfLine{kTill.x, 0, -0.4f};
constexpr Vec3 kPickUp{kTray.x, 0, kHeadOfLine.z};
constexpr Vec3 kTakings{-3.8f, 0, 0.9f};
constexpr Vec3 kHelperRest{0.2f, 0, 2.3f};

constexpr Vec3 kBin{4.3f, 0, 2.9f};  // its mat clear of the seated customers in front
constexpr Vec3 kTables[] = {{3.3f, 0, -0.5f}, {3.3f, 0, -2.8f}};
// Carries on the row of tables at the same spacing of 2.3, but is sold as an extension.
constexpr Vec3 kExtraTable{3.3f, 0, -5.1f};

constexpr Vec3 kUpgradePad{-3.55f, 0, -1.8f};
constexpr Vec3 kHelperPad{-3.55f, 0, -4.8f};
// FoodShop uses this place for the shop's own pad too, so moving it moves both.
constexpr Vec3 kCleanerPad{0.2f, 0, -2.3f};
constexpr Vec3 kTablePad{0.2f, 0, -5.1f};

// On the tray: one place for each course.
constexpr Vec3 kCovers[] = {{-0.18f, 0.07f, 0.05f}, {0.27f, 0.07f, 0.15f}, {0.24f, 0.07f, -0.16f}};

// ---- What tells one shop from another

struct Course {
    const char* emoji;
    kitchen::Machine machine;
};

// Shared by the menus that serve a drink with the main dish.
constexpr Course kSoda{"🥤", kitchen::SodaFountain};

// A menu lasts only as long as the call that builds its shop and is passed down by reference, so
// nothing that stays in the scene may hold on to it.
struct Menu {
    // At the first level this also decides which fix the register gets.
    OwnershipType type;
    OwnershipType helper;
    OwnershipType cleaner;
    Color color;
    void (*emblem)(MeshBuilder&);
    // Where there is no third course.
    kitchen::Showcase showcase;
    // Two or three.
    std::vector<Course> courses;
};

// The first is a plain one, which at the chicken shop bobs. Upgrades bring a screen.
CashRegisterTaskFix& AddRegisterFix(Task& task, Node& till, const Menu& menu, int level) {
    // The keys are there at every level. Above the first they also become the fix's `pc`.
    MeshRenderer& keys = AddModel(till, "Keys", {}, Model(appliances::TillKeys));
    if (level == 1) {
        // Both branches must yield one reference type, which works only while
        // ChickenCashRegisterTaskFix derives from CashRegisterTaskFix.
        return menu.type == Chicken ? AddFix<ChickenCashRegisterTaskFix>(task, till)
                                    : AddFix<CashRegisterTaskFix>(task, till);
    }
    AddModel(till, "Screen", {}, Model(appliances::TillScreen));
    auto& fix = AddFix<PCRegisterTaskFix>(task, till);
    fix.pc = keys;
    return fix;
}

// Runs after trayTransformRef is set, as it dereferences it, and before AddKitchen, so that the
// register is the station's first task.
void AddRegister(FoodStation& station, const ShopSite& site, const Menu& menu, int level) {
    Task& task = AddTask(station, "Register", {.at = kCashier, .icon = panels::icons::kMoney});
    // When the register task becomes ready, the station tries to put out a tray for the courses to
    // land on.
    task.OnTaskReady.Add(station, &FoodStation::TrySpawnTray);

    // Levels 1 and 2 have a till in the shop's colour, and level 3, the last, has a gold one.
    Node& till =
        AddModel(station.node(), "Till", kTill, Model(appliances::Till, level < kLevels ? menu.color : kGold)).node();
    // The walkway has a single point, which serves both as the station's cashPt and as the pick-up
    // place for FitRegister.
    station.cashPt = AddWalkway(station.node(), "PickUp", {kPickUp}).front();
    kitchen::FitRegister(site, AddRegisterFix(task, till, menu, level), *station.trayTransformRef, *station.cashPt);
}

void AddKitchen(FoodStation& station, const ShopSite& site, const Menu& menu, int level) {
    // `index` ties a course to its worktop, its name and its cover, and moves on only where
    // `.landing` is filled in. Nothing after that point in the loop may use it for the current
    // course. The first one is "Course 1" at kWorktops[0] and kCovers[0], and then `index` becomes
    // 1.
    for (std::size_t index = 0; const Course& course : menu.courses) {
        const Vec3 place = kWorktops[index];
        const MeshPtr worktop = Model(appliances::Worktop, FrontAt(level, menu.color), TrimAt(level));
        Node& bench = AddFurniture(station.node(), "Worktop", place, worktop, appliances::kWorktopSize);
        // The cook stands 1.65 before the bench, at z 3.9, and `toWork` points back at it, one up:
        // (0, 1, 1.65).
        Task& task = AddTask(
            station, fmt::format("Course {}", index + 1),
            {.at = place + kCookFromWorktop, .icon = Picture::Emoji(course.emoji), .toWork = kUp - kCookFromWorktop});
        // The machine learns where it stands and where its food is to land. The cover is a child
        // of the tray place, so it keeps its spot on the tray wherever that place is put.
        course.machine({.site = site,
                        .task = task,
                        .top = bench.AddChild("Top", kUp * appliances::kWorktopSize.y),
                        .landing = station.trayTransformRef->AddChild("Cover", kCovers[index++]),
                        .level = level,
                        .color = menu.color});
    }
}

// The order matters: the register and the kitchen both need the tray place, and the count at the
// end needs the tasks of both.
void Furnish(FoodStation& station, const ShopSite& site, const Menu& menu, int level) {
    station.trayTransformRef = station.node().AddChild("TrayPlace", kTray);
    AddRegister(station, site, menu, level);
    AddKitchen(station, site, menu, level);
    // Each task adds one thing to the tray's board, and the customer must wait for the last of them to land.
    station.trayReadyChildCount = static_cast<int>(station.taskList.size());
}

// What stays the same at every level.
void AddFixtures(const ShopSite& site, const Menu& menu) {
    SupplyTableware(site.pool);
    AddFurniture(site.shop, "Counter", kCounter, Model(models::Counter, kCounterSize, menu.color),
                 {kCounterSize.x, models::kCounterHeight, kCounterSize.y});
    // The number of courses is also the index of the first free worktop place: two courses give
    // index 2, at x -3.2. The check keeps a menu of three from reading past the end, and its
    // showcase then goes unused.
    if (menu.courses.size() < std::size(kWorktops)) {
        // The stand is given no mesh, only a size to block the way. What is seen there is left to
        // the showcase.
        Node& stand = AddFurniture(site.shop, "Larder", kWorktops[menu.courses.size()], {}, appliances::kWorktopSize);
        menu.showcase(stand, menu.color);
    }
}

// Everything around the stations.
BuiltShop FitOut(const ShopSite& site, const Menu& menu, FoodArea& area, const std::vector<Ref<Station>>& levels) {
    Node& shop = site.shop;
    AddFixtures(site, menu);
    area.noSeatObject = AddNoSeatSign(shop, kHeadOfLine + kUp * 2.2f);

    auto& cook = AddStaff<FoodTaskHelper>(shop, "Helper", {.at = kHelperRest, .uniform = menu.color});
    AssignTasks(cook, shop);
    // The bin has to exist before the cleaner, who is given it, and the cleaner before the tables,
    // which are each given the cleaner.
    CleanerHelper& cleaner = AddCleaner(shop, AddBin(shop, kBin), {-1.3f, 0, -0.5f});
    for (const Vec3& at : kTables) AddTable(shop, {at, menu.color, cleaner});
    // Made like the other two, but its node is kept for the extension below to show.
    Node& extraTable = AddTable(shop, {kExtraTable, menu.color, cleaner});

    return {.area = area,
            .upgrades = AddLevelUpgrades(shop, {menu.type, kSize, menu.color, Model(menu.emblem)}, kUpgradePad, levels),
            .staff = {{.name = "Helper", .type = menu.helper, .pad = kHelperPad, .shows = {cook.node()}},
                      {.name = "Cleaner", .type = menu.cleaner, .pad = kCleanerPad, .shows = {cleaner.node()}}},
            .extensions = {{.name = "Table", .pad = kTablePad, .shows = {extraTable}, .label = "pad_table"}}};
}

// AreaKind must derive from FoodArea and StationKind from FoodStation, because the rest of the
// building works through those two bases.
template <class AreaKind, class StationKind>
BuiltShop BuildFoodShop(const ShopSite& site, const Menu& menu) {
    FoodArea& area = AddArea<AreaKind>(site.shop, menu.type);
    WaitingLine& line = AddWaitingLine<FoodWaitingLine>(site.shop, {.head = kHeadOfLine});
    // The callback captures the site and the menu by reference, so it must not be kept beyond this
    // call. One line and one money pile serve all three levels.
    const auto levels =
        AddLevels<StationKind>(site.shop, kLevels, line, AddMoneyPile(site.shop, kTakings),
                               [&](FoodStation& station, int level) { Furnish(station, site, menu, level); });
    // A vector of Refs to one class does not convert to a vector of Refs to its base, so the
    // levels are converted one by one through the iterators.
    return FitOut(site, menu, area, {levels.begin(), levels.end()});
}

// ---- The shops

BuiltShop BuildBurgers(const ShopSite& site) {
    // The braces follow the order of Menu's fields: type, helper, cleaner, colour, emblem,
    // showcase, courses. The first three share one enum, so a swap among them would still compile.
    return BuildFoodShop<HamburgerArea, HamburgerStation>(
        site, {Hamburger,
               HamburgerHelper,
               HamburgerCleaner,
               kRed,
               dishes::Hamburger,
               kitchen::Larder,
               {{"🍔", kitchen::BurgerGrill}, {"🍟", kitchen::FriesFryer}}});
}

// A pizza lying flat would be no sign at all.
void PizzaOnEdge(MeshBuilder& m) { m.Put({.move = {0, 0.2f, 0}, .turn = {-50, 0, 0}}, dishes::PizzaBaked); }

BuiltShop BuildPizza(const ShopSite& site) {
    return BuildFoodShop<PizzaArea, PizzaStation>(
        site,
        {Pizza, PizzaHelper, PizzaCleaner, kGreen, PizzaOnEdge, kitchen::Larder, {{"🍕", kitchen::PizzaOven}, kSoda}});
}

BuiltShop BuildChicken(const ShopSite& site) {
    // The one menu here with three courses. They fill all the worktop places, so the larder is
    // named only to fill its field and is not built.
    return BuildFoodShop<ChickenArea, ChickenStation>(
        site, {Chicken,
               ChickenHelper,
               ChickenCleaner,
               kOrange,
               dishes::ChickenBucket,
               kitchen::Larder,
               {{"🍗", kitchen::ChickenFryer}, kSoda, {"🥗", kitchen::ColeslawBoard}}});
}

BuiltShop BuildFishAndChips(const ShopSite& site) {
    return BuildFoodShop<FishAndChipsArea, FishAndChipsStation>(
        site, {FishAndChips,
               FishAndChipsHelper,
               CleanHelper,
               kBlue,
               dishes::Fish,
               kitchen::Larder,
               {{"🐟", kitchen::FishFryer}, {"🍟", kitchen::ChipsFryer}}});
}

BuiltShop BuildSushi(const ShopSite& site) {
    // Runs on the pizza classes and under the pizza types as well, so within the shop only the
    // colour, emblem, showcase and food set it apart.
    return BuildFoodShop<PizzaArea, PizzaStation>(site, {Pizza,
                                                         PizzaHelper,
                                                         PizzaCleaner,
                                                         kTeal,
                                                         dishes::Sushi,
                                                         kitchen::SushiConveyor,
                                                         {{"🍣", kitchen::SushiBoard}, kSoda}});
}

BuiltShop BuildMochi(const ShopSite& site) {
    // The pizza classes again, but under types of its own, which is why the classes and the menu's
    // type are given separately.
    return BuildFoodShop<PizzaArea, PizzaStation>(site, {Mochi,
                                                         MochiHelper,
                                                         MochiCleaner,
                                                         kPink,
                                                         dishes::Mochi,
                                                         kitchen::MochiCabinet,
                                                         {{"🍡", kitchen::MochiMortar}, kSoda}});
}

BuiltShop BuildNoodles(const ShopSite& site) {
    return BuildFoodShop<PizzaArea, PizzaStation>(site, {Noodle,
                                                         NoodleHelper,
                                                         NoodleCleaner,
                                                         kGold,
                                                         dishes::NoodleBox,
                                                         kitchen::NoodleRange,
                                                         {{"🥡", kitchen::NoodleWok}, kSoda}});
}

BuiltShop BuildRamen(const ShopSite& site) {
    return BuildFoodShop<PizzaArea, PizzaStation>(site, {Pizza2,
                                                         NoodleHelper,
                                                         NoodleCleaner,
                                                         kPurple,
                                                         dishes::Ramen,
                                                         kitchen::Larder,
                                                         {{"🍜", kitchen::RamenPot}, kSoda}});
}

// `build` is a plain function pointer, so a shop's function must take the site alone and write out
// its menu inside. `sign` stays empty for all the shops below but one.
ShopKind FoodShop(OwnershipType type, std::string_view id, BuiltShop (*build)(const ShopSite&), ShopSign sign = {}) {
    return {.type = type, .id = id, .size = kSize, .pad = kCleanerPad, .build = build, .sign = sign};
}

}  // namespace

const ShopKind kBurgerShop = FoodShop(Hamburger, "hamburger", BuildBurgers);
const ShopKind kPizzaShop = FoodShop(Pizza, "pizza", BuildPizza);
const ShopKind kChickenShop = FoodShop(Chicken, "chicken", BuildChicken);
const ShopKind kFishAndChipsShop = FoodShop(FishAndChips, "fishAndChips", BuildFishAndChips);
// Its type is the pizza shop's, so it brings an emoji and a label of its own.
const ShopKind kSushiShop = FoodShop(Pizza, "sushi", BuildSushi, {"🍣", "pad_sushi"});
const ShopKind kMochiShop = FoodShop(Mochi, "mochi", BuildMochi);
const ShopKind kNoodleShop = FoodShop(Noodle, "noodles", BuildNoodles);
const ShopKind kRamenShop = FoodShop(Pizza2, "ramen", BuildRamen);

}  // namespace mall::prefabs
