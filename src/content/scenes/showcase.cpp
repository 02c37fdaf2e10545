/*
 * Builds a small mall court that moves by itself: two stalls, a fountain, people walking round it,
 * a passing car and a welcome panel. BuildShowcase is the way in. The functions that take a
 * MeshBuilder only describe shapes and are handed to Model, while the Add functions hang nodes on
 * the scene. Once built, nothing here runs each frame; looping tweens, an animator on each walker
 * and a particle system keep things moving. Positions are plain numbers that must agree between
 * functions, such as a counter's height and the money on it.
 */
#include "content/scenes/showcase.h"

#include "content/models/palettes.h"
#include "content/models/people/people_graphs.h"
#include "content/models/people/person.h"
#include "content/models/scenery/scenery.h"
#include "content/panels/kit/panel.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

using namespace models;
using namespace paint;

// A reference, so nothing is copied at startup. Its colours are read only inside functions, when
// the scene is built.
const Palette& palette = palettes::city;

// The pavement lies 0.05 above the ground and the floor 0.05 above the pavement, since surfaces at
// one height would flicker through each other.
void Grounds(MeshBuilder& m) {
    m.Quad({0, -0.1f, 0}, {300, 300}, palette.ground);
    m.Tiles({0, -0.05f, -5.5f}, {90, 3}, 1.5f, palette.pavement, palette.pavement.Darker(0.08f), FloorPattern::Grid);
    m.Put({.move = {0, -0.1f, -10.5f}}, Road, 90);
    m.Tiles({0, 0, 3}, {15, 15}, 1.5f, palette.floor, palette.floorPattern, palette.pattern);
}

// Follows the edge of the 15 by 15 floor, which is centred on z = 3. The back wall is 15.3 long so
// that it reaches past the side walls and closes the corners.
void Walls(MeshBuilder& m) {
    m.Put({.move = {0, 0, 10.5f}}, LowWall, 15.3f, palette.wall, palette.trim);
    for (const float side : {-1.0f, 1.0f}) {
        m.Put({.move = {side * 7.5f, 0, 3}, .turn = {0, 90, 0}}, LowWall, 15, palette.wall, palette.trim);
        // Each front piece runs from 1.75 to 7.65 from the middle, which leaves an entrance 3.5
        // wide.
        m.Put({.move = {side * 4.7f, 0, -4.5f}}, LowWall, 5.9f, palette.wall, palette.trim);
        m.Put({.move = {side * 2.3f, 0, -5.4f}}, Lamp, kSlate);
        m.Put({.move = {side * 4.2f, 0, -3.6f}}, FlowerBed, 3, palette.foliage, kPink);
        // The side also sets the sign of the turn, so the two benches are turned opposite ways.
        m.Put({.move = {side * 4.6f, 0, 1.5f}, .turn = {0, side * 90, 0}}, Bench, palette.trim);
        m.Put({.move = {side * 4.7f, 0, 3.4f}}, PottedPlant, palette.accent, palette.foliage);
    }
    m.Put({.move = {4.7f, 0, -0.2f}}, Bin, kBlue);
    m.Put({.move = {-4.4f, 0, -0.8f}}, Signpost, kRed, kPurple);
    m.Put({.move = {0, 0, 1.5f}}, Fountain, palette.trim);
}

void Garden(MeshBuilder& m) {
    m.Put({.move = {0, 0, 17}}, Fence, 30, kSnow);
    m.Put({.move = {-6, 0, 14}}, RoundTree, palette.foliage);
    m.Put({.move = {-2.5f, 0, 12.5f}}, Bush, palette.foliage);
    m.Put({.move = {0.5f, 0, 14}}, Parasol, kRed);
    m.Put({.move = {3.5f, 0, 12.5f}}, Rock);
    m.Put({.move = {6.5f, 0, 13.5f}}, PalmTree, palette.foliage);
    for (const float x : {-8.0f, -3.0f, 2.5f, 8.0f}) m.Put({.move = {x, 0, 19.5f}}, PineTree, kGreen, x > 0);
}

void Stall(MeshBuilder& m, Color color) {
    m.RoundedBox({0, 0.04f, 0}, {5.6f, 0.08f, 4.4f}, 0.6f, color.Lighter(0.6f));
    m.Box({0, 0, 1.7f}, {4.4f, 2.7f, 0.4f}, color).OnBase();
    m.Put({.move = {0, 2.8f, 1.9f}}, Awning, 4.8f, color);
    m.RoundedBox({0, 0, -0.9f}, {4, 0.9f, 1}, 0.35f, color).OnBase();
    // The top is centred at 0.95 and 0.14 thick, so it ends at 1.02, the height at which
    // BuildShowcase lays the takings.
    m.RoundedBox({0, 0.95f, -0.9f}, {4.2f, 0.14f, 1.2f}, 0.4f, kSnow);
}

void Bill(MeshBuilder& m) {
    m.Box({}, {0.7f, 0.14f, 0.4f}, kGreen).OnBase();
    // The band is 0.01 taller and deeper than the notes, so it stands out by 0.005 on each face
    // instead of flickering within them.
    m.Box({0, 0.07f, 0}, {0.18f, 0.15f, 0.41f}, kCream, 0);
}

void AddCamera(Node& scene) {
    Node& eye = scene.AddChild("Camera", {0, 18, -13});
    eye.LookAt({0, 0, 2});
    eye.Add<Camera>();
    scene.AddChild("Lighting").Add<SceneLighting>(palette.lighting);
}

void AddTraffic(Node& scene) {
    Node& car = AddModel(scene, "Car", {-30, -0.1f, -8.8f}, Model(Car, kRed)).node().SetLocalEulerAngles({0, 90, 0});
    // Linear easing keeps the car from slowing down and speeding up at each repeat.
    Tweens::Move(car, Axis::X, 30, 8).SetEase(Ease::Linear).SetLoops(-1);
}

void AddTakings(Node& scene, Vec3 at) {
    constexpr int kBills = 6;
    // Bills are 0.14 high and stacked 0.15 apart, so they do not cut into each other. Bill i turns
    // to 12 * i degrees and back: the lowest stays still, and the top one swings by 60.
    for (int i = 0; i < kBills; ++i) {
        const auto level = static_cast<float>(i);
        Node& bill = AddModel(scene, "Bill", at + kUp * (0.15f * level), Model(Bill)).node();
        Tweens::LocalRotate(bill, Vec3(0, 12 * level, 0), 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
}

void AddStrollers(Node& scene) {
    constexpr int kStrollers = 6;
    Node& circle = scene.AddChild("Strollers", {0, 0, 1.5f});
    // The walkers never move by themselves; the circle carries them round the fountain once in 14
    // seconds. The minus sign makes them go the way they face, and Beyond360 is needed because a
    // full turn ends at the angle where it began.
    Tweens::LocalRotate(circle, {0, -360, 0}, 14, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1);
    for (int i = 0; i < kStrollers; ++i) {
        const Quat heading = AngleAxis(360.0f / kStrollers * static_cast<float>(i), kUp);
        // One heading gives both the place, 3 units out, and the rotation, so each walker faces
        // along the circle. The six are 60 degrees apart.
        Node& stroller = circle.AddChild("Stroller", heading * kRight * 3.0f).SetLocalRotation(heading);
        // Even numbers take female looks and odd ones male. The remainder keeps the index in range
        // for a list of any length but zero.
        const auto looks = i % 2 ? MaleCustomerLooks() : FemaleCustomerLooks();
        Extra(stroller, looks[i % looks.size()], CustomerGraph()).animator->SetBool("isWalking", true);
    }
}

void AddStall(Node& scene, float x, Color color) {
    Node& stall = AddModel(scene, "Stall", {x, 0, 7.8f}, Model(Stall, color)).node();
    // Stands on the stall's base, 0.08 high, between the counter and the back wall, and is turned
    // round to face the camera.
    Staff(stall.AddChild("Staff", {-0.6f, 0.08f, 0.1f}).SetLocalEulerAngles({0, 180, 0}), color, x > 0);
}

void AddWelcome(Node& scene) {
    using namespace panels;
    const Panel panel =
        AddPanel(AddCanvas(scene, "Screen").node(), "Welcome", {.title = "Welcome!", .closable = false});
    AddIcon(panel.body, "Bags", icons::kBags, Sized(120, 120));
    AddCaption(panel.body, "Hint", "The mall is about to open.", Sized(kBodyWidth, 30));
    // The click comes after this function has returned, so the handler holds its own Ref to the
    // root and not the local panel. It hides the panel without destroying it.
    AddButton(panel.body, "Enter", {.text = "Look around", .icon = icons::kMap, .at = Sized(280, 72)})
        .onClick.Add(panel.root, [root = Ref(panel.root)] { root->SetActive(false); });
}

}  // namespace

void BuildShowcase(Node& scene) {
    AddCamera(scene);
    AddModel(scene, "Grounds", {}, Model(Grounds)).castsShadow = false;
    AddModel(scene, "Walls", {}, Model(Walls));
    AddModel(scene, "Garden", {}, Model(Garden));
    AddStall(scene, -3.3f, kRed);
    AddStall(scene, 3.3f, kBlue);
    AddStrollers(scene);
    AddTakings(scene, {-2.2f, 1.02f, 6.9f});
    AddTraffic(scene);
    AddWelcome(scene);
    // Sits 1.9 above the fountain's own position.
    scene.AddChild("Spray", {0, 1.9f, 1.5f})
        .Add<ParticleSystem>(ParticleEffect{.colors = {kSnow, kGlass},
                                            .rateOverTime = 30,
                                            .loop = true,
                                            .playOnEnable = true,
                                            .speed = {2.5f, 3.5f},
                                            .gravity = 8,
                                            .size = {0.1f, 0.2f}});
}

}  // namespace mall
