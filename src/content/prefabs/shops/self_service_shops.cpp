/*
 * Builds four shops from one floor plan, where customers use a booth by themselves and staff only
 * restock it. Each shop is described by a Service, and BuildService does the rest: it makes the
 * area, the supplies with their shelf and helper, two booths, and a third that is sold as an
 * extension. AddBooth leaves what is special about a booth to the `furnish` function of the
 * service, which answers with the station and the place for its stock. The area and fix classes
 * come in as template arguments, and the fix also names the sort of supply.
 */
#include "content/prefabs/shops/self_service_shops.h"

#include "content/models/fittings/self_service.h"
#include "content/models/food/dishes.h"
#include "content/models/scenery/scenery.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/people/staff.h"
#include "content/prefabs/shops/shop_decor.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "shops/stack_drop/stack_drop_stations.h"

namespace mall::prefabs {
namespace {

namespace fittings = models::self_service;
using namespace paint;

// ---- The floor plan: booths and the shelf along the back wall, the line in the middle.

constexpr Vec2 kSize{10, 10};

// Booths are 2.3 apart, and kExtraBooth continues the row: 1.1, -1.2, -3.5. The shelf takes the
// right end of the wall.
constexpr Vec3 kFirstBooths[] = {{1.1f, 0, 3.5f}, {-1.2f, 0, 3.5f}};
constexpr Vec3 kExtraBooth{-3.5f, 0, 3.5f};
// In front of the booth, so a restocker stands at z 3.5 - 2.3 = 1.2.
constexpr Vec3 kRestockerFromBooth{0, 0, -2.3f};
constexpr Vec3 kShelf{3.7f, 0, 4.2f};
constexpr Vec3 kHelperRest{3.7f, 0, 1};

constexpr Vec3 kHeadOfLine{-1.2f, 0, -1.2f};
// Far enough from the booths for a used one to have opened its task before its customer lets go of it.
constexpr Vec3 kExit{1.2f, 0, -3.4f};
constexpr Vec3 kTakings{3.6f, 0, -1};

constexpr Vec3 kBoothPad{-3.55f, 0, -0.95f};
constexpr Vec3 kUpgradePad{-3.55f, 0, -3.6f};
constexpr Vec3 kHelperPad{3.55f, 0, -3.6f};

// ---- What tells one from another

struct Booth {
    // Always the component on the booth's node, seen as its base class, so AddBooth can treat
    // every sort alike.
    StackDropStation& station;
    // Where its supply shows, and where a new one lands.
    Vec3 stockAt;
};

struct Service {
    // The shop's type comes before the helper's, and a swap would still compile.
    OwnershipType type;
    OwnershipType helper;
    Color color;
    MeshPtr emblem;
    // What it is restocked with.
    const char* emoji;
    void (*supply)(MeshBuilder&);
    // Has to add the station to the node. The task is passed along for stations that must hear
    // about restocking, and the others ignore it.
    Booth (*furnish)(Node& booth, Task& restocking, Color color);
};

Booth FurnishToilet(Node& booth, Task&, Color color) {
    constexpr Vec3 kRoom = fittings::kCubicleSize;
    constexpr Vec3 kFacingOut{0, 180, 0};
    AddModel(booth, "Cubicle", {}, Model(fittings::Cubicle, color));
    // Only the two sides are solid. The front stays open to the customer, who walks from the first
    // point of the way, outside, to the second, inside.
    for (const float side : {-0.5f, 0.5f})
        booth.Add<BoxCollider>(Vec3{0.1f, kRoom.y, kRoom.z}, Vec3{side * kRoom.x, kRoom.y / 2, 0});

    auto& toilet = booth.Add<Toilet>();
    const auto way = AddWalkway(booth, "Way", {{0, 0, -1.9f}, {0, 0, -0.2f}});
    toilet.toiletDoorPoint = way.front();
    toilet.toiletWayPoint = way.back();
    // Turned by 180 degrees, so that whoever sits down faces the door and the front of the shop.
    toilet.customerSitPosition = booth.AddChild("Sit", {0, 0.5f, 0.55f}).SetLocalEulerAngles(kFacingOut);
    toilet.customerGetUpPosition = booth.AddChild("GetUp", {0, 0, -0.2f}).SetLocalEulerAngles(kFacingOut);
    // The door begins in the toilet's own closedRotation, so it matches the state the component
    // takes for shut. It is placed near the corner of the front, where it turns.
    toilet.doorTransform =
        AddModel(booth, "Door", {0.12f - kRoom.x / 2, 0, -kRoom.z / 2}, Model(fittings::CubicleDoor, color))
            .node()
            .SetLocalEulerAngles(toilet.closedRotation);

    MeshRenderer& blur = AddModel(booth, "Blur", {0, 0.95f, -0.15f}, Model(fittings::PrivacyBlur));
    blur.castsShadow = false;
    toilet.blur = blur.node();
    // Out of sight until the toilet, which now holds the node, shows it.
    toilet.blur->SetActive(false);
    return {toilet, {0.72f, 0.7f, 0.9f}};
}

Booth FurnishMassageSeat(Node& booth, Task& restocking, Color color) {
    constexpr Vec3 kChair{0, 0, -0.3f};
    // The box is centred on its position, so it is raised by half its height to stand on the
    // floor.
    booth.Add<BoxCollider>(fittings::kMassageChairSize, kChair + kUp * (fittings::kMassageChairSize.y / 2));

    auto& seat = booth.Add<MassageSeat>();
    seat.seatRenderer = AddModel(booth, "Chair", kChair, Model(fittings::MassageChair, color));
    seat.seatPos = booth.AddChild("Seat", kChair + Vec3{0, 0.55f, -0.15f});
    // A point 4 in front of the seat to look towards. As a child of the seat it follows when the
    // chair is moved.
    seat.seatLookPos = seat.seatPos->AddChild("View", kForward * -4.0f);
    seat.jumpPos = AddWalkway(booth, "GetOff", {{0, 0, -1.8f}}).front();
    // The one station here that listens to its own restocking task, which is why `furnish` is
    // given the task at all.
    restocking.OnTaskComplete.Add(seat, &MassageSeat::OnTaskComplete);
    return {seat, {1, 0, -0.9f}};
}

// The supply stands on top.
Booth FurnishMachine(ATM& machine, MeshPtr cabinet, MeshPtr output, Vec3 outputAt) {
    // The drink machine passes through here as well, because DrinkMachine is a kind of ATM. Both
    // share the fields set below.
    Node& booth = machine.node();
    machine.atmLookPos = AddFurniture(booth, "Cabinet", {}, std::move(cabinet), fittings::kMachineSize);
    machine.atmPos = AddWalkway(booth, "User", {{0, 0, -1.3f}}).front();
    machine.atmTransform = AddModel(booth, "Output", outputAt, std::move(output)).node();
    return {machine, kUp * fittings::kMachineSize.y};
}

Booth FurnishCashMachine(Node& booth, Task&, Color color) {
    return FurnishMachine(booth.Add<ATM>(), Model(fittings::CashMachine, color), Model(fittings::Banknotes),
                          {0.38f, 0.97f, -0.68f});
}

Booth FurnishDrinkMachine(Node& booth, Task&, Color color) {
    return FurnishMachine(booth.Add<DrinkMachine>(), Model(fittings::DrinkMachine, color), Model(fittings::DrinkCan),
                          {0.4f, 0.18f, -0.6f});
}

// ---- Building

template <class Fix>
Node& AddBooth(Node& shop, Vec3 at, const Service& service, ToiletHelper& helper) {
    constexpr float kStockScale = 1.3f;
    Node& node = shop.AddChild("Booth", at);
    // The task comes before the furniture, since `furnish` may subscribe to it. toWork undoes the
    // step back from the booth and points 1 above its middle: {0, 1, 2.3}.
    Task& task = AddTaskSpot(
        node, "Restock",
        {.at = kRestockerFromBooth, .icon = Picture::Emoji(service.emoji), .toWork = kUp - kRestockerFromBooth});
    const Booth booth = service.furnish(node, task, service.color);
    // Replaces the whole list: a booth has no other task than being restocked.
    booth.station.taskList = {task};

    // Only now is the place known, as it depends on the furniture. The same node then serves the
    // helper, as the target for a delivery, and the fix, as the mesh to change.
    MeshRenderer& stock = AddModel(node, "Stock", booth.stockAt, Model(fittings::Stock, service.supply));
    AssignToilet(helper, task, stock.node().SetLocalScale(kStockScale));
    Fix& fix = AddFix<Fix>(task);
    fix.myTaskFill = task.taskFill;
    fix.skinMeshRenderers = {stock};
    // The stock's blend shape runs against the fill of the task, not along with it.
    fix.reverseBlendShape = true;
    return node;
}

ToiletHelper& AddSupplies(const ShopSite& site, const Service& service, PoolObjectType type) {
    // The mesh is made once and held by the lambda, so all the items share it however many are
    // spawned.
    const Prefab supply = [mesh = Model(service.supply)](Node& item) { item.Add<MeshRenderer>(mesh); };
    // Registers the item under its type before the shelf, which hands out that same type, is made.
    site.Supply(type, supply);
    const SupplyShelf shelf = AddSupplyShelf(
        site.shop, {.at = kShelf, .type = type, .icon = Picture::Emoji(service.emoji), .color = service.color}, supply);
    return AddToiletHelper(site.shop, {.at = kHelperRest, .uniform = service.color, .variant = 2}, shelf);
}

template <class AreaKind, class Fix>
BuiltShop BuildService(const ShopSite& site, const Service& service) {
    Node& shop = site.shop;
    // The first customers appear at the exit, the same point where later ones leave.
    AddStackDropArea<AreaKind>(
        shop,
        {.type = service.type, .line = {.head = kHeadOfLine, .places = 3}, .exit = kExit, .firstCustomers = {kExit}},
        AddMoneyPile(shop, kTakings));
    // Needed before the booths, as each of them signs itself up with this helper.
    ToiletHelper& helper = AddSupplies(site, service, Fix::kSupply);
    for (const Vec3& at : kFirstBooths) AddBooth<Fix>(shop, at, service, helper);
    // Complete from the start, with its task already assigned to the helper. Buying the extension
    // only has to show it.
    Node& extraBooth = AddBooth<Fix>(shop, kExtraBooth, service, helper);

    // Fills the gap at the back wall until the third booth is bought, and is hidden in the same
    // step.
    Node& standIn = AddModel(shop, "Plant", kExtraBooth + kForward * 0.5f,
                             Model(models::PottedPlant, service.color, site.palette.foliage))
                        .node();

    const DecorPlan decor{service.type, kSize, service.color, service.emblem};
    return {.upgrades = {{.pad = kUpgradePad,
                          .hides = {AddPlainDecor(shop, decor)},
                          .options = AddDecorOptions(shop, decor, 2)}},
            .staff = {{.name = "Helper", .type = service.helper, .pad = kHelperPad, .shows = {helper.node()}}},
            .extensions = {{.name = "Booth", .pad = kBoothPad, .shows = {extraBooth}, .hides = {standIn}}}};
}

// ---- The shops

// A chair seen side on, before a round badge: lying flat on the wall it read as one more seat left out on the walk.
void MassageEmblem(MeshBuilder& m) {
    m.Group({.move = {0, 0.3f, 0}, .turn = {20, 0, 0}}, [&] {
        m.Group({.move = {0, 0, 0.2f}, .turn = {90, 0, 0}}, [&] {
            m.Cylinder({}, 0.32f, 0.04f, kPurple, 24, 0);
            m.Cylinder({0, -0.03f, 0}, 0.27f, 0.02f, kPurple.Lighter(0.6f), 24, 0);
        });
        m.Put({.move = {0, -0.2f, 0}, .turn = {0, 90, 0}, .scale = Vec3(0.27f)}, fittings::MassageChair, kPurple);
    });
}

void CashEmblem(MeshBuilder& m) {
    for (const float angle : {-22.0f, 0.0f, 22.0f}) {
        // The three notes are fanned out by their angle. At 22 degrees a note moves by -0.073 in x
        // and 0.024 in z, and at -22 by the opposite, so they lie one behind the other and do not
        // cut through each other.
        m.Group({.move = {angle / -300, 0.22f, angle / 900}, .turn = {35, 0, angle}}, [&] {
            m.Box({}, {0.24f, 0.44f, 0.015f}, kGreen, 0);
            // Slightly thicker than the green sheet, 0.02 against 0.015, so it stands out by
            // 0.0025 on either face and the two surfaces never coincide.
            m.Box({}, {0.19f, 0.39f, 0.02f}, kLime, 0);
            m.Cylinder({}, 0.06f, 0.025f, kGreen, 10, 0).Turn({90, 0, 0});
        });
    }
}

BuiltShop BuildToilets(const ShopSite& site) {
    return BuildService<ToiletArea, ToiletTaskFixObject>(
        site, {OwnershipType::Toilet, OwnershipType::CleanHelper, kSky, Model(fittings::PaperRoll), "🧻",
               fittings::PaperRoll, FurnishToilet});
}

BuiltShop BuildMassageRoom(const ShopSite& site) {
    return BuildService<MassageRoom, MassageTaskFixObject>(
        site, {OwnershipType::MassageRoom, OwnershipType::MassageRoomHelper, kPurple, Model(MassageEmblem), "🔋",
               fittings::Battery, FurnishMassageSeat});
}

BuiltShop BuildCashMachines(const ShopSite& site) {
    return BuildService<ATMArea, ATMTaskFixObject>(
        site, {OwnershipType::AtmArea, OwnershipType::AtmAreaHelper, kBlue, Model(CashEmblem), "💰", fittings::CashSack,
               FurnishCashMachine});
}

BuiltShop BuildDrinkMachines(const ShopSite& site) {
    return BuildService<DrinkMachineArea, DrinkMachineTaskFixObject>(
        site, {OwnershipType::DrinkMachineArea, OwnershipType::DrinkMachineAreaHelper, kRed,
               Model(models::dishes::SodaCup), "🥤", fittings::CanPack, FurnishDrinkMachine});
}

// Size and opening pad are the same for all four, because they share the floor plan.
ShopKind ServiceKind(OwnershipType type, std::string_view id, Custom custom, BuiltShop (*build)(const ShopSite&)) {
    return {.type = type, .id = id, .size = kSize, .pad = {0, 0, -2}, .custom = custom, .build = build};
}

}  // namespace

// Alone among the four in drawing its customers from other shops. The rest take them from
// anywhere.
const ShopKind kToilets = ServiceKind(OwnershipType::Toilet, "toilet", Custom::FromOtherShops, BuildToilets);
const ShopKind kMassageRoom =
    ServiceKind(OwnershipType::MassageRoom, "massage", Custom::FromAnywhere, BuildMassageRoom);
const ShopKind kCashMachines = ServiceKind(OwnershipType::AtmArea, "atm", Custom::FromAnywhere, BuildCashMachines);
const ShopKind kDrinkMachines =
    ServiceKind(OwnershipType::DrinkMachineArea, "drinkMachine", Custom::FromAnywhere, BuildDrinkMachines);

}  // namespace mall::prefabs
