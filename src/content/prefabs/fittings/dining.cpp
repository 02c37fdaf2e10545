#include "content/prefabs/fittings/dining.h"

#include "content/models/fittings/fittings.h"
#include "content/panels/kit/signs.h"
#include "content/prefabs/fittings/storages.h"
#include "core/pool.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "world/food/chair.h"

namespace mall::prefabs {

using namespace panels;

namespace {

constexpr float kChairFromTable = 1.05f;
constexpr float kTrayFromChair = 0.72f;
// Slimmer than the chair, so that a diner can get near enough to sit down.
constexpr Vec3 kChairObstacle{0.25f, 0.9f, 0.6f};
// The player need only brush past, on any side.
constexpr Vec3 kChairReach{1.9f, 1.5f, 1.7f};
constexpr float kCleanerFromTable = 1.15f;

// The first child is the mess, which is left behind when the dish is picked up.
void DishPrefab(Node& dish) {
    dish.Add<MeshRenderer>(Model(models::DirtyDishes));
    MeshRenderer& mess = AddModel(dish, "Mess", {}, Model(models::Mess));
    mess.castsShadow = false;
    // Towards the chair, clear of the bubble across the table.
    AddBubble(mess.node(), "Call", {0, 0.7f, -0.45f}, icons::kBroom).root.SetLocalScale(0.6f);
}

// `side` is -1 for the chair on the left and 1 for the one on the right.
void AddChair(Node& table, float side, const TablePlan& plan) {
    const Vec3 at = kRight * (side * kChairFromTable);
    Node& place = table.AddChild("Chair", at).SetLocalEulerAngles({0, side * -90, 0});
    AddFurniture(place, "Seat", {}, Model(models::DiningChair, plan.color), kChairObstacle);
    place.Add<BoxCollider>(kChairReach, Vec3{0, kChairReach.y / 2, 0.2f}).isTrigger = true;

    auto& chair = place.Add<Chair>();
    chair.chairSitPos = place;
    chair.trayPos = chair.trayDishPos = chair.helperLookPos =
        place.AddChild("Cover", {0, models::kTableSize.y, kTrayFromChair});
    chair.helperPos = table.AddChild("CleanerPoint", at / 2.0f - kForward * kCleanerFromTable);
    chair.assignedHelper = plan.cleaner;
}

}  // namespace

Prefab TrayPrefab(Color color) {
    return [color](Node& tray) { AddModel(tray, "Board", {}, Model(models::Tray, color)); };
}

void SupplyTableware(Pool& pool) {
    if (!pool.HasTemplate(PoolObjectType::Tray)) pool.AddTemplate(PoolObjectType::Tray, TrayPrefab(paint::kRed));
    if (!pool.HasTemplate(PoolObjectType::TrayDish)) pool.AddTemplate(PoolObjectType::TrayDish, DishPrefab);
}

Node& AddTable(Node& parent, const TablePlan& plan) {
    Node& table = AddFurniture(parent, "Table", plan.at, Model(models::DiningTable, plan.color), models::kTableSize);
    for (const float side : {-1.0f, 1.0f}) AddChair(table, side, plan);
    return table;
}

Node& AddNoSeatSign(Node& parent, Vec3 at) {
    const Gauge sign = AddBubble(parent, "NoSeat", at, icons::kChair);
    sign.fill.color = tones::kAlert.face;
    sign.fill.fillAmount = 1;
    AddIcon(sign.icon.node(), "Forbidden", icons::kForbidden, Placement::Around(anchor::kBottomRight, {}, {32, 32}));
    sign.root.SetActive(false);
    return sign.root;
}

}  // namespace mall::prefabs
