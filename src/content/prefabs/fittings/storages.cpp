/*
 * Builds the places where goods are held and handed over. A stack and a display counter are both a
 * storage with one child node for each cell, and differ in where the cells go. The supply shelf,
 * the drop point and the bin each join furniture to a standing spot: the spot's trigger sits on
 * the same node as the component that handles the goods, while the solid collider sits on a child.
 */
#include "content/prefabs/fittings/storages.h"

#include "content/models/fittings/fittings.h"
#include "content/panels/kit/signs.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"

namespace mall::prefabs {

using namespace panels;

namespace {

constexpr int kDisplayRows = 2;
constexpr Vec2 kDisplayCell{0.6f, 0.45f};
constexpr int kGoodsOnABoard = 3;

// Adds one node for each cell, in cell order, so maxCapacity and the number of spawn points agree.
// With a capacity of zero `placeOfCell` is never called.
Storage& AddGrid(Node& node, int capacity, const auto& placeOfCell) {
    auto& storage = node.Add<Storage>();
    storage.is_Grid = true;
    storage.maxCapacity = capacity;
    storage.SpawnPoints = node.AddChild("Cells");
    for (int cell = 0; cell < capacity; ++cell) storage.SpawnPoints->AddChild("Cell", placeOfCell(cell));
    return storage;
}

// Of item `index` in a row of `count` that is centred on zero.
float Centred(int index, int count, float step) {
    // The middle of a row is at (count - 1) / 2, worked out in floats so that even rows centre
    // too: two items 0.45 apart land at -0.225 and 0.225.
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * step;
}

}  // namespace

Storage& AddStack(Node& parent, int capacity, float levelHeight) {
    return AddGrid(parent.AddChild("Stack"), capacity,
                   [=](int level) { return kUp * levelHeight * static_cast<float>(level); });
}

Storage& AddDisplayCounter(Node& parent, Vec3 at, int capacity, Color color) {
    // Rounded up, so an odd capacity leaves a gap in the back row: 5 and 6 both give 3 columns,
    // and a top of 2.0 by 1.1 with the margin.
    const int columns = (capacity + kDisplayRows - 1) / kDisplayRows;
    const Vec2 size = kDisplayCell * Vec2(columns, kDisplayRows) + 0.2f;
    Node& counter = AddFurniture(parent, "Display", at, Model(models::Counter, size, color),
                                 {size.x, models::kCounterHeight, size.y});

    Storage& storage = AddGrid(counter, capacity, [=](int cell) {
        // Cells are numbered along the front row first: with 3 columns, cell 4 is column 1 of row
        // 1, at x = 0 and z = 0.225.
        return Vec3{Centred(cell % columns, columns, kDisplayCell.x), models::kCounterHeight,
                    Centred(cell / columns, kDisplayRows, kDisplayCell.y)};
    });
    storage.storageInfoTM =
        AddWorldLabel(counter, "Count", {size.x / 2 + 0.6f, models::kCounterHeight, 0}, "", 30).label;
    return storage;
}

Node& AddFurniture(Node& parent, std::string name, Vec3 at, MeshPtr mesh, Vec3 size) {
    Node& furniture = AddModel(parent, std::move(name), at, std::move(mesh)).node();
    furniture.Add<BoxCollider>(size, kUp * (size.y / 2));
    return furniture;
}

Node& AddStandingSpot(Node& owner, Vec3 at, Picture icon) {
    // On the owner and not on the tile, so that switching the tile off, as a drop point does,
    // leaves the trigger in place. Raised by half its side to stand on the floor.
    owner.Add<BoxCollider>(Vec3(kSpotSide), at + kUp * (kSpotSide / 2)).isTrigger = true;

    const Sign tile = AddSign(owner, "Spot", at, Vec2(kSpotSide / kMetresPerSignUnit), Facing::Up);
    PaintRound(tile.face, kWhite, 18);
    AddPlate(tile.face, "Ground", paint::kSky.Lighter(0.35f), 14, Placement::Fill(Insets::All(4)));
    AddIcon(tile.face, "Icon", std::move(icon), Sized(48, 48));
    return tile.root;
}

SupplyShelf AddSupplyShelf(Node& parent, const TransferPlan& plan, const Prefab& goods) {
    Node& shelf = parent.AddChild("SupplyShelf", plan.at);
    Node& rack = AddFurniture(shelf, "Rack", {}, Model(models::Rack, plan.color), models::kRackSize);
    for (const float board : {0.0f, 1.0f, 2.0f}) {
        const float height = models::kRackFirstBoard + board * models::kRackStep;
        for (int place = 0; place < kGoodsOnABoard; ++place) {
            rack.AddChild("Goods", {Centred(place, kGoodsOnABoard, 0.55f), height, -0.14f}, goods);
        }
    }
    AddStandingSpot(shelf, kSpotInFront, plan.icon);

    auto& giver = shelf.Add<StorageGiver>();
    giver.myType = plan.type;
    giver.spawnPos = shelf.AddChild("Spawn", kUp);
    giver.spawnLayer = shelf.layer;
    return {giver, shelf.AddChild("HelperPoint", kSpotInFront)};
}

void LayOutDropPoint(StorageTransferrer& point, const TransferPlan& plan) {
    point.myType = plan.type;
    point.myStorage = AddDisplayCounter(point.node(), {}, plan.capacity, plan.color);
    point.dropArea = AddStandingSpot(point.node(), kSpotInFront, plan.icon);
    point.dropArea->SetActive(false);
}

Trash& AddBin(Node& parent, Vec3 at) {
    Node& bin = parent.AddChild("Bin", at);
    AddFurniture(bin, "Body", {}, Model(models::WasteBin), models::kWasteBinSize);
    AddStandingSpot(bin, kSpotInFront, icons::kTrash);

    auto& trash = bin.Add<Trash>();
    trash.trashInside = bin.AddChild("Inside", kUp * (models::kWasteBinSize.y / 2));
    return trash;
}

}  // namespace mall::prefabs
