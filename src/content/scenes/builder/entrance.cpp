/*
 * Builds the forecourt before a storey's front wall, with the door that is paid for there.
 * AddEntrance hangs everything below one node in the middle of the door, so places with a negative
 * Z are outside and those with a positive one inside. It gathers the nodes that matter later in a
 * MallEntrance: most of them at once, then the money, the ribbon with its confetti, and last the
 * door. Two blocks of the same size share the doorway, one tied to the door's purchase and one
 * handed over switched off.
 */
#include "content/scenes/builder/entrance.h"

#include "content/models/scenery/architecture.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/sliding_door.h"
#include "content/prefabs/fittings/storages.h"
#include "content/prefabs/ownerships.h"
#include "content/scenes/builder/surroundings.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "world/storage/storage.h"

namespace mall {
namespace {

using namespace paint;

// Places are measured from the middle of the door.
constexpr float kDoorWidth = 5.6f;
// The fence blocks stand just outside this rectangle. The kiosks, 10.5 to either side, lie beyond
// them, where the player cannot walk.
constexpr Rect kPlayersReach{{-7, -kForecourtDepth + 0.4f}, {7, 0}};
constexpr Vec2 kKiosk{10.5f, -4.2f};
constexpr Vec3 kStart{0.9f, 0, -6.8f}, kPad{0, 0, -2.6f}, kInside{0, 0, 4.4f};
// Too far from the door to be reached from inside, however wide the player's reach grows.
constexpr Vec3 kStartingMoney{-2.9f, 0, -6.2f};
constexpr int kStartingBills = 30;

void RedCarpet(MeshBuilder& m) {
    m.Quad({0, 0.005f, -2.4f}, {4.4f, 4.8f}, kGold);
    // The red is 0.4 narrower and 0.2 shorter than the gold below it, so a rim shows at the sides
    // and the front but not at the door, where both end.
    m.Quad({0, 0.01f, -2.3f}, {4, 4.6f}, kRed);
}

void AddForecourt(Node& court, const Decor& decor) {
    const Rect area{{-kForecourtWidth / 2, -kForecourtDepth}, {kForecourtWidth / 2, 0}};
    shell::AddGround(court, "Ground", area);
    AddModel(court, "Paving", OnFloor(area.Center()), Model(decor.forecourt, area.Size())).castsShadow = false;
    AddModel(court, "Carpet", {}, Model(RedCarpet));
    AddModel(court, "Gateway", {}, Model(decor.gateway, kDoorWidth + 0.4f));
    for (const float side : {-1.0f, 1.0f}) {
        // A planter is 3 wide. At 5.4 it reaches from 3.9 to 6.9, clear of the door's edge at 2.8
        // and still inside the fence at 7.
        for (const Vec2& place : {Vec2{5.4f, -0.9f}, Vec2{4.2f, -9.4f}}) {
            prefabs::AddFurniture(court, "Planter", {side * place.x, 0, place.y}, Model(decor.planter), {3, 1, 1});
        }
        prefabs::AddFurniture(court, "Lamp", {side * 6.5f, 0, -9}, Model(decor.lamp), {0.4f, 2, 0.4f});
    }
}

Node& AddForecourtFence(Node& court) {
    const auto [from, to] = kPlayersReach;
    Node& fence = court.AddChild("ForecourtFence");
    shell::AddBlock(fence, "Left", {from - 1.0f, {from.x, to.y}});
    shell::AddBlock(fence, "Right", {{to.x, from.y - 1}, {to.x + 1, to.y}});
    // Runs from -8 to 8, behind both side blocks, so that no gap is left at the corners. The
    // mall's front closes the fourth side.
    shell::AddBlock(fence, "Kerb", {from - 1.0f, {to.x + 1, from.y}});
    return fence;
}

Node& AddDoorBlock(Node& court, std::string name) {
    return shell::AddBlock(court, std::move(name), {{-kDoorWidth / 2, -0.3f}, {kDoorWidth / 2, 0}});
}

void AddCeremony(Node& court, MallEntrance& entrance) {
    constexpr float kHalf = kDoorWidth / 2 - 0.4f;
    Node& ribbon = court.AddChild("Ceremony").AddChild("Ribbon", -kForward * 0.6f);
    const MeshPtr half = Model(models::Ribbon, kHalf, kRed);
    entrance.ribbons = {AddModel(ribbon, "Left", -kRight * kHalf, half),
                        AddModel(ribbon, "Bow", {}, Model(models::Bow, kRed)),
                        AddModel(ribbon, "Right", kRight * kHalf, half)};
    // The last entry has to be the right half, so the order of the list matters. One mesh serves
    // for both halves, and the half turn brings the same end of each to the bow.
    entrance.ribbons.back()->node().SetLocalEulerAngles({0, 180, 0});

    for (const float side : {-1.0f, 1.0f}) {
        // Hung on the court and not on Ceremony, so that confetti can still fly once the ribbon is
        // hidden. Each side throws inwards: the one at X 2.8 has a direction of -0.5.
        entrance.confetti.push_back(
            court.AddChild("Confetti", {side * kDoorWidth / 2, 2, -0.5f})
                .Add<ParticleSystem>(ParticleEffect{.colors = {kRed, kYellow, kSky, kPink, kLime},
                                                    .burst = 70,
                                                    .direction = {-side * 0.5f, 1, -0.4f},
                                                    .spread = 30,
                                                    .speed = {6, 12},
                                                    .gravity = 7,
                                                    .drag = 1.6f,
                                                    .lifetime = {1.4f, 2.2f},
                                                    .size = {0.16f, 0.3f},
                                                    .spin = 360}));
    }
}

}  // namespace

MallEntrance AddEntrance(Storey& ground, float x, const Palette& palette, const Decor& decor) {
    ground.frontOpenings.push_back({x, kDoorWidth});
    Node& court = ground.node->AddChild("Entrance", {x, 0, ground.plan.min.y});
    AddForecourt(court, decor);

    // These initialisers must keep the order in which the struct declares its members. The door,
    // the money, the ribbons and the confetti are filled in below.
    MallEntrance entrance{
        .start = court.AddChild("Start", kStart),
        .inside = court.AddChild("Inside", kInside),
        .customersCome = shell::AddKiosk(court, "WayIn", kKiosk * Vec2{-1, 1}, palette),
        .customersGo = shell::AddKiosk(court, "WayOut", kKiosk, palette),
        .moneyGrid = court.AddChild("StartingMoney", kStartingMoney),
        .forecourtFence = AddForecourtFence(court),
        .doorway = AddDoorBlock(court, "Doorway"),
    };
    // Starts switched off, or it would still bar the way once the door is bought.
    entrance.doorway->SetActive(false);
    entrance.startingMoney = prefabs::AddStarterPile(*entrance.moneyGrid, {}, kStartingBills);
    AddCeremony(court, entrance);

    const prefabs::OwnershipPlan door{.id = std::string(MallEntrance::kDoorId), .pad = kPad, .label = "pad_open_mall"};
    Node& leaves = prefabs::AddSlidingDoor(court, {}, kDoorWidth - 0.4f, palette.trim).node();
    entrance.door = prefabs::AddUnlock(court, door, {leaves}, {AddDoorBlock(court, "ClosedDoor")});
    entrance.door->NoRemoveAtPrestige = true;
    entrance.door->dontShowWithCamera = true;
    return entrance;
}

}  // namespace mall
