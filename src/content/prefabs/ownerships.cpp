/*
 * Builds what a map sells: for each purchase a node with the ownership component, and below it a
 * pad that the player steps on to pay. AddOwnershipManagers comes first and sets up the shared
 * parts. The public builders then go through AddOwnership, which makes node, pad and component
 * from a plan, and add what the purchase does: connections that show or hide objects, or a list of
 * looks to choose from. AddUpgrade chains a further level to an ownership, while AddLateUpgrade
 * and PutBehindGate work on one that is already built.
 */
#include "content/prefabs/ownerships.h"

#include <algorithm>

#include "content/panels/kit/signs.h"
#include "content/panels/option_panels.h"
#include "content/prefabs/pad_looks.h"
#include "content/prefabs/readable_tag.h"
#include "core/localization.h"
#include "core/pool.h"
#include "economy/levels/level_gates.h"
#include "economy/ownership/ownership_payment.h"
#include "economy/ownership/payment_vfx.h"
#include "economy/ownership/premium_options.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/widgets/world_canvas.h"
#include "player/player_movement.h"
#include "world/areas/area.h"

namespace mall::prefabs {
namespace {

using namespace panels;

constexpr float kSpringSeconds = 0.45f;
// Among what is drawn over the world, tags come last: a player reads them to choose what to buy, so no customer,
// table or bubble hides one. They still lie under the HUD and the panels, which are drawn after the world.
constexpr int kTagOrder = 10;
// A little smaller than the pad, since the player's own width counts too.
constexpr Vec3 kTriggerSize{kPadMetres - 0.5f, 2, kPadMetres - 0.5f};

// The node that a pad's drawing and rules go on.
Node& AddPadNode(Node& owner) {
    Node& pad = owner.AddChild("Pad");
    // The box is 2.6 - 0.5 = 2.1 wide and deep and 2 high. Raising its centre by half the height
    // puts its bottom level with the pad.
    pad.Add<BoxCollider>(kTriggerSize, kUp * kTriggerSize.y / 2.0f).isTrigger = true;
    return pad;
}

// A name tag across the far edge of a pad, drawn over the world. It is drawn only while its pad can be: on the storey
// that shows, which is the one the player is on.
Text& AddTag(Node& face, const Tone& tone, std::string text = {}) {
    Node& tag = AddBox(face, "Tag", Placement::Around(anchor::kTop, {0, 12}, {138, 38}));
    WorldCanvas& overTheWorld = tag.Add<WorldCanvas>();
    overTheWorld.facesCamera = false;
    overTheWorld.onTop = true;
    overTheWorld.sortingOrder = kTagOrder;
    tag.Add<ReadableTag>();
    const Slab slab = PaintSlab(tag, tone, 14, 3);
    return AddLabel(slab.face->node(), "Label", std::move(text), Sized(124, 30), {.size = 24, .ink = tone.outline});
}

// Relies on the icon being a direct child of the pad's face. If AddFloorPad ever wraps the icon in
// another node, the tags and extra icons would land in that wrapper.
Node& FaceOf(const Gauge& pad) { return *pad.icon.node().Parent(); }

OwnershipPayment::Look AddFirstPurchaseLook(Node& pad) {
    const Gauge gauge = AddFloorPad(pad, "Buy", {}, icons::kShop, "", kPadMetres);
    Text& label = AddTag(FaceOf(gauge), tones::kBuy);
    Image& worker = AddIcon(FaceOf(gauge), "Worker", Picture::Emoji("🙋"), Sized(50, 50));
    worker.node().SetActive(false);
    return {gauge.root,
            gauge.label,
            gauge.fill,
            {.plus = worker.node(),
             .iconSpriteRenderer = gauge.icon,
             .labelText = label,
             .labelLocalizer = label.node().Add<LocalizedText>("pad_new_area")}};
}

// One pad carries two complete looks, one for a first purchase and one for an upgrade, and the
// payment point holds both. The pad is switched off at the end and not its owner, so the ownership
// component on the owner stays active while the pad is hidden.
void AddPaymentPoint(Node& owner, const std::string& labelOverride) {
    Node& pad = AddPadNode(owner);
    OwnershipPayment& point = pad.Add<OwnershipPayment>();
    point.labelOverride = labelOverride;
    point.defaultLook = AddFirstPurchaseLook(pad);

    const Gauge upgrade = AddFloorPad(pad, "Upgrade", {}, icons::kShop, "", kPadMetres);
    Image& arrow = AddIcon(FaceOf(upgrade), "Arrow", icons::kUpgrade, Sized(38, 38));
    point.upgradeLook = {
        upgrade.root, upgrade.label, upgrade.fill, {.arrow = arrow.node(), .iconSpriteRenderer = upgrade.icon}};
    point.upgradeLevelTM = AddTag(FaceOf(upgrade), tones::kReward);
    point.levelLocalizedString = "pad_level";
    pad.SetActive(false);
}

template <class Ownership>
Ownership& AddOwnership(Node& parent, const OwnershipPlan& plan) {
    // At scale 0 everything below this node is invisible, which is why bought objects must hang
    // elsewhere. The pad has to be the first child, because PutBehindGate finds it by index; add
    // other children after AddPaymentPoint.
    Node& node = parent.AddChild(plan.id, plan.pad).SetLocalScale(0);
    AddPaymentPoint(node, plan.label);
    node.Add<DatabaseEntryProvider>();
    Ownership& ownership = node.Add<Ownership>();
    ownership.ownershipType = plan.type;
    ownership.ownershipID = plan.id;
    ownership.index = plan.index;
    ownership.level = plan.level;
    ownership.ownershipRequirements = plan.after;
    return ownership;
}

// Both free looks keep the money multiplier of 2 set here, and ThreeOptions raises it for the
// premium one. The look is not hidden here; AddOptionsOwnership does that.
ShopOption OptionFor(Node& look, OwnershipType type, std::string name, std::string medal, Picture swatch) {
    ShopOption option;
    option.lookSwatch = std::move(swatch);
    option.connectedObject = look;
    option.MoneyMultiplier = 2;
    option.Icon = IconOf(type);
    option.stationName = std::move(name);
    option.stationTag = Picture::Emoji(std::move(medal));
    return option;
}

// A column of purple sparks around whatever the camera is presenting.
void LevelUpCylinder(Node& node) {
    // The pool uses this function to build its objects, so playOnEnable is what restarts the
    // effect on each reuse. One run gives 20 sparks at once and about 60 * 0.8 = 48 more.
    node.Add<ParticleSystem>(ParticleEffect{.sprite = sprites::Sparkle,
                                            .colors = {tones::kGem.face, tones::kGem.edge, kWhite},
                                            .burst = 20,
                                            .rateOverTime = 60,
                                            .duration = 0.8f,
                                            .playOnEnable = true,
                                            .area = {3, 0, 3},
                                            .spread = 0,
                                            .speed = {3, 6},
                                            .size = {0.4f, 0.8f}});
}

// Bills that arc from the player's hands down onto the pad.
void AddPaymentEffect(Node& player) {
    Node& hands = player.AddChild("PaymentVFX", kUp * 1.3f);
    PaymentVFX& effect = hands.Add<PaymentVFX>();
    // Speed, gravity and lifetime are tuned together with the height of the hands. At speed 5 over
    // 0.6 seconds a bill rises about 2.9 and falls 24 * 0.36 / 2 = 4.3, so it ends some 1.4 below
    // its start at 1.3, close to the floor. Changing one of them means adjusting the others.
    effect.paymentVFX = hands.Add<ParticleSystem>(ParticleEffect{.sprite = [] { return icons::kMoney.Resolve(); },
                                                                 .rateOverTime = 24,
                                                                 .loop = true,
                                                                 .direction = {0, 1, 0.2f},
                                                                 .spread = 22,
                                                                 .speed = {5, 6},
                                                                 .gravity = 24,
                                                                 .lifetime = {0.55f, 0.6f},
                                                                 .size = {0.6f, 0.75f},
                                                                 .spin = 240,
                                                                 .fadeOut = 0.15f});
}

}  // namespace

OwnershipManager& AddOwnershipManagers(Node& root, const Interface& ui) {
    Node& node = root.AddChild("Ownerships");
    OwnershipManager& manager = node.Add<OwnershipManager>();
    node.Add<PaymentPointDataGatherer>().dataGatherPlace = PadLooks();
    node.Add<OwnershipLateUpgradeManager>().Stages = {root};
    manager.ownershipGemOption = AddGemOption(node);
    AddShopOptionPanel(ui);
    AddLateUpgradePanel(ui);
    // The pool is dereferenced at once and must already be in the scene. The player is looked up
    // with a check: without one the managers are still built, but there is no payment effect, and
    // a player added later does not get it.
    Scene::Find<Pool>()->AddTemplate(PoolObjectType::LevelupCylinderPurple, LevelUpCylinder);
    if (const auto player = Scene::Find<PlayerMovement>()) AddPaymentEffect(player->node());
    return manager;
}

OwnershipConnection Shows(Node& object, bool withCamera) {
    object.SetActive(false);
    return {.connectedObject = object,
            .scaleAnimation = {.withScaleAnimation = true, .duration = kSpringSeconds},
            .showWithCamera = withCamera};
}

// Unlike Shows, this leaves the object as it is while the map is built and asks for no scale
// animation.
OwnershipConnection Hides(Node& object) { return {.activation = false, .connectedObject = object}; }

// Each Ref in both lists must be set, since it is dereferenced here. The objects to show come
// before those to hide in the connections, and none of them asks for the camera; for that, push
// Shows(object, true) onto the returned ownership.
OwnershipBase& AddUnlock(Node& parent, const OwnershipPlan& plan, const std::vector<Ref<Node>>& shows,
                         const std::vector<Ref<Node>>& hides) {
    OwnershipBase& ownership = AddOwnership<OwnershipBase>(parent, plan);
    for (const Ref<Node> object : shows) ownership.connections.push_back(Shows(*object));
    for (const Ref<Node> object : hides) ownership.connections.push_back(Hides(*object));
    return ownership;
}

OwnershipBase& AddShopOwnership(Node& parent, const OwnershipPlan& plan, Area& area, Node& shop) {
    OwnershipBase& ownership = AddUnlock(parent, plan, {shop});
    ownership.AttachedArea = area;
    ownership.spawnCustomer = true;
    return ownership;
}

OwnershipBase& AddHelperOwnership(Node& parent, const OwnershipPlan& plan, Node& helper) {
    OwnershipBase& ownership = AddUnlock(parent, plan, {helper});
    ownership.isHelper = true;
    return ownership;
}

OwnershipWithOptions& AddOptionsOwnership(Node& parent, const OwnershipPlan& plan, Ref<Area> area,
                                          std::vector<ShopOption> options) {
    // Hides the looks until one is chosen, so each option needs its connectedObject set. This has
    // to come before the options are moved into the ownership below.
    for (const ShopOption& option : options) option.connectedObject->SetActive(false);
    OwnershipWithOptions& ownership = AddOwnership<OwnershipWithOptions>(parent, plan);
    ownership.AttachedArea = area;
    ownership.options = std::move(options);
    return ownership;
}

OwnershipWithOptions& AddUpgrade(Node& parent, OwnershipBase& lower, Vec3 pad, std::vector<ShopOption> options,
                                 const std::vector<Ref<Node>>& replaces) {
    // Keeps the type, id and index of `lower` and raises the level, so "burger" with index "1" and
    // level 1 leads to level 2 of the same station. The area is copied from `lower` as well, so
    // set it there before calling this.
    const OwnershipPlan plan{lower.ownershipType, lower.ownershipID, lower.index, lower.level + 1, pad, {lower}};
    OwnershipWithOptions& upgrade = AddOptionsOwnership(parent, plan, lower.AttachedArea, std::move(options));
    // The replaced objects are listed twice: here for the preview of a look, and as connections
    // below for the purchase itself.
    upgrade.previewDisables = replaces;
    for (const Ref<Node> object : replaces) upgrade.connections.push_back(Hides(*object));
    return upgrade;
}

// The order in the list is classic, modern, deluxe. The first two pay double, and deluxe triples
// both money and stars and is marked special.
std::vector<ShopOption> ThreeOptions(OwnershipType type, Node& classic, Node& modern, Node& deluxe) {
    ShopOption premium = OptionFor(deluxe, type, "Deluxe", "🥇", shapes::DeluxeSwatch);
    premium.IsSpecial = true;
    premium.StarMultiplier = 3;
    premium.MoneyMultiplier = 3;
    premium.stationBrandIcon = icons::kCrown;
    return {OptionFor(classic, type, "Classic", "🥉", shapes::ClassicSwatch),
            OptionFor(modern, type, "Modern", "🥈", shapes::ModernSwatch), premium};
}

// The node keeps its normal scale, unlike that of an ownership, and just the pad below it is
// switched off. The station must already be built, as its ID goes into the node's name.
OwnershipLateUpgrade& AddLateUpgrade(Node& parent, OwnershipWithOptions& station, Vec3 pad) {
    Node& node = parent.AddChild("late_" + station.GetOwnershipID(), pad);
    Node& padNode = AddPadNode(node);
    Node& face = AddSign(padNode, "Look", {}, Vec2(110), Facing::Up).face;
    PaintRound(face, kWhite, kFullyRound);
    const Placement inside = Placement::Fill(Insets::All(5));
    AddPlate(face, "Ground", tones::kGem.edge, kFullyRound, inside);
    // Has the same inset as the ground plate and is added after it, so the fill covers the ground
    // clockwise as payment goes on, inside a white rim 5 wide.
    Image& ring = AddPlate(face, "Fill", tones::kReward.face, kFullyRound, inside);
    ring.fillMethod = FillMethod::Clockwise;
    AddIcon(face, "Icon", icons::kCrown, Sized(66, 66));
    AddTag(face, tones::kGem, "Go Deluxe");

    PaymentFill& fill = padNode.Add<PaymentFill>();
    fill.fillRenderer = ring;
    padNode.SetActive(false);
    OwnershipLateUpgrade& late = node.Add<OwnershipLateUpgrade>();
    late.previousOwnership = station;
    late.paymentFill = fill;
    return late;
}

// Works on an ownership made by the builders above, whose first child is the pad. The scale goes
// back to 1 because AddOwnership set it to 0, and the pad would stay invisible even after the gate
// had opened it. The gate and the ownership end up linked through progressConnection.
ProgressConnection& PutBehindGate(OwnershipBase& ownership, int level) {
    Node& node = ownership.node().SetLocalScale(1);
    ProgressConnection& gate = node.Add<ProgressConnection>();
    gate.targetProgressLevel = level;
    gate.cameraMovement = true;
    gate.openObjects = {node.Child(0)};
    ownership.progressConnection = gate;
    return gate;
}

}  // namespace mall::prefabs
