/*
 * Builds the changing cabins: three stations of one make, each with its own short line, curtain,
 * rail and collecting task, and all given the same money pile. One table of cast-off shirts feeds
 * the pool, the hooks on the rails and the hanger, so that types and colours agree. The third
 * cabin is built like the others but handed back as an extension, with a heap of stock before it
 * until it is bought. The decor is separate from the stations: one plain set and two options, each
 * with a rug and all three booths.
 */
#include "content/prefabs/shops/fitting_rooms.h"

#include <string>

#include "content/models/fittings/fittings.h"
#include "content/models/scenery/scenery.h"
#include "content/panels/kit/signs.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/people/staff.h"
#include "content/prefabs/shops/boutique_builder.h"
#include "content/prefabs/shops/shop_decor.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "shops/cabins/cloth_change_area.h"
#include "shops/cabins/cloth_change_station.h"
#include "shops/cabins/hanger.h"

namespace mall::prefabs {
namespace {

using models::Finish;
using models::kCabinSize;
using panels::icons::kShirt;

constexpr Vec2 kSize{11, 11};
constexpr Color kColor = paint::kPink;

// The cabins are 3.5 apart, which the rail's offset relies on: 1.75 to the right of the first is x
// -2.4, halfway to the second.
constexpr std::array<Vec3, 3> kCabins{{{-4.15f, 0, 4}, {-0.65f, 0, 4}, {2.85f, 0, 4}}};
constexpr std::array kCurtainColors{paint::kRed, paint::kPurple, paint::kTeal};
// Also the index of the cabin for sale, so it must stay one less than the length of kCabins.
constexpr int kCabinsAtFirst = 2;
// These three are from the middle of a cabin.
constexpr Vec3 kRail{1.75f, 0, -0.5f};
constexpr Vec3 kTask{1.75f, 0, -2.2f};
constexpr Vec3 kLineHead{0, 0, -2.4f};

constexpr Vec3 kBench{-0.9f, 0, -1.2f};
constexpr Vec3 kRug{0, 0, 1.3f};
constexpr Vec2 kRugSize{10.4f, 3};
constexpr Vec3 kHanger{4.1f, 0, -2.2f};
// Level with the hanger and 1.7 to its left, so that a yaw of 90 turns the attendant towards it.
constexpr Vec3 kAttendant{2.4f, 0, -2.2f};
constexpr Vec3 kMoneyPile{-4.2f, 0, -1.5f};
constexpr Vec3 kUpgradePad{-3.9f, 0, -4};
constexpr Vec3 kStaffPad{-0.6f, 0, -4};
constexpr Vec3 kThirdCabinPad{3.7f, 0, 1.2f};

struct CastOff {
    PoolObjectType type;
    Color color;
};
// The order sets the places along the rails and at the hanger alike: blue at -1, green at 0 and
// yellow at 1.
constexpr std::array<CastOff, 3> kCastOffs{{{PoolObjectType::BlueTshirt, paint::kBlue},
                                            {PoolObjectType::GreenTshirt, paint::kGreen},
                                            {PoolObjectType::YellowTshirt, paint::kYellow}}};
// A shirt's origin is its middle, so that it folds on the spot.
constexpr float kHookHeight = models::kRailHeight - models::kGarmentHeight / 2;

// The colour is captured by value, because the prefab is used after this call has returned. The
// model is lowered by half its height to bring its middle to the node's origin.
Prefab ShirtPrefab(Color color) {
    return [color](Node& node) {
        AddModel(node, "Shirt", kUp * (-models::kGarmentHeight / 2), Model(models::wares::Tshirt, color));
    };
}

// As it stands this is a burst of ten sparkles with no steady rate, which suits the hanger.
// AddBlur adds the rate and the loop.
ParticleEffect Puff() {
    return {.sprite = sprites::Sparkle,
            .colors = {kWhite, paint::kYellow, kColor},
            .burst = 10,
            .area = Vec3(0.5f),
            .spread = 180,
            .lifetime = {0.4f, 0.7f},
            .size = {0.3f, 0.55f}};
}

// The cloud is put together first and then switched off. Thanks to playOnEnable its flurry starts
// whenever the cloud is switched on, with no call of its own.
void AddBlur(ClothChangeStation& station) {
    ParticleEffect flurry = Puff();
    flurry.rateOverTime = 14;
    flurry.loop = flurry.playOnEnable = true;
    station.blur = AddModel(station.node(), "Blur", {}, Model(models::Cloud)).node();
    station.blur->AddChild("Flurry", kUp * kCabinSize.y).Add<ParticleSystem>(flurry);
    station.blur->SetActive(false);
}

void AddBooth(ClothChangeStation& station, Color curtain) {
    Node& cabin = station.node();
    const Vec3 half = kCabinSize / 2.0f;
    // Obstacles stand at the two sides only, which leaves the curtain's end, at -half.z, free to
    // walk through.
    for (const float side : {-half.x, half.x}) {
        AddObstacle(cabin, {side, 0, 0}, {models::kCabinWall, kCabinSize.y, kCabinSize.z});
    }
    station.cabin = AddModel(cabin, "Curtain", kForward * -half.z, Model(models::Curtain, curtain));
    station.cabinPt = AddWalkway(cabin, "Inside", {kForward * 0.2f}).front();
    // One node at the back serves both as the mirror and as what is faced on the way in. The
    // curtain at the other end is faced on the way out.
    station.cabinEnterLookAt = station.mirrorPt = cabin.AddChild("Mirror", kForward * half.z);
    station.cabinExitLookAt = station.cabin->node();
    AddBlur(station);
}

void AddRail(ClothChangeStation& station) {
    constexpr float kLength = 1.1f;
    // As deep as the tube is thick, so that the player brushes past where it is drawn.
    constexpr float kDepth = 0.1f;
    Node& rail = AddFurniture(station.node(), "Rail", kRail, Model(models::ClothesRail, kLength, paint::kSlate),
                              {kLength, models::kRailHeight, kDepth});
    // `place` runs -1, 0, 1, which puts the hooks at x -0.16, 0, 0.16 and z -0.11, 0, 0.11. The
    // slant keeps the shirts from hanging inside one another, and each hook is filed under its
    // shirt's type.
    for (float place = -1; const CastOff& shirt : kCastOffs) {
        station.wearPosRefs.Set(shirt.type, rail.AddChild("Hook", Vec3{0.16f * place, kHookHeight, 0.11f * place}));
        ++place;
    }
    // The icon starts hidden and is handed to the station through `uiObject`.
    station.uiObject = panels::AddWorldIcon(rail, "Waiting", kUp * (models::kRailHeight + 0.7f), kShirt).root;
    station.uiObject->SetActive(false);
}

// `index` counts from 0 and picks both the place and the curtain's colour, so it must stay below
// 3. The node's name shows it plus one.
ClothChangeStation& AddCabin(ClothChangeArea& area, int index, Storage& money) {
    Node& node = area.node().AddChild("Cabin " + std::to_string(index + 1), kCabins[index]);
    auto& station = node.Add<ClothChangeStation>();
    auto& line = AddWaitingLine<ClothChangeWaitingLine>(node, {.head = kLineHead, .step = {0, 0, -1.1f}, .places = 2});
    station.waitingLine = line;
    station.targetLookAtCustomer = line.node();
    station.moneyStorage = money;
    AddBooth(station, kCurtainColors[index]);
    AddRail(station);

    // `toWork` is the way from the spot to the rail, one up: (0, 1, 1.7).
    Task& task = AddTask(station, "Collect", {.at = kTask, .icon = kShirt, .toWork = kRail - kTask + kUp});
    task.OnTaskComplete.Add(station, &ClothChangeStation::OnTaskComplete);
    auto& fix = AddFix<ClothChangeTask>(task);
    fix.myTask = task;
    line.clothChangeTasks = {fix};

    area.taskTransformDict.Set(task, task.node());
    // Customers may appear at once only in the lines of the cabins open from the start, at the
    // last place: z 4 - 2.4 - 1.1 = 0.5. The third cabin is still for sale, so its line is left
    // out.
    if (index < kCabinsAtFirst) area.customerInstantSpawnPoints.push_back(line.linePoints.back());
    return station;
}

Hanger& AddHanger(Node& shop) {
    auto& hanger = AddDropPoint<Hanger>(
        shop, {.at = kHanger, .type = PoolObjectType::tshirtParent, .icon = kShirt, .color = kColor});
    // Hides the storage's label and clears the pointer to it in one step. The exchange returns the
    // old pointer, which must not be null, so AddDropPoint has to have made the label.
    std::exchange(hanger.myStorage->storageInfoTM, nullptr)->node().SetActive(false);

    Node& rail =
        AddModel(hanger.node(), "Rail", {0, 0.45f, 0.4f}, Model(models::ClothesRail, 1.9f, paint::kGold)).node();
    for (float place = -1; const CastOff& shirt : kCastOffs) {
        // `place++` is also the loop's step, so it may appear just once per shirt. The x values
        // come to -0.6, 0 and 0.6.
        const Vec3 hook{0.6f * place++, kHookHeight, 0};
        AddModel(hanger.node(), "Folded", {hook.x, models::kCounterHeight, -0.2f},
                 Model(models::FoldedClothes, shirt.color));
        // `hangers` and `particles` each grow by one per shirt, so the same index means the same
        // hook in both. The shirts start hidden.
        hanger.hangers.push_back(rail.AddChild("Hanger", hook, ShirtPrefab(shirt.color)));
        hanger.hangers.back()->SetActive(false);
        hanger.particles.push_back(rail.AddChild("Puff", hook).Add<ParticleSystem>(Puff()));
    }
    return hanger;
}

// Every booth is there from the start, and the third gets its curtain and its rail when it is bought.
void Furnish(Node& look, Finish finish) {
    AddModel(look, "Rug", kRug, Model(models::ShopRug, kRugSize, kColor, finish)).castsShadow = false;
    for (const Vec3& cabin : kCabins) AddModel(look, "Booth", cabin, Model(models::Cabin, kColor, finish));
}

// One pad offers two finishes. The plain set is passed in `hides` so that it gives way to the new
// one.
ShopOffer AddRefit(Node& shop) {
    const DecorPlan decor{OwnershipType::ClothChange, kSize, kColor, Model(models::wares::Dress, paint::kPurple)};
    Node& plain = AddPlainDecor(shop, decor);
    Furnish(plain, Finish::Plain);

    const std::vector<ShopOption> options = AddDecorOptions(shop, decor, 2);
    // Uses up one option per finish, so the 2 asked for above must not be less than the length of
    // kOptionFinishes.
    for (int option = 0; const Finish finish : kOptionFinishes) Furnish(*options[option++].connectedObject, finish);
    return {.pad = kUpgradePad, .hides = {plain}, .options = options};
}

BuiltShop BuildFittingRooms(const ShopSite& site) {
    for (const CastOff& shirt : kCastOffs) site.Supply(shirt.type, ShirtPrefab(shirt.color));
    Node& shop = site.shop;
    auto& area = AddArea<ClothChangeArea>(shop, OwnershipType::ClothChange);
    AddFurniture(shop, "Bench", kBench, Model(models::Bench, kColor), {1.9f, 1, 0.8f});

    Storage& money = AddMoneyPile(shop, kMoneyPile);
    for (int index = 0; index < kCabinsAtFirst; ++index) AddCabin(area, index, money);
    // Kept apart from the loop because the extension below needs this cabin's node to show.
    Node& thirdCabin = AddCabin(area, kCabinsAtFirst, money).node();
    // Stands 0.6 in front of the third cabin's middle, at z 3.4, until the extension hides it.
    Node& stock = AddModel(shop, "Stock", kCabins.back() - kForward * 0.6f, Model(models::Deliveries, kColor)).node();
    stock.SetLocalScale(0.85f);

    Hanger& hanger = AddHanger(shop);
    area.dropPt = hanger.node().AddChild("DropPt", kSpotInFront);
    area.clothStorage = hanger.myStorage;

    auto& attendant = AddStaff<ClothChangeHelper>(
        shop, "Attendant", {.at = kAttendant, .yaw = 90, .uniform = kColor, .variant = 2, .capacity = 6});
    attendant.hanger = hanger;
    // By now all three cabins have their tasks, and the attendant knows the hanger.
    AssignTasks(attendant, shop);

    return {
        .area = area,
        .upgrades = {AddRefit(shop)},
        .staff = {{.name = "Helper",
                   .type = OwnershipType::ClothChangeHelper,
                   .pad = kStaffPad,
                   .shows = {attendant.node()}}},
        .extensions = {{.name = "Cabin", .pad = kThirdCabinPad, .shows = {thirdCabin}, .hides = {stock}}},
    };
}

}  // namespace

const ShopKind kFittingRooms{.type = OwnershipType::ClothChange,
                             .id = "cabins",
                             .size = kSize,
                             .pad = {0, 0, -2},
                             .custom = Custom::OfItsOwn,
                             .build = BuildFittingRooms};

}  // namespace mall::prefabs
