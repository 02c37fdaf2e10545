/*
 * Supplies the parts that counter shops are put together from: a shelf, a run of graded looks, a
 * fence for the cart and the methods of Stall. Stall::AddTo creates the area, line and station and
 * then calls Furnish, which fills in the warehouse and the money pile that the station still
 * lacks. Obstacles are built once there, while Dress adds only the models that change with the
 * grade.
 */
#include "content/prefabs/shops/counters.h"

#include "content/prefabs/economy.h"
#include "content/prefabs/ownerships.h"
#include "content/prefabs/pad_looks.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "ui/effects/flourishes.h"

namespace mall::prefabs {
namespace {

using models::Grade;

// Has to be at least 2: upgrades start at level 2, and AddGradedLooks relies on there being a
// first one.
constexpr int kTopLevel = 3;

// Furnish places obstacles by the giant's and the booth's positions and Dress places their models,
// so sharing these keeps the two together.
constexpr Vec3 kGiantAt{-3.2f, 0, 3.3f}, kBoothAt{-0.2f, 0, 4.2f}, kWarehouseAt{2.9f, 0, 3.1f};
constexpr Vec3 kMoneyAt{-3, 0, 0.1f}, kHelperAt{2.6f, 0, -0.2f};
constexpr Vec3 kOrnamentsAt[] = {{-4, 0, -1.3f}, {3.9f, 0, -0.5f}};

}  // namespace

void LayOutShelf(DriveThroughTask& task) {
    constexpr int kCapacity = 4;
    // The cells come out at x -1.05, -0.45, 0.15 and 0.75.
    constexpr Vec3 kFirstCell{-1.05f, 0, 0}, kCellStep{0.6f, 0, 0};

    auto& shelf = task.helperLookPoint->AddChild("Shelf").Add<Storage>();
    shelf.is_Grid = true;
    shelf.maxCapacity = kCapacity;
    shelf.SpawnPoints = shelf.node().AddChild("Cells");
    for (int cell = 0; cell < kCapacity; ++cell)
        shelf.SpawnPoints->AddChild("Cell", kFirstCell + kCellStep * float(cell));
    task.storage = shelf;
}

std::vector<ShopOffer> AddGradedLooks(Node& shop, OwnershipType type, Vec3 pad, const Dresser& dress) {
    using enum Grade::Finish;
    // Dresses each look as soon as its node exists. The level goes into the name, as in Classic2
    // or Deluxe3.
    const auto addLook = [&](const char* name, Grade grade) -> Node& {
        Node& look = shop.AddChild(name + std::to_string(grade.level));
        dress(look, grade);
        return look;
    };

    std::vector<ShopOffer> upgrades;
    for (int level = 2; level <= kTopLevel; ++level) {
        Node& classic = addLook("Classic", {level, Classic});
        Node& modern = addLook("Modern", {level, Modern});
        Node& deluxe = addLook("Deluxe", {level, Deluxe});
        upgrades.push_back({.pad = pad, .options = ThreeOptions(type, classic, modern, deluxe)});
    }
    // The opening look belongs to the first upgrade alone, since that purchase is the one that
    // replaces it.
    upgrades.front().hides = {addLook("Plain", {})};
    return upgrades;
}

// The strips are centred on the area's node. For 9 by 10 they lie at z -5 and x -4.5 and 4.5, and
// the back gets none.
void FenceInCart(WarehouseArea& area, Vec2 size) {
    constexpr float kThickness = 0.1f;
    AddCartReturn(area, {0, 0, -size.y / 2}, {size.x, kThickness});
    for (const float side : {-size.x / 2, size.x / 2}) AddCartReturn(area, {side, 0, 0}, {kThickness, size.y});
}

// ---- The stall

OrderPlan Stall::Order() const { return {.type = goods, .icon = IconOf(type), .color = color}; }

StaffPlan Stall::Staff() const { return {.at = kHelperAt, .uniform = color, .variant = static_cast<int>(type)}; }

// The head stands at z 0.2 - 1.3 = -1.1, and the next places at -2.2 and -3.3.
WaitingLine& Stall::AddLine(Node& node) {
    return AddWaitingLine(node, {.head = kCounterAt - kForward * 1.3f, .step = {0, 0, -1.1f}});
}

void Stall::Furnish(WarehouseArea& area, WarehouseStation& station, const ShopSite& site) const {
    Node& node = area.node();
    site.Supply(goods, [mesh = Model(models::Goods, carriedAs)](Node& order) { order.Add<MeshRenderer>(mesh); });
    station.warehouse = AddWarehouse(station.node(), kWarehouseAt, Order());
    station.moneyStorage = AddMoneyPile(node, kMoneyAt);
    FenceInCart(area, kSize);

    // The looks come and go, but what people walk round stays.
    AddFurniture(node, "Booth", kBoothAt, {}, models::kBoothSize);
    // A square as wide as the plinth's diameter. The giant hangs on this node and not on a look,
    // so it outlasts upgrades.
    Node& plinth = AddFurniture(node, "Plinth", kGiantAt, {}, Vec3(2 * models::kPlinthRadius));
    auto& breath =
        AddModel(plinth, "Giant", kUp * models::kPlinthHeight, Model(giant)).node().Add<BreathScaleMultiplied>();
    breath.scale = 1.05f;
    breath.speed = 0.7f;
}

void Stall::Dress(Node& look, Grade grade) const {
    // The floor is 8.8 by 9.8, which leaves a margin of 0.1 on each side.
    AddModel(look, "Floor", {}, Model(models::GradedFloor, kSize - 0.2f, color, grade)).castsShadow = false;
    AddModel(look, "Booth", kBoothAt, Model(models::Booth, carriedAs, color, grade));
    AddModel(look, "Plinth", kGiantAt, Model(models::Plinth, color, grade));
    for (const Vec3& at : kOrnamentsAt) AddModel(look, "Ornament", at, Model(models::Ornament, color, grade));
}

}  // namespace mall::prefabs
