/*
 * Builds the parts of a storey that do not depend on its shops: floor, walls, roof, escalator,
 * kiosks and building sites. Plan places become local positions through OnFloor, so a part stands
 * at the height of the node it hangs on. What is drawn and what is solid are mostly made apart,
 * with simple boxes as colliders, and a box's NavRole tells navigation how to take it.
 * AddEscalator must run before AddFloorAndWalls for either storey, because it adds the wall
 * openings that the latter reads.
 */
#include "content/scenes/builder/storey.h"

#include <algorithm>
#include <array>

#include "content/models/scenery/architecture.h"
#include "content/models/scenery/scenery.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/time.h"

namespace mall::shell {
namespace {

constexpr float kWallThickness = 0.5f;
constexpr float kSolidHeight = 2.5f;
constexpr float kRoofHeight = 2.9f;

// Lifts the box by half its height, so that it stands on the floor and reaches from 0 to 2.5. The
// collider is returned for callers that need to set its navigation role.
BoxCollider& AddSolid(Node& node, Vec2 size, Vec2 centre = {}) {
    return node.Add<BoxCollider>(Vec3{size.x, kSolidHeight, size.y}, OnFloor(centre) + kUp * kSolidHeight / 2.0f);
}

Node& AddShellPart(const Storey& storey, std::string name) {
    Node& part = storey.node->AddChild(std::move(name));
    part.layer = kDefaultLayer;
    return part;
}

// A node halfway along the line, whose X runs with it.
Node& AddAlong(Node& parent, std::string name, Vec2 from, Vec2 to) {
    // The yaw turns Z towards the line, and taking off a quarter turn brings X there instead. A
    // line towards +X has a yaw of 90 and so ends up unturned.
    return parent.AddChild(std::move(name), OnFloor((from + to) / 2.0f))
        .SetLocalEulerAngles({0, YawOf(OnFloor(to - from)) - 90, 0});
}

void AddWall(Node& parent, Vec2 from, Vec2 to, const Decor& decor) {
    const float length = glm::distance(from, to);
    Node& wall = AddAlong(parent, "Wall", from, to);
    wall.Add<MeshRenderer>(Model(decor.wall, length));
    // The box is longer than the drawn wall by one thickness, a quarter metre at each end, which
    // closes the corners where two walls meet.
    AddSolid(wall, {length + kWallThickness, kWallThickness});
}

// Walks from left to right and builds a wall up to each opening, then one to the far corner. On a
// plan from x = -10 to 10, an opening of width 4 at 0 gives walls from -10 to -2 and from 2 to 10.
// The openings are taken by value because they are sorted here; they must lie within the plan and
// not overlap. Since AddWall's boxes reach past their ends, the free passage is half a metre
// narrower than the opening.
void AddWallWithOpenings(Node& parent, const Rect& plan, float z, std::vector<Storey::Opening> openings,
                         const Decor& decor) {
    std::ranges::sort(openings, {}, &Storey::Opening::x);
    float x = plan.min.x;
    for (const Storey::Opening& opening : openings) {
        AddWall(parent, {x, z}, {opening.x - opening.width / 2, z}, decor);
        x = opening.x + opening.width / 2;
    }
    AddWall(parent, {x, z}, {plan.max.x, z}, decor);
}

void Dust(MeshBuilder& m, Vec2 size, Color color) {
    // Raised a little, so that the dust does not flicker against the floor it lies on.
    m.Tiles(kUp * 0.02f, size, 4, color, color.Darker(0.07f), FloorPattern::Grid);
}

// Slides up by one step and jumps back, which looks like a climb without end.
class MovingSteps final : public Component {
public:
    explicit MovingSteps(Vec3 step) : step_(step) {}

    void Update() override {
        constexpr float kStepsPerSecond = 2;
        // Runs from 0 to 1 in half a second. The jump back goes unseen because steps moved by
        // exactly one look the same as before.
        phase_ = Repeat(phase_ + kStepsPerSecond * Time::Delta(), 1);
        // Overwrites the whole local position, so the node has to rest at its parent's origin.
        node().SetLocalPosition(step_ * phase_);
    }

private:
    Vec3 step_;
    float phase_ = 0;
};

}  // namespace

void AddFloorAndWalls(const Storey& storey, const Palette& palette, const Decor& decor) {
    const Rect& plan = storey.plan;
    Node& shell = AddShellPart(storey, "Shell");
    AddGround(shell, "Slab", plan);
    AddModel(shell, "Tiles", OnFloor(plan.Center()), Model(decor.floor, plan.Size())).castsShadow = false;

    AddWallWithOpenings(shell, plan, plan.min.y, storey.frontOpenings, decor);
    AddWallWithOpenings(shell, plan, plan.max.y, storey.backOpenings, decor);
    for (const float x : {plan.min.x, plan.max.x}) AddWall(shell, {x, plan.min.y}, {x, plan.max.y}, decor);

    if (!storey.IsUpstairs()) return;
    // The storey's node is at the height of the upper floor, so the podium is set 4.5 lower to
    // fill the space down to the ground level.
    constexpr float kRise = kUpperLevel - kGroundLevel;
    const MeshPtr podium = Model(models::Podium, plan.Size(), kRise, palette.wall, palette.trim);
    AddModel(shell, "Podium", OnFloor(plan.Center()) - kUp * kRise, podium);
}

Node& AddRoof(const Storey& ground, const Palette& palette) {
    Node& roof = AddShellPart(ground, "Roof");
    const MeshPtr hall = Model(models::RoofedHall, ground.plan.Size(), kRoofHeight, palette.wall, palette.trim);
    AddModel(roof, "Hall", OnFloor(ground.plan.Center()), hall);
    roof.SetActive(false);
    return roof;
}

void AddEscalator(Storey& ground, Storey& upper, float x, const Palette& palette) {
    constexpr float kRise = kUpperLevel - kGroundLevel;
    constexpr float kRampThickness = 0.4f;
    // The gap between the storeys, back wall to front wall. It has to be above 0, as the ramp, the
    // steps and the handrails all take their length from it.
    const float run = upper.plan.min.y - ground.plan.max.y;
    ground.backOpenings.push_back({x, kEscalatorWidth});
    upper.frontOpenings.push_back({x, kEscalatorWidth});

    Node& escalator = AddShellPart(ground, "Escalator").SetLocalPosition({x, 0, ground.plan.max.y});
    escalator.Add<MeshRenderer>(Model(models::Escalator, kEscalatorWidth, run, kRise, palette.accent));

    const Vec3 climb{0, kRise, run};
    AddModel(escalator, "Steps", {}, Model(models::EscalatorSteps, kEscalatorWidth, run, kRise))
        .node()
        .Add<MovingSteps>(climb / float{models::kEscalatorSteps});

    // Halfway up the climb, with Z pointing along it. The box is sunk by half its thickness, so
    // that its top face, on which people walk, runs exactly from one floor to the other.
    Node& ramp = escalator.AddChild("Ramp", climb / 2.0f).SetLocalRotation(LookRotation(climb));
    ramp.Add<BoxCollider>(Vec3{kEscalatorWidth, kRampThickness, Length(climb)}, -kUp * kRampThickness / 2.0f)
        .navigation = NavRole::Floor;
    // Upright, as the side panels stand: from the floor at the foot to a wall's height over the top, and no further
    // out over the floor in front than the foot.
    const Vec3 handrail{kWallThickness, kRise + kSolidHeight, run};
    for (const float side : {-kEscalatorWidth / 2, kEscalatorWidth / 2}) {
        escalator.AddChild("Handrail", kRight * side).Add<BoxCollider>(handrail, handrail * Vec3{0, 0.5f, 0.5f});
    }
}

Node& AddKiosk(Node& parent, std::string name, Vec2 place, const Palette& palette) {
    // Measured to the middle of a wall, so that the outer faces of the boxes are flush with the
    // kiosk's width.
    constexpr float kHalf = (models::kKioskWidth - kWallThickness) / 2;
    Node& kiosk =
        AddModel(parent, std::move(name), OnFloor(place), Model(models::Kiosk, palette.wall, palette.accent)).node();
    AddSolid(kiosk.AddChild("Back"), {models::kKioskWidth, kWallThickness}, {0, kHalf});
    for (const float x : {-kHalf, kHalf})
        AddSolid(kiosk.AddChild("Side"), {kWallThickness, models::kKioskWidth}, {x, 0});
    // Fills the hut right up to the open front. The player is stopped there, while navigation
    // ignores the block and customers can still walk to the point inside.
    AddBlock(kiosk, "Doorway", {Vec2(-kHalf), Vec2(kHalf)});
    return kiosk.AddChild("Inside");
}

void AddGround(Node& parent, std::string name, Rect area) {
    Node& ground = parent.AddChild(std::move(name), OnFloor(area.Center()));
    // The box is 1 thick and centred half a metre down, which puts its top at the height of the
    // parent's floor.
    ground.Add<BoxCollider>(Vec3{area.Size().x, 1, area.Size().y}, -kUp / 2.0f).navigation = NavRole::Floor;
}

Node& AddBlock(Node& parent, std::string name, Rect area) {
    Node& block = parent.AddChild(std::move(name), OnFloor(area.Center()));
    AddSolid(block, area.Size()).navigation = NavRole::Ignored;
    return block;
}

Node& AddBuildingSite(const Storey& storey, Rect area, const Palette& palette) {
    constexpr float kSupplySpacing = 6;
    constexpr std::array kSupplies{models::BuildingSupplies, models::Digger, models::BuildingMaterials};
    Node& site = storey.node->AddChild("BuildingSite");
    AddBlock(site, "Block", area);
    AddModel(site, "Dust", OnFloor(area.Center()), Model(Dust, area.Size(), palette.pavement)).castsShadow = false;

    // Where the storey's wall runs along it, no barrier is needed.
    const Vec2 corners[] = {area.At({0, 0}), area.At({1, 0}), area.At({1, 1}), area.At({0, 1})};
    // A side whose middle is not at least 1 inside the storey counts as running along the wall. On
    // a plan up to x = 20, a site that ends there has its side at 20, beyond 19, and gets no
    // barrier.
    const Rect inside{storey.plan.min + 1.0f, storey.plan.max - 1.0f};
    for (int side = 0; side < 4; ++side) {
        const Vec2 from = corners[side], to = corners[(side + 1) % 4];
        if (!inside.Contains((from + to) / 2.0f)) continue;
        AddAlong(site, "Barrier", from, to).Add<MeshRenderer>(Model(models::Trestles, glm::distance(from, to)));
    }

    // Rounds down: an area of 14 by 9 gives a grid of 2 by 1. If a side is shorter than 6 there
    // are no cells, and the loop, which divides by the grid, does not run.
    const glm::ivec2 grid(area.Size() / kSupplySpacing);
    for (int i = 0; i < grid.x * grid.y; ++i) {
        // The middle of each cell: in a grid of 2 by 1 the places are at 0.25 and 0.75 of the
        // width and at half the depth. Column plus row picks the model, so direct neighbours
        // differ.
        const Vec2 place = area.At((Vec2(i % grid.x, i / grid.x) + 0.5f) / Vec2(grid));
        AddModel(site, "Supplies", OnFloor(place), Model(kSupplies[(i % grid.x + i / grid.x) % kSupplies.size()]))
            .node()
            .SetLocalEulerAngles({0, static_cast<float>(i * 70 % 120 - 60), 0});
    }
    return site;
}

}  // namespace mall::shell
