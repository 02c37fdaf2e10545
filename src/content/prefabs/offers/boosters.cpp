/*
 * Builds the booster that a map offers, with its panel and its timer, and wires them to one
 * BoosterManager. The booster is a single node that holds three kinds of vehicle, each with a
 * parked model and a ridden one with a driver. AddKind makes what the kinds share, and AddCart,
 * AddHoverboard and AddHorse fill in the ridden half. The manager receives the vehicles and their
 * pictures as two separate lists, which must keep the same order. AddBoosters ties it together and
 * decides when offers may begin.
 */
#include "content/prefabs/offers/boosters.h"

#include "content/models/palettes.h"
#include "content/models/people/people_graphs.h"
#include "content/models/people/person.h"
#include "content/models/portrait.h"
#include "content/models/vehicles.h"
#include "content/panels/kit/signs.h"
#include "content/panels/words.h"
#include "content/prefabs/people/wardrobe.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider.h"
#include "player/boosters/booster.h"
#include "player/boosters/booster_manager.h"
#include "player/boosters/riders.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/effects/rotators.h"

namespace mall::prefabs {

using namespace panels;

namespace {

using Kind = Booster::BoosterAnimators;
using VehicleModel = void (*)(MeshBuilder&);

// Serves both the drawn pad and the trigger, so the player sets off the booster where the pad is
// seen. With its rim of 0.08 the pad reaches 1.43, within the 1.5 m of free floor asked of each
// parking place.
constexpr float kPadRadius = 1.35f;
// Two and a half turns a second.
constexpr float kWheelDegreesPerSecond = 900;

// ---- The vehicles

void ParkingPad(MeshBuilder& m) {
    // Lifted 3 cm so that the disc doesn't flicker against the floor that it lies on.
    m.Disc({0, 0.03f, 0}, kPadRadius, paint::kSky.Lighter(0.55f), 32).Glow();
    m.Torus({0, 0.03f, 0}, kPadRadius, 0.08f, paint::kBlue, 32).Scale({1, 0.4f, 1}).Glow();
}

ParticleSystem& AddDust(Node& vehicle) {
    // Sits low at the vehicle's back. At 24 puffs a second that live for 0.6 seconds at most,
    // about 14 are in the air at once.
    return vehicle.AddChild("Dust", Vec3{0, 0.2f, -0.7f})
        .Add<ParticleSystem>(ParticleEffect{.colors = {kWhite, paint::kSteel},
                                            .rateOverTime = 24,
                                            .loop = true,
                                            .area = {0.8f, 0, 0.1f},
                                            .speed = {0.3f, 0.9f},
                                            .lifetime = {0.35f, 0.6f},
                                            .size = {0.2f, 0.4f},
                                            .endScale = 1.8f});
}

void AddWheels(Node& vehicle, const models::WheelSet& set, PoweredWheels& motor) {
    // The speed is set on the motor and not on the wheels: a wheel gets just its axle here, and
    // joins the motor's list to be driven from there.
    motor.idleWheelSpeed = kWheelDegreesPerSecond;
    for (const Vec3& place : set.Places()) {
        auto& wheel =
            AddModel(vehicle, "Wheel", place, Model(models::Wheel, set.radius, set.hub)).node().Add<easyRotate>();
        wheel.rotateWay = kRight;
        motor.droneWheelRotater.wheels.push_back(wheel);
    }
}

// Besides adding the figure, this writes its animator into the kind. Call it before the kind is
// returned, as the booster's list holds kinds by value and wouldn't see a later change to a local
// one.
models::Person& AddDriver(Kind& kind, Node& vehicle, Vec3 seat, AnimatorGraphPtr graph) {
    models::Person& driver = models::Player(vehicle.AddChild("Driver", seat), std::move(graph));
    // The driver is a figure of its own, apart from the walking player, so it needs its own set of
    // skins to be able to match what the player wears.
    driver.node().Add<BoosterPlayerSkinChanger>().skinVisualDictionary = SkinsOf(driver);
    kind.DriverAnimator = driver.animator;
    return driver;
}

// All that the kinds have in common. The ridden model is left empty.
Kind AddKind(Node& visual, BoosterType type, VehicleModel model) {
    Node& root = visual.AddChild(EnumName(type));
    // The parked model is the whole vehicle in one mesh. The ridden one is put together by the
    // caller from separate parts, so that wheels can turn and a driver can sit in it.
    Node& parked = AddModel(root, "Parked", {0, 0.1f, 0}, Model(model)).node();
    auto& spinner = parked.Add<DoRotateAndInfiltration>();
    spinner.duration = 4;
    spinner.isLocal = true;
    spinner.UpMove = 0.25f;

    Node& ridden = root.AddChild("Ridden");
    // The stack and the dust hang on the root and not on the ridden node. Their places are thus
    // given in the root's axes, even for the horse, whose ridden node is turned sideways.
    return {.boosterType = type,
            .root = root,
            .VehicleModel = parked,
            .DoRotate = spinner,
            .VehicleModelInPlayer = ridden,
            .carryTransform = root.AddChild("Stack"),
            .VechileSmokes = {AddDust(root)},
            .OpenObjects = {ridden}};
}

// The stack leans back into the wind.
void HoldStack(BoosterRider& rider, const Kind& kind, Vec3 place) {
    rider.storageTransform = kind.carryTransform;
    rider.storagePosition = place;
    // Slides the stack 8 cm forward while it tilts: the cart's goes from Z 0.5 to 0.58.
    rider.storagePositionOnMove = place + kForward * 0.08f;
    rider.storageRotationOnMove = {-5, 0, 0};
}

Kind AddCart(Node& visual) {
    Kind kind = AddKind(visual, BoosterType::ShoppingCart, models::ShoppingCart);
    Node& cart = *kind.VehicleModelInPlayer;
    cart.Add<MeshRenderer>(Model(models::CartBody));
    // The rider comes before the wheels, since AddWheels fills in the motor that it is handed.
    auto& rider = cart.Add<ShoppingCartRider>();
    AddWheels(cart, models::kCartWheels, rider);
    AddDriver(kind, cart, models::kCartSeat, models::DriverGraph());
    HoldStack(rider, kind, {0, 1.05f, 0.5f});
    return kind;
}

Kind AddHoverboard(Node& visual) {
    Kind kind = AddKind(visual, BoosterType::Hoverboard, models::Hoverboard);
    Node& board = *kind.VehicleModelInPlayer;
    board.Add<MeshRenderer>(Model(models::HoverboardBody));
    AddWheels(board, models::kHoverboardWheels, board.Add<HoverboardRider>());
    AddDriver(kind, board, models::kHoverboardDeck, models::SkaterGraph());
    // The hoverboard's stack gets one fixed place instead of HoldStack's pair for resting and
    // moving. It is counted from the deck, so it follows if the deck's height changes.
    kind.carryTransform->SetLocalPosition(models::kHoverboardDeck + Vec3{0, 0.95f, 0.65f});
    return kind;
}

// The rider's node lies across the way, since it rocks about its own Z.
Kind AddHorse(Node& visual) {
    constexpr Vec3 kAcross{0, 90, 0};
    Kind kind = AddKind(visual, BoosterType::ToyHorse, models::ToyHorse);
    // The horse below is turned back by the same angle, so it still faces forward while its
    // parent's Z points sideways. Change one turn and the other must follow.
    Node& rocker = kind.VehicleModelInPlayer->SetLocalEulerAngles(kAcross);
    // Given in the turned axes: -1.45 along the rocker's X comes out as 1.45 along the root's Z,
    // ahead of the horse. As a child of the rocker it rocks along.
    AddModel(rocker, "Carrot", {-1.45f, 1.25f, 0}, Model(models::Carrot));
    Node& horse = AddModel(rocker, "Horse", {}, Model(models::ToyHorse)).node().SetLocalEulerAngles(-kAcross);

    auto& rider = rocker.Add<ToyhorseRider>();
    // The resting turn must equal the one set above, or the horse would swing off its heading when
    // it comes to rest.
    rider.toyHorseRotationIdle = kAcross;
    rider.leftHand = AddDriver(kind, horse, models::kHorseSaddle, models::DriverGraph()).leftHand;
    HoldStack(rider, kind, {0, 1.1f, -0.85f});
    return kind;
}

Booster& AddBooster(Node& parent) {
    Node& node = parent.AddChild("Booster");
    // Starts switched off, so the booster can't be seen or ridden until it is brought out.
    node.SetActive(false);
    node.Add<SphereCollider>(kPadRadius).isTrigger = true;

    auto& booster = node.Add<Booster>();
    Node& decoration = AddModel(node, "Parking", {}, Model(ParkingPad)).node();
    booster.parkingDecoration = decoration;
    // The marker hangs on the parking decoration, so hiding the pad hides the marker as well.
    booster.firstRideMarker = AddBubble(decoration, "Marker", {0, 2, 0}, icons::kSpeed).root;
    Node& visual = node.AddChild("Visual");
    // The braces run from left to right, so the order is cart, hoverboard, horse. AddOffer lists
    // its portraits in the same order: change both together.
    booster.boosterAnims = {AddCart(visual), AddHoverboard(visual), AddHorse(visual)};
    return booster;
}

// ---- On the screen

template <VehicleModel kModel, int kCentreCm, int kSpanCm>
Sprite VehiclePortrait() {
    // The numbers come in as whole centimetres so that they can be template arguments: 70 and 250
    // give a centre at 0.7 and a span of 2.5. That yields a plain function for each vehicle, which
    // fits the list of picture makers in AddOffer.
    return models::Portrait(*Model(kModel), {{-20, 130, 0}, {0, kCentreCm / 100.0f, 0}, kSpanCm / 100.0f});
}

void AddOffer(BoosterManager& manager, const Interface& ui) {
    const Panel panel = AddPanel(*ui.popupHost, "BoosterPanel", {.title = Words("booster_title"), .tone = tones::kAd});
    RegisterPopup(ui, PopupType::BoosterPanel, panel.root, {.slides = false});
    manager.BoosterCanvas = panel.root;
    // At scale 0 the card is invisible even when the panel is on, so whoever opens the panel must
    // also grow the card.
    manager.BoosterPanel = panel.card.SetLocalScale(0);
    panel.close->onClick.Add(manager, &BoosterManager::ClosePanel);

    Node& stage = AddBox(panel.body, "Stage", Sized(kBodyWidth, 250));
    AddShowcase(stage, "Rays", {}, Sized(kBodyWidth, 250), tones::kAd.face).SetEnabled(false);
    for (const Picture::Maker portrait :
         {VehiclePortrait<models::ShoppingCart, 70, 250>, VehiclePortrait<models::Hoverboard, 30, 190>,
          VehiclePortrait<models::ToyHorse, 85, 240>}) {
        // The three pictures share one stage and one size, and the manager gets their nodes to
        // choose which to show.
        manager.boosterImages.push_back(AddIcon(stage, "Vehicle", portrait, Sized(240, 240)).node());
    }
    Node& terms = AddRow(panel.body, "Terms", 24);
    AddPill(terms, "Speed", icons::kSpeed, Words("booster_speed"), Sized(190, 46));
    AddPill(terms, "Duration", icons::kClock, Words("booster_duration"), Sized(150, 46));

    Node& buttons = AddRow(panel.body, "Buttons");
    manager.gemSpendButton = AddSpendButton(buttons, "RideForGems", CurrencyType::Gem, 0, Sized(190, 72));
    FatButton& watch = AddButton(buttons, "RideForAd", {Words("booster_free"), icons::kAd, tones::kAd});
    // A lambda, because the click has to pass the argument true, which a bare method pointer as
    // used for closing can't carry.
    watch.onClick.Add(manager, [manager = Ref(&manager)] { manager->BuyBoosterDoubleButton(true); });
    manager.RewardedButton = watch;
    manager.rewardedIcon = watch.icon->node();
    manager.loadingCircle =
        AddIcon(watch.Face(), "Loading", icons::kHourglass, Placement::At(anchor::kLeft, {14, 0}, {36, 36})).node();
}

BoosterTimer AddTimer(Node& overlay) {
    const ProgressBar bar =
        AddProgressBar(overlay, "BoosterTimer", Placement::Around(anchor::kBottom, {12, 150}, {190, 34}), tones::kAd);
    AddIcon(bar.root, "Icon", icons::kSpeed, Placement::Around(anchor::kLeft, {-6, 0}, {52, 52}));
    // Hidden twice over, by scale and by activity. Showing the timer means undoing both.
    bar.root.SetLocalScale(0).SetActive(false);
    return {bar.root, bar.fill, bar.label};
}

}  // namespace

BoosterManager& AddBoosters(Node& root, const Interface& ui, const BoosterOptions& options) {
    Node& node = root.AddChild("Boosters");
    // The places are relative to root, as this node adds no offset of its own. The points are
    // children of the manager's node.
    for (const Vec3& place : options.parkingPlaces) node.AddChild("ParkingPlace", place).Add<BoosterSpawnPoint>();

    auto& manager = node.Add<BoosterManager>();
    // Without an activator the manager gets its own node, which is already active, so the wait is
    // over at once and no special case is needed.
    manager.boosterManagerActivator = options.activator ? options.activator : Ref(&node);
    manager.CurrentBooster = AddBooster(node);
    manager.timer = AddTimer(*ui.overlay);
    AddOffer(manager, ui);
    return manager;
}

}  // namespace mall::prefabs
