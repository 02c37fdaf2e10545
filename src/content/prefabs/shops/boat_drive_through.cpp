// A quay with a canal behind it. The boat comes out of one boathouse, stops at the counter and leaves into the other.
#include "content/models/stalls/waterside.h"
#include "content/panels/kit/signs.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/shops/counters.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"

namespace mall::prefabs {
namespace {

using namespace models;

constexpr OwnershipType kType = OwnershipType::MarinaDriveThrough;
constexpr Color kColor = paint::kBlue;

constexpr Vec2 kSize{12, 10};
constexpr Vec2 kCanalSize{kSize.x - 0.2f, 3.3f};
// The canal is 3.3 deep about z 3.25, so it runs from 1.6 to 4.9, just inside the plot's back edge
// at 5.
constexpr Vec3 kCanalAt{0, 0, 3.25f}, kMooring = kCanalAt + kUp * 0.04f;
// From the mooring to the middle of a boathouse that is flush with the canal's end: a boathouse
// 1.8 long would give (11.8 - 1.8) / 2 = 5. Subtracted, it gives the boat's start; added, its end.
constexpr Vec3 kToBoathouse{(kCanalSize.x - kBoathouseLength) / 2, 0, 0};
constexpr Vec3 kServeAt{0, 0, -0.5f}, kWarehouseAt{-3.4f, 0, -0.9f}, kMoneyAt{3.2f, 0, 0}, kHelperAt{-1.4f, 0, -2};
constexpr Vec3 kStaffPad{0.6f, 0, -3.6f}, kUpgradePad{3.6f, 0, -3.6f};
constexpr Vec3 kOrnamentsAt[] = {{-5.2f, 0, -4.2f}, {5.2f, 0, -1.6f}};

// The boat waits, switched off, at the first point of its way in. Both ways are children of the
// shop, not of the boat, so they stay put while it moves, and they share the mooring, so it leaves
// from where it stopped.
MarinaBoat& AddBoat(Node& shop) {
    Node& node = shop.AddChild("Boat", kMooring - kToBoathouse);
    node.SetActive(false);
    node.Add<SplineFollower>();
    node.AddChild("Wake", {0, 0.1f, -1.3f})
        .Add<ParticleSystem>(ParticleEffect{
            .rateOverTime = 16,
            .loop = true,
            .playOnEnable = true,
            .area = {0.8f, 0, 0.2f},
            .spread = 80,
            .speed = {0.1f, 0.5f},
            .size = {0.2f, 0.4f},
        });

    auto& boat = node.Add<MarinaBoat>();
    boat.moveInSpline = shop.AddChild("WayIn").Add<Spline>(std::vector{kMooring - kToBoathouse, kMooring});
    boat.moveOutSpline = shop.AddChild("WayOut").Add<Spline>(std::vector{kMooring, kMooring + kToBoathouse});
    boat.modelsParent = node.AddChild("Models");
    AddModel(*boat.modelsParent, "Speedboat", {}, Model(Speedboat, paint::kRed));
    AddModel(*boat.modelsParent, "Tugboat", {}, Model(Tugboat, paint::kYellow));
    AddModel(*boat.modelsParent, "Dinghy", {}, Model(Dinghy, paint::kPurple));
    return boat;
}

// The counter is turned to the water, and the bubble hangs over the boat instead of over the counter.
void AddQuayCounter(DriveThroughStation& station, const OrderPlan& order) {
    Node& spot = AddShelfCounter<MarinaDriveThroughTask>(station, {}, order).node();
    spot.SetLocalPosition(kServeAt).SetLocalEulerAngles({0, 180, 0});
    // Undoes the half turn that this child inherits from the counter. It must exist under this
    // name, since the result is used unchecked.
    spot.Find("Spot")->SetRotation({});

    const panels::Gauge bubble =
        panels::AddBubble(station.node(), "Need", kMooring + Vec3{1, 1.2f, 0}, order.icon, "0");
    bubble.root.SetActive(false);
    // The station points at the new bubble before the old one is destroyed. The count has to move
    // to the new label as well, so that both fields belong to one bubble.
    Destroy(std::exchange(station.customerNeedVisual, bubble.root));
    station.txtNeedCount = bubble.label;
}

void Dress(Node& look, Grade grade) {
    AddModel(look, "Floor", {}, Model(GradedFloor, kSize - 0.2f, paint::kTeal, grade)).castsShadow = false;
    AddModel(look, "Canal", kCanalAt, Model(Canal, kCanalSize, kColor, grade));
    for (const Vec3& at : kOrnamentsAt) AddModel(look, "Ornament", at, Model(Ornament, kColor, grade));
}

BuiltShop Build(const ShopSite& site) {
    Node& shop = site.shop;
    const OrderPlan order{
        .type = PoolObjectType::MarinaDriveThroughPackage, .icon = Picture::Emoji("📦"), .color = kColor};
    site.Supply(order.type, [](Node& parcel) { parcel.Add<MeshRenderer>(Model(Parcel)); });

    auto& area = AddArea<MarinaDriveThroughArea>(shop, kType);
    area.CanCustomersPickThisArea = false;
    FenceInCart(area, kSize);
    AddFurniture(shop, "Canal", kCanalAt, {}, {kCanalSize.x, 1.5f, kCanalSize.y});

    // With no place in the line, not even the opening brings a customer on foot.
    auto& line = AddWaitingLine(shop, {.places = 0});
    auto& station = AddStation<MarinaDriveThroughStation>(shop, "Station", line, AddMoneyPile(shop, kMoneyAt));
    // The boat fills the station's customer slot, as the line has no places for people.
    station.customer = AddBoat(shop);
    station.warehouse = AddWarehouse(station.node(), kWarehouseAt, order);
    AddQuayCounter(station, order);

    // Listed under the staff offer's `shows`, so the map keeps it hidden until it is bought.
    Node& helper =
        AddWarehouseHelper<MarinaDriveThroughHelper>(shop, station, {.at = kHelperAt, .uniform = kColor}).node();
    return {
        .area = area,
        .upgrades = AddGradedLooks(shop, kType, kUpgradePad, Dress),
        .staff = {
            {.name = "Helper", .type = OwnershipType::MarinaDriveThroughHelper, .pad = kStaffPad, .shows = {helper}}}};
}

}  // namespace

const ShopKind kBoatDriveThrough{
    .type = kType, .id = "boats", .size = kSize, .pad = {0, 0, -2}, .custom = Custom::OfItsOwn, .build = Build};

}  // namespace mall::prefabs
