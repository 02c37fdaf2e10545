/*
 * Builds the islands map as a tree of nodes: a sea far from the mall, one island per registered
 * map, a touch camera, a canvas with title and panel, and a manager wired to them. AddIslandsMap
 * does the common work, and both public functions call it. AddIslandsOverlay puts the result under
 * a switched-off node of a running map and adds the lesson and the HUD button, while
 * BuildIslandsScene makes it a scene of its own. PlaceOfIsland is the shared source of positions,
 * so islands, routes, waters and camera bounds agree. The manager is wired last, since it takes
 * the group, the camera and the panel made before it.
 */
#include "content/prefabs/islands.h"

#include <cmath>

#include "content/models/islands.h"
#include "content/models/palettes.h"
#include "content/panels/hud.h"
#include "content/panels/island_panel.h"
#include "content/panels/kit/signs.h"
#include "content/scenes/builder/map_managers.h"
#include "economy/islands/island.h"
#include "economy/islands/island_group_manager.h"
#include "economy/islands/island_panel.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/levels/exp_manager.h"
#include "economy/map_registry.h"
#include "economy/maps/prestige_data.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "player/joystick.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/touch_camera.h"
#include "ui/effects/flourishes.h"
#include "ui/effects/rotators.h"
#include "ui/effects/switches.h"
#include "ui/hud/ui_manager.h"

namespace mall::prefabs {
namespace {

using namespace panels;

// Further from the mall than either camera sees.
constexpr Vec3 kSeaOrigin{1000, 0, 0};
constexpr float kIslandSpacing = 25;
// An island's sideways offset from the middle line. The view, the camera's bounds and the mirrored
// waters are derived from its sign and size.
constexpr float kZigzag = 4.5f;

// Used twice, for the camera's own tilt and in ViewOf. Both must take the same angles, or the
// focus leaves the middle of the screen.
constexpr Vec3 kViewAngles{48, 0, 0};
constexpr float kFieldOfView = 38;
// The two resting distances, 86 and 62, lie within the 45 to 135 that the touch camera is given.
// Keep them there, so that a resting view is also one that the player can reach.
constexpr float kViewDistance = 86, kArrivalDistance = 62, kNearestView = 45, kFurthestView = 135;
// Makes up for the distance: a unit of a sign comes out as about a pixel.
constexpr float kSignScale = 3;

// Below the HUD's canvas, so that a popup of the mall can still be answered.
constexpr int kIslandsOrder = kHudOrder - 1;

int MapCount() { return MapRegistry::CountOr(0); }

// Even maps lie left of the middle and odd ones right: map 0 at (-4.5, 0, 0), map 1 at (4.5, 0,
// 25), map 2 at (-4.5, 0, 50). The place is relative to the sea's node, not to the world.
Vec3 PlaceOfIsland(int mapIndex) {
    return {mapIndex % 2 == 0 ? -kZigzag : kZigzag, 0, kIslandSpacing * static_cast<float>(mapIndex)};
}

// Backs away from the focus along the line of sight, so that a camera turned by kViewAngles and
// placed here looks straight at it. The result is in the same space as the focus: the sea's for
// the camera, the island's for an island's views.
Vec3 ViewOf(Vec3 focus, float distance) { return focus - Euler(kViewAngles) * kForward * distance; }

// Switches the map's controls on again as soon as the map is on show.
class ControlsEnabler final : public Component {
public:
    // Switching its own node off makes this a single call for each time the node is activated.
    // AddIslandsMap hands the node to the manager switched off, so nothing happens until it is
    // activated.
    void Update() override {
        IslandGroupManager::instance->SetEnableTouchCameraComponentsDelayed();
        node().SetActive(false);
    }
};

// Swings to and fro about its place, in a rhythm that it takes from that place, so that no two move in step.
class Sway final : public Component {
public:
    Sway(Vec3 reach, float rollDegrees) : reach_(reach), rollDegrees_(rollDegrees) {}

    // The place is read once, so the node must stand where it belongs before Sway is added. A
    // later move from outside would be undone by the next Update.
    void OnCreate() override { home_ = node().LocalPosition(); }

    void Update() override {
        // The node's Z serves as a head start in seconds: a boat at Z 28 is 25 seconds ahead of
        // one at Z 3.
        const auto beat = static_cast<float>(Time::SinceSceneLoad()) + home_.z;
        // X and Z share one slow beat, a quarter turn apart, so a reach of equal X and Z draws a
        // circle and an unequal one an ellipse, in about 14 seconds. The height has a quicker beat
        // of about 5 seconds.
        const Vec3 swing{std::sin(0.45f * beat), std::sin(1.3f * beat), std::cos(0.45f * beat)};
        // The rotation is overwritten as a whole in each Update, so a turn given to the same node
        // is lost. Turn a child or a parent instead.
        node().SetLocalPosition(home_ + reach_ * swing).SetLocalEulerAngles({0, 0, rollDegrees_ * std::sin(2 * beat)});
    }

private:
    Vec3 reach_, home_{0};
    float rollDegrees_;
};

// ---- An island

Sign AddMapSign(Node& parent, std::string name, Vec3 at, Vec2 size) {
    const Sign sign = AddSign(parent, std::move(name), at, size);
    sign.root.SetLocalScale(kSignScale);
    return sign;
}

// Returns the label inside the star, which starts empty: its text is left to the component that
// receives it.
Text& AddLevelStar(Node& parent, const Placement& at) {
    return AddLabel(AddIcon(parent, "Star", icons::kStar, at).node(), "Level", "",
                    Placement::Centered({32, 28}, {0, -3}), {.size = 22, .ink = tones::kReward.outline});
}

void AddCover(Node& island) {
    // The padlock hangs on the cover and not on the island, so it sways with the clouds and
    // disappears with them when the cover is switched off.
    Node& cover = AddModel(island, "Cover", kUp * models::kTurfHeight, Model(models::CloudBank)).node();
    cover.Add<Sway>(Vec3{0.3f, 0.25f, 0}, 0.0f);
    AddIcon(AddMapSign(cover, "Padlock", {0, 3.5f, -1}, {76, 76}).face, "Lock", icons::kLock, Placement::Fill());
}

MapAnimGroup& AddPiece(Node& island, models::IslandLook::Piece model) {
    // The group stays active and only the model in it is switched off. The puff is the model's
    // sibling, so it can play while the model is still hidden.
    Node& group = island.AddChild("Piece", kUp * models::kTurfHeight);
    Node& piece = AddModel(group, "Model", {}, Model(model)).node();
    piece.Add<ScaleUpOnEnable>();
    piece.SetActive(false);

    auto& reveal = group.Add<MapAnimGroup>();
    reveal.pofParticle = group.AddChild("Puff", kUp)
                             .Add<ParticleSystem>(ParticleEffect{.burst = 22,
                                                                 .area = {8, 1, 8},
                                                                 .spread = 80,
                                                                 .speed = {5, 10},
                                                                 .drag = 3,
                                                                 .size = {1.5f, 3},
                                                                 .endScale = 0.2f});
    return reveal;
}

// All three hang at the island's near shore: the name always, and one marker or the other once it is open.
constexpr Vec3 kNamePlace{0, 0, -8.6f};
constexpr Vec2 kNameSize{170, 52};
const Placement kStarPlace = Placement::Around(anchor::kLeft, {-14, 4}, {68, 68});

void AddNamePlate(Island& island) {
    // Reads islandName for both the button's name and its text, so AddIsland must have set the
    // name before this call.
    Node& face = AddMapSign(island.node(), "Name", kNamePlace, kNameSize).face;
    FatButton& plate =
        AddButton(face, "Visit " + island.islandName,
                  {.text = island.islandName, .tone = tones::kPlain, .at = Placement::Centered(kNameSize)});
    plate.onClick.Add(island, [&island] { IslandGroupManager::instance->Pick(island); });
    island.islandNameTexts = {plate.label};
}

Sign AddMarker(Island& island, std::string name) {
    // A marker takes the same place and size as the name plate, so it gets a sorting order of its
    // own to settle which of the two overlapping signs is drawn on top.
    const Sign sign = AddMapSign(island.node(), std::move(name), kNamePlace, kNameSize);
    sign.canvas.sortingOrder = 1;
    // Both markers start hidden. The island receives their roots, as unlockObject and
    // youreHereObject, through which one or the other can be switched on.
    sign.root.SetActive(false);
    return sign;
}

void AddOpenMarker(Island& island) {
    const Sign sign = AddMarker(island, "Open");
    auto& info = sign.root.Add<IslandInfo>();
    info.island = island;
    info.levelText = AddLevelStar(sign.face, kStarPlace);

    Node& badge = AddBox(sign.face, "State", Placement::Around(anchor::kRight, {10, 3}, {54, 54}));
    const Slab disc = PaintSlab(badge, tones::kPlain, 27, 3);
    auto& state = badge.Add<MapIconDecorator>();
    // Starts with the same picture as normalMapSprite, so the badge looks right even before its
    // state is first worked out.
    state.iconImage = AddIcon(disc.face->node(), "Icon", icons::kBags, Placement::Fill(Insets::All(6)));
    state.normalMapSprite = icons::kBags;
    state.upgradeSprite = icons::kUpgrade;
    state.moneyCollectSprite = icons::kMoneyBag;
    island.unlockObject = sign.root;
}

void AddYoureHereMarker(Island& island) {
    const Sign sign = AddMarker(island, "YoureHere");
    auto& marker = sign.root.Add<YoureHere>();
    marker.island = island;
    marker.levelText = AddLevelStar(sign.face, kStarPlace);

    Node& tag = AddBox(sign.face, "Tag", Placement::Around(anchor::kBottom, {0, -20}, {176, 36}));
    marker.youreHereText = AddLabel(PaintSlab(tag, tones::kBuy, 18, 3).face->node(), "Text", "",
                                    Placement::Fill({10, 1, 10, 0}), {.size = 19, .ink = tones::kBuy.outline});
    island.youreHereObject = sign.root;
}

Island& AddIsland(Node& group, int mapIndex) {
    // The index must be below MapCount(), since the entry is dereferenced without a check. The
    // callers' loops keep to that.
    const MapDefinition& map = *MapRegistry::Get(mapIndex);
    const models::IslandLook& look = models::LookOfIsland(mapIndex);
    const Vec3 place = PlaceOfIsland(mapIndex);
    Node& node = group.AddChild(map.displayName + " Island", place);
    auto& island = node.Add<Island>();
    island.islandName = map.displayName;
    island.earningData = map.earningData;
    island.islandPanelDatas = map.islandPanelData;

    AddModel(node, "Land", {}, Model(models::IslandLand, mapIndex, look.turf, look.shore)).castsShadow = false;
    AddCover(node);
    // The reveal groups are stored in the order of the look's pieces, so that list also sets the
    // order in mapAnimGroups.
    for (const auto piece : look.pieces) island.mapAnimGroups.push_back(AddPiece(node, piece));
    AddNamePlate(island);
    AddOpenMarker(island);
    AddYoureHereMarker(island);

    // The usual view leans to the middle of the sea, and takes in the neighbours too.
    island.youreHereCamPos = node.AddChild("View", ViewOf({-place.x * 0.75f, 0, 2}, kViewDistance));
    island.unlockCamPos = node.AddChild("ArrivalView", ViewOf({0, 0, 1}, kArrivalDistance));

    // A box 90% as wide as the island's diameter. Raising it by half its height of 4 sets its
    // underside level with the island's origin.
    const Vec3 bulk{1.8f * models::kIslandRadius, 4, 1.8f * models::kIslandRadius};
    // The box is there to be touched, so it is kept out of navigation.
    node.Add<BoxCollider>(bulk, kUp * bulk.y / 2.0f).navigation = NavRole::Ignored;
    node.Add<IslandButton>().island = island;
    return island;
}

// ---- The sea

constexpr Color kCanvasColors[] = {paint::kOrange, paint::kPink, paint::kYellow};

Node& AddShadowless(Node& sea, std::string name, Vec3 at, MeshPtr mesh) {
    MeshRenderer& model = AddModel(sea, std::move(name), at, std::move(mesh));
    model.castsShadow = false;
    return model.node();
}

void AddBoat(Node& sea, Vec3 at, int look) {
    // The remainder keeps the index within the three canvas colours, and must change with the
    // length of that array. Callers may pass any number from 0 up.
    AddShadowless(sea, "Boat", at, Model(models::Sailboat, kCanvasColors[look % 3]))
        .Add<Sway>(Vec3{1.2f, 0, 0.8f}, 2.5f);
}

void AddWhale(Node& sea, Vec3 at) {
    AddShadowless(sea, "Whale", at, Model(models::Whale)).Add<Sway>(Vec3{1, 0, 1}, 1.5f);
}

void AddCloud(Node& sea, Vec3 at) {
    AddShadowless(sea, "Cloud", at + kUp * 7.0f, Model(models::SmallCloud)).Add<Sway>(Vec3{2, 0.2f, 0}, 0.0f);
}

// The open side of an island is the one that a tall screen shows. A wide screen shows the outer waters too.
void AddWatersOf(Node& sea, int map) {
    const Vec3 place = PlaceOfIsland(map);
    // Positive X means towards the middle line and beyond, whichever side the island is on. With x
    // 13, map 0 gets -4.5 + 13 = 8.5 and map 1 gets 4.5 - 13 = -8.5. Negative values lead to the
    // outer waters.
    const auto beside = [&](float x, float z) { return place + Vec3{place.x < 0 ? x : -x, 0, z}; };
    if (map % 2 == 0) {
        AddBoat(sea, beside(14.5f, 3), map);
    } else {
        AddShadowless(sea, "Balloon", beside(14, -2) + kUp * 5.0f, Model(models::HotAirBalloon, kCanvasColors[map % 3]))
            .Add<Sway>(Vec3{0.8f, 0.6f, 0}, 2.0f);
    }
    AddShadowless(sea, "Islet", beside(13, -9), Model(models::Islet));
    auto& flock = AddShadowless(sea, "Gulls", place + kUp * 9.0f, Model(models::Gulls, 7.5f)).Add<easyRotate>();
    // The starting angle and the speed both grow with the map's index, so neighbouring flocks
    // don't circle in step: map 0 starts at 0 degrees with speed 22, map 1 at 130 with 25.
    flock.node().SetLocalEulerAngles(kUp * 130.0f * static_cast<float>(map));
    flock.rotateWay = kUp;
    flock.speed = 22 + 3 * static_cast<float>(map);

    AddShadowless(sea, "Islet", beside(-25, 6), Model(models::Islet)).SetLocalScale(1.5f);
    // One colour further on than the boat or balloon on the open side, so the two differ: orange
    // and pink at map 0, pink and yellow at map 1.
    AddBoat(sea, beside(-21, -8), map + 1);
    AddWhale(sea, beside(29, 1));
    AddCloud(sea, beside(-38, -3));
}

void AddSea(Node& sea) {
    const Vec3 last = PlaceOfIsland(MapCount() - 1);
    AddShadowless(sea, "Water", {}, Model(models::OpenSea, last.z)).Add<Sway>(Vec3{1.2f, 0, 0.3f}, 0.0f);
    for (int map = 0; map < MapCount(); ++map) AddWatersOf(sea, map);
    // Stops one short of the end, since a route needs a next island: three maps give two routes,
    // and a single map none. The mesh gets the step to the next island, such as (9, 0, 25) from
    // map 0.
    for (int map = 0; map + 1 < MapCount(); ++map) {
        const Vec3 place = PlaceOfIsland(map);
        AddShadowless(sea, "Route", place, Model(models::SeaRoute, PlaceOfIsland(map + 1) - place));
    }

    // Beyond both ends of the chain.
    AddWhale(sea, {-3, 0, -21});
    AddCloud(sea, {9, 0, -24});
    AddWhale(sea, {6, 0, last.z + 22});
    AddCloud(sea, {-9, 0, last.z + 22});
    AddCloud(sea, {11, 0, last.z + 31});
}

TouchCamera& AddCamera(Node& sea) {
    // The camera is a child of the sea, so ViewOf and the bounds below count from the sea's
    // origin, like the islands' places.
    Node& node = sea.AddChild("IslandCamera", ViewOf({}, kViewDistance)).SetLocalEulerAngles(kViewAngles);
    auto& camera = node.Add<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = 10;
    camera.backgroundColor = models::kSeaColor;
    node.Add<IslandCam>();

    auto& touch = node.Add<TouchCamera>();
    // The bounds are pairs of X and Z. They reach 9 to either side, and from 4 before the first
    // island to 8 past the last: with three maps, Z runs from -4 to 58.
    touch.boundaryMin = {-2 * kZigzag, -4};
    touch.boundaryMax = {2 * kZigzag, PlaceOfIsland(MapCount() - 1).z + 8};
    // One entry per map, in map order: -2.25 for even maps and 2.25 for odd ones.
    for (int map = 0; map < MapCount(); ++map) touch.boundaryOffsets.emplace_back(PlaceOfIsland(map).x / 2, 0);
    touch.minDistance = kNearestView;
    touch.maxDistance = kFurthestView;
    return touch;
}

// ---- The whole map

struct IslandsMap {
    // These refer to nodes and components that live in the scene, so they hold for as long as the
    // map's root does. The struct owns nothing.
    IslandGroupManager& manager;
    Node& canvas;
    Node& exitButton;
    Node& closeButton;
};

// The far islands fade away under the title, which would otherwise run into their names.
void AddHaze(Node& frame) {
    constexpr Color kHaze = Color::Hex(0xBFE9FB);
    // Solid over the top tenth of the frame. The fringe takes over at the same height, 0.9, and
    // fades out down to 0.8, so no edge shows between them.
    AddBox(frame, "Haze", {{0, 0.9f}, anchor::kTopRight, anchor::kCenter, {}, {}}).Add<Image>().color = kHaze;
    auto& fringe = AddBox(frame, "HazeFringe", {{0, 0.8f}, {1, 0.9f}, anchor::kCenter, {}, {}}).Add<Image>();
    fringe.color = kHaze;
    fringe.bottomTint = kWhite.WithAlpha(0);
}

IslandsMap AddIslandsMap(Node& root) {
    Node& sea = root.AddChild("Sea", kSeaOrigin);
    // Fog begins at 140, just past the furthest view of 135, so the island in focus stays clear at
    // any zoom while those far behind it fade.
    sea.Add<SceneLighting>(
        Lighting{.shadowDistance = 170, .fogColor = Color::Hex(0x8FD6F5), .fogStart = 140, .fogEnd = 320});
    AddSea(sea);
    TouchCamera& camera = AddCamera(sea);
    auto& group = sea.AddChild("Islands").Add<IslandGroup>();
    for (int map = 0; map < MapCount(); ++map) group.islands.push_back(AddIsland(group.node(), map));

    Node& canvas = AddCanvas(root, "IslandsCanvas", kIslandsOrder).node();
    Node& frame = AddBox(canvas, "Frame");
    AddHaze(frame);
    AddRibbon(AddBox(frame, "Title", Placement::At(anchor::kTop, {0, -58}, {0, 0})), "ISLANDS", tones::kReward, 250);
    Node& idle = AddBox(frame, "Idle");
    FatButton& exit = AddButton(
        idle, "Back",
        {.text = "Back", .tone = tones::kAlert, .at = Placement::At(anchor::kBottomRight, {-20, 24}, {160, 68})});
    // The prize spot hangs on the camera and follows it. At 20 ahead it is past the near plane of
    // 10 and well before the islands, which are at least 45 away at the focus.
    const IslandPanelParts parts = AddIslandPanel(canvas, camera.node().AddChild("PrizeSpot", kForward * 20.0f));
    // "Back" shares the panel's own close handler, so leaving the map and closing the panel are
    // told apart there and not here.
    exit.onClick.Add(parts.panel, &IslandPanel::CloseButtonClicked);
    parts.panel.node().Add<EnableDisableInverseActor>().ObjectsToEnableDisable = {frame};

    auto& manager = root.AddChild("IslandGroupManager").Add<IslandGroupManager>();
    manager.islandGroup = group;
    manager.islandCam = camera.node().Get<IslandCam>();
    manager.touchCamera = camera;
    manager.islandPanel = parts.panel;
    // Only the box with the "Back" button counts as idle. The title and the haze are its siblings,
    // so switching the idle objects leaves them alone. AddBlackOut appends to this list later.
    manager.idleObjects = {idle};
    manager.enablerButton = root.AddChild("ControlsEnabler").Add<ControlsEnabler>().node();
    manager.enablerButton->SetActive(false);
    return {manager, canvas, exit.node(), parts.closeButton};
}

// ---- Its lesson

// Dusk from above and below, which leaves the middle of the screen bright. It takes no touches.
Node& AddBlackOut(const IslandsMap& map) {
    Node& blackOut = AddBox(map.canvas, "BlackOut");
    // First among the canvas's children, and so behind the frame and the panel.
    blackOut.SetSiblingIndex(0);
    blackOut.SetActive(false);
    for (const float side : {-1.0f, 1.0f}) {
        // The second half is the first one flipped upside down. Each dusk covers the outer 32% of
        // the height and fades towards the middle, which leaves 36% of the screen clear.
        Node& half = AddBox(blackOut, "Half").SetLocalScale({1, side, 1});
        auto& dusk = AddBox(half, "Dusk", {{0, 0.68f}, anchor::kTopRight, anchor::kCenter, {}, {}}).Add<Image>();
        dusk.color = colors::kBackdrop;
        dusk.bottomTint = kWhite.WithAlpha(0);
    }
    Node& hand = AddBox(blackOut, "Hand");
    AddFinger(hand, anchor::kCenter).SetLocalScale(1.3f);
    AddLabel(hand, "Hint", "Tap your island!", Placement::At(anchor::kBottom, {0, 130}, {460, 56}), {.size = 38});
    // Ties the hand to the same switch as the "Back" button. This must follow AddIslandsMap, which
    // assigns the whole list and would otherwise drop the entry.
    map.manager.idleObjects.push_back(hand);
    return blackOut;
}

void AddLessonPopup(const Interface& ui, MapButton& button) {
    const Panel panel =
        AddPopup(ui, PopupType::MapTutorialPanel, {.title = "Islands", .tone = tones::kAd, .closable = false});
    auto& offer = panel.root.Add<MapTutorialPanel>();
    offer.MapTutorial = panel.root;
    offer.mapButton = button;
    AddShowcase(panel.body, "Island", icons::kIsland, Sized(kBodyWidth, 180));
    AddCaption(panel.body, "News", "More islands are waiting for a mall. Finish this one to sail on!",
               Sized(kBodyWidth, 64));
    AddButton(panel.body, "ContinueToMap",
              {.text = "Open map", .icon = icons::kMap, .tone = tones::kPlain, .at = Sized(270, 72)})
        .onClick.Add(offer, &MapTutorialPanel::OpenMap);
}

MapButton& AddMapButton(Node& scene, const Interface& ui, MapSceneForGameScene& overlay) {
    FatButton& face = AddSideButton(*ui.rightColumn, "Map", icons::kMap, "Map");
    face.node().SetSiblingIndex(1);  // under the settings, above the buttons that come and go
    auto& button = face.node().Add<MapButton>();
    button.mapScene = overlay;
    face.onClick.Add(button, &MapButton::MapButtonClick);

    // The activator has a node of its own, apart from the button that it is given, so that it
    // keeps running while the button is switched off.
    auto& activator = scene.AddChild("MapButtonActivator").Add<PrestigeObjectsActivator>();
    activator.mapButton = face.node();
    activator.tutorialForMapButton = Tutorial::MapTutorial;
    return button;
}

}  // namespace

void AddIslandsOverlay(Node& scene, const Interface& ui) {
    auto& overlay = scene.AddChild("IslandsOverlay").Add<MapSceneForGameScene>();
    // Switched off before the map is built under it, so that the second camera and its controls
    // don't come to life in the middle of play.
    overlay.node().SetActive(false);
    const IslandsMap map = AddIslandsMap(overlay.node());
    overlay.touchCamera = map.manager.touchCamera;
    overlay.exitButton = map.exitButton;
    overlay.closeButton = map.closeButton;
    overlay.tutorialBlackOut = AddBlackOut(map);
    // What must not draw or take touches beside the map: the main camera, the HUD's two parts and
    // the joystick. The joystick is looked up and dereferenced here, so the scene needs one before
    // this call.
    overlay.gameObjecstToDisable = {ui.cameras->mainCamera->node(), ui.overlay->Parent(), ui.hub->GetHeader()->Parent(),
                                    scene.GetInChildren<Joystick>()->node()};
    AddLessonPopup(ui, AddMapButton(scene, ui, overlay));
}

void BuildIslandsScene(Node& scene) {
    // The services come first, because the icon mover needs their pool. The map is left active
    // here, as there is no game behind it to wait for.
    Pool& pool = AddMapServices(scene);
    scene.AddChild("Levels").Add<ExpManager>();
    AddIconMover(AddIslandsMap(scene).canvas, pool);
}

}  // namespace mall::prefabs
