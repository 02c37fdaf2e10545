/*
 * Builds the player's tree of nodes and connects its parts. The root node carries the physics, a
 * smoothed body below it holds the figure, the ring and the camera target, and the joystick sits
 * on a canvas of its own. AddPlayer makes the figure early, since the hands, the wing and the
 * animator reference all come from it, and then fills PlayerMovement with what has been built. The
 * result gathers references to the parts that a map or another prefab may need.
 */
#include "content/prefabs/people/player.h"

#include "content/models/palettes.h"
#include "content/models/people/person.h"
#include "content/panels/kit/panel.h"
#include "content/panels/kit/signs.h"
#include "core/kinds/layers.h"
#include "core/pool.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/bodies.h"
#include "engine/scene/scene.h"
#include "player/joystick.h"
#include "player/player_base.h"
#include "player/player_movement.h"
#include "world/storage/player_storage.h"
#include "world/storage/storage_carrier.h"

namespace mall::prefabs {

using namespace panels;

namespace {

constexpr float kWalkingSpeed = 5;
constexpr float kTurningSpeed = 18;
constexpr float kBodyRadius = 0.35f, kBodyHeight = 1.6f;
// A thumb that points almost at the end of a table means to pass it.
constexpr float kSlipDegrees = 60;

// The abilities set the real capacity, which the cells must be enough for.
constexpr int kHandCapacity = 3, kHandCells = 30;
constexpr int kCartCapacity = 3;

// A canvas below 0 gets only the presses that no button takes, on the screen or in the world.
constexpr int kJoystickOrder = -1;

// Sets the player apart in a crowd.
void FootRing(MeshBuilder& m) { m.Torus({0, 0.04f, 0}, 0.55f, 0.05f, paint::kYellow, 24).Scale({1, 0.3f, 1}).Glow(); }

void Wings(MeshBuilder& m) {
    // The outline is one wing, starting at the middle of the back. It is shifted and turned first
    // and mirrored last, so both wings get the same slant away from the body.
    const std::vector<Vec2> outline{{0, -0.1f},     {0.3f, -0.3f}, {0.38f, -0.1f}, {0.62f, -0.1f}, {0.6f, 0.1f},
                                    {0.85f, 0.25f}, {0.8f, 0.5f},  {0.3f, 0.35f},  {0, 0.12f}};
    m.Extrude({0.05f, 0, -0.05f}, outline, 0.07f, paint::kSnow).Fade(paint::kSky).Turn({0, 20, 0}).MirrorX();
}

void FootprintPrefab(Node& node) {
    const Sign ground = AddSign(node, "Ground", {}, {30, 24}, Facing::Up);
    auto& footstep = node.Add<Footstep>();
    for (const float side : {-8.0f, 8.0f}) {
        // The two prints lie 8 to either side of the middle and are 10 wide, so they cover 3 to 13
        // on each side and fit the sign's half width of 15.
        footstep.renderers.push_back(
            AddPlate(ground.face, "Print", paint::kSteel, kFullyRound, Placement::Centered({10, 18}, {side, 0})));
    }
}

Joystick& AddJoystick(Node& root) {
    Node& area = AddBox(AddCanvas(root, "JoystickCanvas", kJoystickOrder).node(), "Joystick");
    auto& touchable = area.Add<Image>();
    // Fully transparent, yet a raycast target: the image is there to catch presses over the whole
    // area, not to be seen.
    touchable.color = kWhite.WithAlpha(0);
    touchable.raycastTarget = true;

    const Image& ring = AddPlate(area, "Ring", colors::kInk.WithAlpha(0.22f), kFullyRound, Sized(140, 140));
    AddIcon(ring.node(), "Rim", sprites::Ring, Placement::Fill(Insets::All(-4)), kWhite.WithAlpha(0.6f));
    // The knob is a child of the ring and the cap a child of the knob, so moving the ring or the
    // knob takes along what is drawn on it.
    const Image& knob = AddPlate(ring.node(), "Knob", tones::kPlain.edge, kFullyRound, Sized(66, 66));
    AddPlate(knob.node(), "Cap", kWhite, kFullyRound, Placement::Centered({58, 58}, {0, 2}));

    auto& joystick = area.Add<FloatingJoystick>();
    joystick.background = ring.rect();
    joystick.handle = knob.rect();
    joystick.handleRange = 0.75f;
    joystick.deadZone = 0.04f;
    area.Add<JoysticResetter>().joystick = joystick;
    return joystick;
}

// Stacks the cells straight up from the storage's node, the first at height 0 and each next one
// DEFAULT_POS_Y higher. The capacity may be lower than the number of cells, which leaves room to
// raise it later.
void LayOutColumn(Storage& storage, int capacity, int cells) {
    storage.maxCapacity = capacity;
    storage.is_Grid = true;
    storage.holder = storage.SpawnPoints = storage.node().AddChild("Cells");
    for (int level = 0; level < cells; ++level) {
        storage.SpawnPoints->AddChild("Cell", kUp * PlayerStorage::DEFAULT_POS_Y * static_cast<float>(level));
    }
}

PlayerStorage& AddHands(Node& carryPoint, Node& body) {
    auto& hands = carryPoint.AddChild("Hands").Add<PlayerStorage>();
    LayOutColumn(hands, kHandCapacity, kHandCells);
    // The sign hangs from the body rather than the hands, so it stays above the player's head when
    // the hands are moved elsewhere.
    const Sign full = AddSign(body, "Full", {0, 2.6f, 0}, {80, 32});
    full.canvas.onTop = true;
    AddLabel(full.face, "Label", "MAX", Placement::Fill(), {.size = 24, .ink = tones::kAlert.edge});
    full.root.SetActive(false);
    hands.maxVisual = full.root;
    return hands;
}

// It hangs beside the hands, so that it goes along onto a booster.
Storage& AddCart(Node& hands) {
    Node& node = hands.AddChild("Cart");
    auto& cart = node.Add<Storage>();
    // The cart gets exactly as many cells as it may hold, so a larger capacity needs more cells
    // too.
    LayOutColumn(cart, kCartCapacity, kCartCapacity);
    cart.storageCarrier = node.Add<StorageCarrier>();
    return cart;
}

Node& AddWing(Node& player, Node& back) {
    Node& wing = AddModel(back, "Wing", {}, Model(Wings)).node();
    wing.SetActive(false);
    Node& controller = player.AddChild("WingController");
    // Switched off before the component is added, so the controller is not active while its wing
    // is still unset.
    controller.SetActive(false);
    controller.Add<PlayerWingController>().wing = wing;
    return controller;
}

}  // namespace

Player AddPlayer(Node& root, Vec3 position, const PlayerOptions& options) {
    Node& node = root.AddChild("Player", position);
    node.layer = kPlayerLayer;
    node.Add<CharacterController>(kBodyRadius, kBodyHeight).slipAngle = kSlipDegrees;
    node.Add<RigidBody>();
    // Twice the radius wide and deep, and raised by half its height: 0.7 by 1.6 by 0.7, with its
    // centre 0.8 above the node, so its bottom is level with the feet.
    node.Add<BoxCollider>(Vec3{2 * kBodyRadius, kBodyHeight, 2 * kBodyRadius}, kUp * kBodyHeight / 2.0f);

    Node& body = node.AddChild("Body");
    body.Add<StepSmoother>();
    Node& cameraTarget = body.AddChild("CameraTarget");
    AddModel(body, "FootRing", {}, Model(FootRing)).castsShadow = false;
    // The ring and the camera target are siblings of this node, not children, so turning the
    // visual leaves them unturned.
    Node& visual = body.AddChild("Visual").SetLocalEulerAngles({0, 180, 0});
    models::Person& figure = models::Player(visual.AddChild("Figure"));
    figure.node().Add<PlayerIK>();
    PlayerStorage& hands = AddHands(*figure.carryPoint, body);

    auto& base = node.Add<PlayerBase>();
    base.cartStorage = AddCart(hands.node());
    base.leftHand = figure.leftHand;

    auto& movement = node.Add<PlayerMovement>();
    movement.joystick = AddJoystick(root);
    movement.speed = kWalkingSpeed;
    movement.rotationSpeed = kTurningSpeed;
    movement.characterVisualTransform = movement.boosterParent = visual;
    // Found by name, so the figure must keep a node called "Rig".
    movement.characterRenderer = figure.node().Find("Rig");
    movement.playerAnimator = figure.animator;
    movement.storage = hands;
    movement.defaultStorageParent = figure.carryPoint;
    movement.Footprint = options.footprints;
    // Comes after the movement component has been added, because that component says under which
    // pool type the prints are filed.
    if (options.footprints) Scene::Find<Pool>()->AddTemplate(movement.footprintPoolType, FootprintPrefab);

    return {node, cameraTarget, movement, hands, base.cartStorage, figure, AddWing(node, *figure.back)};
}

}  // namespace mall::prefabs
