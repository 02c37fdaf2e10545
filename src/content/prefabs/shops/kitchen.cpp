/*
 * Builds the machines that prepare food and drink on a worktop, the till's moving parts and the
 * showcases that run by themselves. A machine typically supplies its product's prefab, adds its
 * models under the worktop's top, adds a fix to the task and hands that fix the nodes, particles
 * and animator it works with. Most machines move by a one-second clip whose joints are node names,
 * so a part's name and its clip must be changed together. The fix must be added before its
 * animName can be read, and the finished product goes to the landing node.
 */
#include "content/prefabs/shops/kitchen.h"

#include "content/models/food/appliances.h"
#include "content/models/food/dishes.h"
#include "content/models/food/drinks.h"
#include "content/models/food/showcases.h"
#include "content/models/palettes.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "shops/drinks/drink_task_fixes.h"
#include "shops/food/drink_fill_task_fix.h"
#include "shops/food/fryer_task_fixes.h"
#include "shops/food/preparation_task_fixes.h"

namespace mall::prefabs::kitchen {
namespace {

namespace appliances = models::appliances;
namespace dishes = models::dishes;
namespace drinks = models::drinks;
namespace showcases = models::showcases;
using namespace paint;

// The two halves of a worktop: cooking on the left, the dish on the right.
constexpr Vec3 kLeft{-0.65f, 0, 0};
constexpr Vec3 kPlate{0.65f, 0, -0.1f};
// A dish in the making is larger than life, to be seen from the camera's height.
constexpr float kShowScale = 1.8f;

// The basket hangs 0.28 above the oil and goes 0.12 below it. Both are heights inside the well,
// not on the worktop.
constexpr float kBasketUp = appliances::kOilLevel + 0.28f;
constexpr float kBasketDown = appliances::kOilLevel - 0.12f;
// The way from one height to the other: -0.12 - 0.28 = -0.4. Clips take it as an offset from the
// raised basket, while AddFryerFix hands over the two heights themselves.
constexpr Vec3 kDip{0, kBasketDown - kBasketUp, 0};

Node& AddPart(Node& parent, std::string name, Vec3 at, MeshPtr mesh) {
    return AddModel(parent, std::move(name), at, std::move(mesh)).node();
}

// The lambda holds the mesh pointer by value, because it is kept by the pool and may run after
// this function has returned.
void Supply(const Worktop& at, PoolObjectType type, MeshPtr mesh) {
    at.site.Supply(type, [mesh](Node& dish) { dish.Add<MeshRenderer>(mesh); });
}

// Hidden until its task opens. The rules read its place, so clips move only what is below it.
Node& AddDish(const Worktop& at, Vec3 place = kPlate) {
    // Whatever is placed or moved below the dish is measured in its scale. A distance taken on the
    // worktop must be divided by kShowScale before a clip uses it on a child.
    Node& dish = at.top.AddChild("Dish", place).SetLocalScale(kShowScale);
    dish.SetActive(false);
    return dish;
}

// The animator sits on the worktop's top, above all the parts, so one clip can move nodes at
// different depths, such as a Basket inside its Well and a Portion inside its Carton.
Animator& Animate(const Worktop& at, std::string state, const Clip& clip) {
    return at.top.Add<Animator>(SingleStateGraph(std::move(state), clip));
}

ParticleSystem& AddSteam(Node& parent, Vec3 at, Color color = kWhite) {
    return parent.AddChild("Steam", at)
        .Add<ParticleSystem>(ParticleEffect{.colors = {color.WithAlpha(0.75f)},
                                            .rateOverTime = 12,
                                            .loop = true,
                                            .area = {0.4f, 0, 0.3f},
                                            .spread = 12,
                                            .speed = {0.9f, 1.4f},
                                            .size = {0.18f, 0.3f},
                                            .endScale = 2});
}

// The width stretches the source along x only. It lets one emitter serve a narrow stream of sauce
// or a whole pair of wells.
ParticleSystem& AddSplashes(Node& parent, Vec3 at, Color color, float width = 0.6f) {
    return parent.AddChild("Splashes", at)
        .Add<ParticleSystem>(ParticleEffect{.colors = {color, color.Lighter(0.6f)},
                                            .rateOverTime = 30,
                                            .loop = true,
                                            .area = {width, 0, 0.3f},
                                            .speed = {1.5f, 2.6f},
                                            .gravity = 7,
                                            .lifetime = {0.3f, 0.5f},
                                            .size = {0.08f, 0.16f}});
}

// It leans over the dish and pumps while it works.
Node& AddSauceBottle(SauceBottles& bottles, const Worktop& at, Vec3 place, Color sauce) {
    // The bottle's animator and its splashes are pushed as a pair, so the two lists keep the same
    // length and order. The splashes come from above the plate and not from the bottle, which is
    // their sibling.
    Node& bottle = AddPart(at.top, "Bottle", place, Model(appliances::SauceBottle, sauce));
    // Nothing in the graph depends on the sauce or the place, so one cache key can serve every
    // bottle. Anything that differs between bottles must stay out of this lambda.
    bottles.pencilAnim.push_back(bottle.Add<Animator>(CachedGraph("kitchen/bottle", [](AnimatorGraph& graph) {
        graph.Bools({"IsWorking"});
        auto& layer = graph.AddLayer();
        layer.Add("Rest");
        layer.Add("Squeeze", Clip::Loop(0.2f).Move("", {{0, 1.1f, 0}}).Turn("", {{-140, 0, 0}}).Pulse("", Vec3(0.15f)));
        layer.While("IsWorking", "Rest", "Squeeze");
    })));
    bottles.ketchup_particles.push_back(AddSplashes(at.top, kPlate + kUp * 0.4f, sauce, 0.2f));
    return bottle;
}

// Answers with the basket.
Node& AddOilWell(const Worktop& at, Vec3 place) {
    // The basket is a child of the well, so its height is counted from the well's foot. Food added
    // to the returned node rides along when the basket dips.
    Node& well = AddPart(at.top, "Well", place, Model(appliances::OilWell));
    return AddPart(well, "Basket", kUp * kBasketUp, Model(appliances::FryerBasket));
}

ParticleSystem& AddOilSplashes(const Worktop& at, Vec3 place, float width = 0.6f) {
    return AddSplashes(at.top, place + kUp * appliances::kOilLevel, kYellow, width);
}

// The grill must be set first, since the food is hung on the basket it refers to.
void FillBasket(FryBasket& basket, const Worktop& at, Vec3 place, MeshPtr food) {
    basket.grill = AddOilWell(at, place);
    basket.food = AddModel(*basket.grill, "Food", kUp * 0.05f, std::move(food));
}

// For fixes that move the baskets themselves, which is why the machines built on it have no clip.
// The heights match the place where AddOilWell hangs the basket, so the first move starts without
// a jump.
template <class Fryer>
Fryer& AddFryerFix(const Worktop& at) {
    Fryer& fix = AddFix<Fryer>(at.task);
    fix.defaultPosY = kBasketUp;
    fix.fryPosY = kBasketDown;
    return fix;
}

// For the machines whose rules switch the dish off and never on.
void ShowWhenReady(TaskFixObject& fix, Node& dish) {
    // The lambda keeps a reference to the dish, so the dish has to live as long as the event can
    // fire.
    fix.OnTaskReadyEvent.Add(dish, [&dish] { dish.SetActive(true); });
}

// Holds the joint at nothing until `from` and at full size after `to`, both being shares of the
// clip with 0 < from < to < 1. It changes the clip it is given and returns the same one, so calls
// can be nested or made in the middle of an argument.
Clip& GrowIn(Clip& clip, std::string joint, float from, float to) {
    return clip.Scale(std::move(joint), {0.0f, At(from, 0.0f), At(to, 1.0f), 1.0f});
}

// The sauces come with the first upgrade.
HamburgerPrepareTaskFix& AddBurgerFix(const Worktop& at) {
    // Level 1 gets the plain fix. From level 2 on it is HamPrepWithKetchup, which is also the
    // SauceBottles that the bottles are entered in. The caller sees only the common base and fills
    // both alike.
    if (at.level == 1) return AddFix<HamburgerPrepareTaskFix>(at.task);
    auto& fix = AddFix<HamPrepWithKetchup>(at.task);
    AddSauceBottle(fix, at, {0.45f, 0, 0.45f}, kRed);
    AddSauceBottle(fix, at, {0.85f, 0, 0.45f}, kYellow);
    return fix;
}

// The drumsticks fan out from the middle: side -1 stands at x = -0.09 and turns by 25 degrees,
// side 0 is upright, and side 1 mirrors the first.
void BucketPrefab(Node& bucket) {
    bucket.Add<MeshRenderer>(Model(dishes::Bucket));
    for (const float side : {-1.0f, 0.0f, 1.0f}) {
        AddPart(bucket, "Drumstick", {side * 0.09f, 0.2f, 0.03f}, Model(dishes::Drumstick))
            .SetLocalEulerAngles({0, 0, side * -25});
    }
    AddPart(bucket, "Chips", {0, 0.26f, -0.07f}, Model(dishes::LooseChips, 0))
        .SetLocalScale(0.45f)
        .Get<MeshRenderer>()
        ->Tint(kYellow);
}

// What tells one drink machine from another.
struct Brew {
    PoolObjectType type;
    void (*machine)(MeshBuilder&, Color);
    // The crown and the cup have the same function type, so the compiler will not notice if they
    // change places in a braced list. The order here is the order of the lists below.
    void (*crown)(MeshBuilder&);
    void (*cup)(MeshBuilder&);
    Color liquid;
};

// The machine shudders and pours, and its crown rattles. The fix is on the crown, which is what bobs.
template <class Fix>
Fix& AddBrewer(const Worktop& at, const Brew& brew) {
    constexpr Vec3 kUnderTheSpout{drinks::kSpout.x, 0.06f, drinks::kSpout.z};
    Supply(at, brew.type, Model(brew.cup));
    AddPart(at.top, "Machine", {}, Model(brew.machine, at.level > 2 ? kGold : at.color.Lighter(0.2f)));
    AddPart(at.top, "Stream", drinks::kSpout, Model(appliances::Stream, brew.liquid));
    // Two things move the crown: the fix bobs the mount, and the clip swings the Crown below it.
    // With a node for each, neither overwrites the other's pose.
    Node& mount = at.top.AddChild("Mount", drinks::kCrown);
    AddPart(mount, "Crown", {}, Model(brew.crown));

    Clip clip = Clip::Once(1);
    // The stream is full from 0.2 to 0.8 and gone by 0.9, while the cup rises from half height to
    // full at 0.85. The cup is therefore filled just as the stream runs dry.
    clip.Scale("Stream", {0.0f, At(0.2f, 1.0f), At(0.8f, 1.0f), At(0.9f, 0.0f), 0.0f})
        .Scale("Cup", {{1, 0.5f, 1}, At(0.85f, 1.0f), 1.0f})
        .Pulse("Machine", {0.03f, -0.04f, 0}, 4)
        .Swing("Crown", {0, 0, 18}, 4);

    Fix& fix = AddFix<Fix>(at.task, mount);
    fix.CokeType = brew.type;
    fix.taskAnimator = Animate(at, fix.animName, clip);
    fix.bubbleParticles = {AddSplashes(at.top, WithY(kUnderTheSpout, 0.5f), brew.liquid, 0.2f)};
    // The clip stretches the Cup inside this node and leaves the node's own scale and place to the
    // rules. The reference must be set before the cup is hung on it below.
    fix.drinkObject = AddDish(at, kUnderTheSpout);
    fix.cokeTrayTransformRef = at.landing;
    AddPart(*fix.drinkObject, "Cup", {}, Model(brew.cup));
    return fix;
}

// A child for each flavour.
void DonutPrefab(Node& donut) {
    for (const Color& icing : {kPink, kDarkWood, kSky}) AddPart(donut, "Flavour", {}, Model(drinks::Donut, icing));
}

}  // namespace

// ---- The counter

Color FrontAt(int level, Color color) { return level == 1 ? color.Lighter(0.45f) : color; }
Color TrimAt(int level) { return level < 3 ? kSnow : kGold; }

// The drawer, slot and paper go under the till that carries the fix, so the animator there can
// reach them. The receipt's place on the tray goes under `trayPlace` instead, so it follows the
// tray and not the till.
void FitRegister(const ShopSite& site, CashRegisterTaskFix& fix, Node& trayPlace, Node& pickUp) {
    constexpr Vec3 kReceiptOnTray{-0.05f, 0.07f, -0.23f};
    site.Supply(PoolObjectType::Receipt, [](Node& receipt) { receipt.Add<MeshRenderer>(Model(dishes::Receipt)); });
    Node& till = fix.node();
    AddPart(till, "Drawer", {}, Model(appliances::TillDrawer));
    Node& slot = till.AddChild("Slot", {0.42f, 0.3f, 0});
    // The drawer stays shut for the first half, slides out by 0.35 until 0.7 and is still open
    // when the clip ends. The paper grows all the while, up to 1.6 times its size.
    const Clip ringUp = Clip::Once(1)
                            .Move("Drawer", {0.0f, At(0.5f, 0.0f), At(0.7f, {0, 0, -0.35f}), {0, 0, -0.35f}})
                            .Scale("Paper", {0.0f, 1.6f})
                            .Pulse("Keys", {0, 0.08f, 0}, 4);

    fix.taskAnimator = till.Add<Animator>(SingleStateGraph("CashRegister", ringUp));
    // The paper starts hidden, as the dishes do, and shows only once it is switched on.
    fix.receiptObject = AddPart(slot, "Paper", {}, Model(dishes::Receipt));
    fix.receiptObject->SetActive(false);
    fix.receiptTransformRef = slot;
    fix.receiptTrayTransformRef = trayPlace.AddChild("ReceiptCover", kReceiptOnTray);
    fix.customerTrayPoint = pickUp;
    fix.customerTrayLookAt = trayPlace;
}

// ---- Burgers, pizza and noodles

void BurgerGrill(const Worktop& at) {
    // Both burgers are supplied at every level, though a grill makes one kind: the triple from
    // level 3, the plain one before. Level 2 brings the sauces without changing the burger.
    Supply(at, PoolObjectType::Hamburger, Model(dishes::Hamburger));
    Supply(at, PoolObjectType::TripleHamburger, Model(dishes::TripleHamburger));
    AddPart(at.top, "Griddle", kLeft, Model(appliances::Griddle));
    Node& burger = AddDish(at);
    AddPart(burger, "Heel", {}, Model(dishes::BunHeel));
    AddPart(burger, "Patty", {}, Model(dishes::Patty));
    AddPart(burger, "Toppings", {}, Model(dishes::BurgerToppings));
    AddPart(burger, "Crown", {}, Model(dishes::BunCrown));

    Clip clip = Clip::Once(1);
    // The patty starts on the griddle: -0.72 in the dish's scale is -0.72 * 1.8 = -1.3 on the
    // worktop, the distance from plate to griddle. It turns over once in the air and lands at 0.4.
    clip.Move("Patty", {{-0.72f, 0.04f, -0.04f}, At(0.2f, {-0.4f, 0.55f, 0}), At(0.4f, 0.0f), 0.0f})
        .Turn("Patty", {0.0f, At(0.4f, {0, 0, -360}), {0, 0, -360}})
        .Move("Crown", {{0, 0.5f, 0}, At(0.7f, {0, 0.5f, 0}), At(0.9f, 0.0f), 0.0f});
    // The toppings grow as the patty lands. The crown appears between 0.6 and 0.72 while it still
    // hovers at 0.5, and drops into place by 0.9, when the toppings are complete.
    GrowIn(GrowIn(clip, "Toppings", 0.35f, 0.55f), "Crown", 0.6f, 0.72f);

    HamburgerPrepareTaskFix& fix = AddBurgerFix(at);
    if (at.level > 2) fix.hamburgerType = PoolObjectType::TripleHamburger;
    fix.taskAnimator = Animate(at, fix.animName, clip);
    fix.enterExitParticles = {AddSteam(at.top, kLeft + kUp * 0.3f)};
    fix.hamburgerObject = burger;
    fix.hamburgerTrayTransformRef = at.landing;
}

void PizzaOven(const Worktop& at) {
    // From the plate to the oven: -0.65 - 0.65 = -1.3.
    constexpr Vec3 kIntoTheOven{-1.3f, 0, 0};
    Supply(at, PoolObjectType::Pizza, Model(dishes::PizzaBaked));
    AddPart(at.top, "Oven", kLeft, Model(appliances::PizzaOven));
    AddPart(at.top, "Peel", kPlate + kUp * 0.06f, Model(appliances::PizzaPeel));
    Node& pizza = AddDish(at, kPlate + kUp * 0.1f);
    // The baked pizza is a child of the dough, so it slides with it and needs no movement of its
    // own.
    AddPart(AddPart(pizza, "Dough", {}, Model(dishes::PizzaDough)), "Baked", {}, Model(dishes::PizzaBaked));

    Clip clip = Clip::Once(1);
    const auto slide = [&clip](std::string joint, Vec3 way) {
        clip.Move(std::move(joint), {0.0f, At(0.3f, way), At(0.55f, way), At(0.85f, 0.0f), 0.0f});
    };
    slide("Peel", kIntoTheOven);
    // The peel hangs on the worktop but the dough is inside the enlarged dish, so the same way is
    // -1.3 / 1.8 = -0.72 for the dough. Without the division it would slide past the peel.
    slide("Dough", kIntoTheOven / kShowScale);
    // The dough lies in the oven from 0.3 to 0.55, and the baked pizza grows over it within that
    // time, from 0.35 to 0.5. Keep it inside if the slide is retimed.
    GrowIn(clip, "Baked", 0.35f, 0.5f).Pulse("Oven", {0.03f, -0.05f, 0.03f}, 4);

    auto& fix = AddFix<PizzaCookTaskFix>(at.task);
    fix.taskAnimator = Animate(at, fix.PizzaCookAnimKey, clip);
    fix.pizzaSmoke = AddSteam(at.top, kLeft + Vec3{0, 1.25f, 0.15f}, kSteel);
    fix.pizzaObject = pizza;
    fix.pizzaTrayTransformRef = at.landing;
}

void NoodleWok(const Worktop& at) {
    Supply(at, PoolObjectType::Noodle, Model(dishes::NoodleBox));
    AddPart(AddPart(at.top, "Burner", kLeft, Model(appliances::Burner)), "Wok", kUp * 0.25f, Model(appliances::Wok));
    Node& noodles = AddDish(at);
    AddPart(noodles, "Box", {}, Model(dishes::NoodleBox));

    Clip clip = Clip::Once(1);
    clip.Move("Wok", {0.0f, {0, 0.35f, 0}, 0.0f, {0, 0.35f, 0}, 0.0f, {0.6f, 0.6f, 0}, 0.0f})
        .Swing("Wok", {18, 0, 0}, 3);

    // The burger's fix makes the noodles too. Its hamburgerType decides what it delivers, and its
    // hamburger fields hold the noodle box and its landing place.
    auto& fix = AddFix<HamburgerPrepareTaskFix>(at.task);
    fix.hamburgerType = PoolObjectType::Noodle;
    fix.taskAnimator = Animate(at, fix.animName, GrowIn(clip, "Box", 0.6f, 0.85f));
    fix.enterExitParticles = {AddSteam(at.top, kLeft + kUp * 0.5f)};
    fix.hamburgerObject = noodles;
    fix.hamburgerTrayTransformRef = at.landing;
}

void RamenPot(const Worktop& at) {
    Supply(at, PoolObjectType::Ramen, Model(dishes::Ramen));
    AddPart(AddPart(at.top, "Burner", kLeft, Model(appliances::Burner)), "Pot", kUp * 0.2f,
            Model(appliances::StockPot));
    AddPart(at.top, "Ladle", kLeft + kUp * 0.72f, Model(appliances::Ladle));
    Node& ramen = AddDish(at);
    AddPart(ramen, "Bowl", {}, Model(dishes::Ramen));

    Clip clip = Clip::Once(1);
    // The ladle stirs to both sides, then swings over to x = 1.3, which is the distance from the
    // pot to the bowl, and returns.
    clip.Move("Ladle", {0.0f, {0.2f, 0, 0}, {-0.2f, 0, 0}, {0.6f, 0.4f, 0}, {1.3f, 0.1f, 0}, {0.6f, 0.4f, 0}, 0.0f});

    // This is the fish fryer's fix, turned to ramen by its product and shop type. Both must be set
    // here, as the fields for the fish only say which nodes to use.
    auto& fix = AddFix<FishFryTaskFix>(at.task);
    fix.poolObjectType = PoolObjectType::Ramen;
    fix.shopType = OwnershipType::Pizza2;
    fix.fryAnimators = {Animate(at, "FishPrepare", GrowIn(clip, "Bowl", 0.4f, 0.7f))};
    fix.fryParticleSystems = {AddSteam(at.top, kLeft + kUp * 0.7f)};
    fix.fish = ramen;
    fix.fishTrayPoint = at.landing;
    ShowWhenReady(fix, ramen);
}

// ---- Fryers

void FriesFryer(const Worktop& at) {
    Supply(at, PoolObjectType::Fries, Model(dishes::Fries));
    // AddOilWell answers with the basket, so the chips go down and tip over with it.
    AddModel(AddOilWell(at, kLeft), "Chips", kUp * 0.05f, Model(dishes::LooseChips, 0)).Tint(kYellow);
    Node& fries = AddDish(at);
    AddPart(AddPart(fries, "Carton", {}, Model(dishes::FriesCarton)), "Portion", {}, Model(dishes::FriesInCarton));

    Clip clip = Clip::Once(1);
    // The basket is outside the enlarged dish, so kDip is used undivided. It fries from 0.15 to
    // 0.5, then lifts towards the carton and is tipped furthest at 0.78, in the middle of the
    // portion's growth from 0.7 to 0.85.
    clip.Move("Basket", {0.0f, At(0.15f, kDip), At(0.5f, kDip), At(0.75f, {0.8f, 0.4f, 0}), 0.0f})
        .Turn("Basket", {0.0f, At(0.6f, 0.0f), At(0.78f, {0, 0, -55}), 0.0f});

    auto& fix = AddFix<FriesPrepareTaskFix>(at.task);
    fix.taskAnimator = Animate(at, "FriesPrepare", GrowIn(clip, "Portion", 0.7f, 0.85f));
    fix.friesParticle = AddOilSplashes(at, kLeft);
    fix.friesObject = fries;
    fix.friesTrayTransformRef = at.landing;
}

// No dish is built here: the food travels from the two baskets to the bucket at the landing place.
// Drumsticks fry on the left, chips on the right.
void ChickenFryer(const Worktop& at) {
    at.site.Supply(PoolObjectType::ChickenBucket, BucketPrefab);
    auto& fix = AddFryerFix<ChickenFryTaskFix>(at);
    FillBasket(fix.chicken, at, kLeft, Model(dishes::RawDrumsticks));
    // The basket's own slot picks the mesh of the chips, so it is read from the fix and not
    // written out here.
    FillBasket(fix.friedPotato, at, -kLeft, Model(dishes::LooseChips, fix.friedPotato.slot));
    // One emitter in the middle serves both wells, whose centres are 1.3 apart, hence the width of
    // 2.
    fix.fryParticles = AddOilSplashes(at, {}, 2);
    fix.bucket = at.landing;
    // Chicken and chips share one target, 0.25 above the foot of the bucket.
    fix.chickenRef = fix.friedPotatoRef = at.landing.AddChild("Brim", kUp * 0.25f);
}

void FishFryer(const Worktop& at) {
    Supply(at, PoolObjectType::Fish, Model(dishes::Fish));
    AddOilWell(at, kLeft);
    AddPart(at.top, "Board", kPlate, Model(appliances::ChoppingBoard));
    Node& fish = AddDish(at, kPlate + kUp * 0.06f);
    AddPart(fish, "Fish", {}, Model(dishes::Fish));

    // The basket's place as seen from the dish: x is (-0.65 - 0.65) / 1.8 = -0.72. The dish itself
    // stands 0.06 above kPlate, which is left out of the sum, so the fish lies 0.06 above the
    // basket's origin. The dip shrinks likewise, from -0.4 to -0.22.
    const Vec3 inBasket = (kLeft + kUp * kBasketUp - kPlate) / kShowScale;
    const Vec3 inOil = inBasket + kDip / kShowScale;
    Clip clip = Clip::Once(1);
    // Fish and basket are not parent and child, and stay together only because their keys share
    // the times 0.2, 0.5 and 0.65. After that the basket rests and the fish flies on to the board.
    clip.Move("Basket", {0.0f, At(0.2f, kDip), At(0.5f, kDip), At(0.65f, 0.0f), 0.0f})
        .Move("Fish", {inBasket, At(0.2f, inOil), At(0.5f, inOil), At(0.65f, inBasket), {-0.3f, 0.6f, 0}, 0.0f});

    auto& fix = AddFix<FishFryTaskFix>(at.task);
    fix.fryAnimators = {Animate(at, "FishPrepare", clip)};
    fix.fryParticleSystems = {AddOilSplashes(at, kLeft)};
    fix.fish = fish;
    fix.fishTrayPoint = at.landing;
    ShowWhenReady(fix, fish);
}

void ChipsFryer(const Worktop& at) {
    Supply(at, PoolObjectType::Fries, Model(dishes::Fries));
    auto& fix = AddFryerFix<FishChipsTaskFix>(at);
    for (const Vec3& place : {kLeft, -kLeft}) {
        // The entry is created first and filled through references, as its slot is needed for the
        // mesh. Those references are not kept beyond their turn of the loop.
        auto& [basket, bubbles] = fix.friedPotatoes.emplace_back();
        FillBasket(basket, at, place, Model(dishes::LooseChips, basket.slot));
        bubbles = AddOilSplashes(at, place);
    }
    fix.friedPotatoTrayPoint = at.landing;
}

// ---- Cold dishes and drinks

void SodaFountain(const Worktop& at) {
    constexpr Vec3 kUnderTheTap{0, 0.05f, -0.25f};
    Supply(at, PoolObjectType::Coke, Model(dishes::SodaCup));
    AddPart(at.top, "Fountain", {}, Model(appliances::SodaFountain, at.color));
    AddPart(at.top, "Stream", WithY(kUnderTheTap, 0.78f), Model(appliances::Stream, kDarkWood));
    // This replaces the usual show scale with 1.4, and the cup's children are measured in that.
    Node& cup = AddDish(at, kUnderTheTap).SetLocalScale(1.4f);
    AddPart(cup, "Cup", {}, Model(dishes::SodaCup));

    Clip clip = Clip::Once(1);
    // The stream ends at 0.8, at the moment the cup reaches its full height.
    clip.Scale("Stream", {0.0f, At(0.2f, 1.0f), At(0.7f, 1.0f), At(0.8f, 0.0f), 0.0f})
        .Scale("Cup", {{1, 0.4f, 1}, At(0.8f, 1.0f), 1.0f})
        .Pulse("Fountain", {0.03f, -0.04f, 0}, 4);

    auto& fix = AddFix<DrinkFillTaskFix>(at.task);
    fix.taskAnimator = Animate(at, fix.animName, clip);
    fix.bubbleParticles = {AddSplashes(at.top, WithY(kUnderTheTap, 0.4f), kWood, 0.2f)};
    fix.drinkObject = cup;
    fix.cokeTrayTransformRef = at.landing;
}

void ColeslawBoard(const Worktop& at) {
    Supply(at, PoolObjectType::Coleslaw, Model(dishes::Coleslaw, kSnow));
    // The two products differ only in colour here. The dish in the making is the pale one,
    // whichever is served.
    Supply(at, PoolObjectType::ColeslawOriginal, Model(dishes::Coleslaw, kDarkWood));
    Node& board = AddPart(at.top, "Board", kLeft, Model(appliances::ChoppingBoard));
    AddPart(board, "Cabbages", {}, Model(appliances::Cabbages));
    AddPart(board, "Cleaver", {0.85f, 0.3f, -0.1f}, Model(appliances::Cleaver));
    Node& coleslaw = AddDish(at);
    AddPart(coleslaw, "Bowl", {}, Model(dishes::Coleslaw, kSnow));

    Clip clip = Clip::Once(1);
    // The cleaver rises three times and is at rest from 0.7, shortly after the bowl has filled at
    // 0.65.
    clip.Turn("Cleaver", {0.0f, {0, 0, -60}, 0.0f, {0, 0, -60}, 0.0f, {0, 0, -60}, At(0.7f, 0.0f), 0.0f})
        .Pulse("Cabbages", {0.08f, -0.12f, 0.08f}, 4);

    auto& fix = AddFix<ChickenColeslawTaskFix>(at.task);
    fix.taskAnimator = Animate(at, fix.animName, GrowIn(clip, "Bowl", 0.05f, 0.65f));
    fix.coleslawObject = coleslaw;
    fix.coleslawTrayRef = at.landing;
}

void SushiBoard(const Worktop& at) {
    Supply(at, PoolObjectType::Sushi, Model(dishes::Sushi));
    Node& board = AddPart(at.top, "Board", kLeft, Model(appliances::ChoppingBoard));
    AddPart(board, "Cleaver", {0.75f, 0.3f, 0}, Model(appliances::Cleaver));
    Node& sushi = AddDish(at);
    AddPart(sushi, "Platter", {}, Model(dishes::Sushi));

    Clip clip = Clip::Once(1);
    clip.Move("Roll", {{0, 0, -0.3f}, At(0.35f, 0.0f), 0.0f})
        .Turn("Cleaver", {0.0f, At(0.3f, {0, 0, -60}), 0.0f, {0, 0, -60}, At(0.7f, 0.0f), 0.0f});

    auto& fix = AddFix<SushiTaskFix>(at.task);
    fix.rollMesh = AddModel(board, "Roll", kUp * 0.06f, Model(appliances::SushiRoll));
    // The fix knows each bottle twice: by its own field, and by its place in the lists that
    // AddSauceBottle fills. Green is added first and orange second, so swapping these lines would
    // swap their places in the lists.
    fix.greenSauce = AddSauceBottle(fix, at, {0.45f, 0, 0.45f}, kLime);
    fix.orangeSauce = AddSauceBottle(fix, at, {0.85f, 0, 0.45f}, kOrange);
    fix.fryAnimators = {Animate(at, "FishPrepare", GrowIn(clip, "Platter", 0.1f, 0.6f))};
    fix.sushi = sushi;
    fix.sushiTrayPoint = at.landing;
    ShowWhenReady(fix, sushi);
}

void MochiMortar(const Worktop& at) {
    Supply(at, PoolObjectType::Mochi, Model(dishes::Mochi));
    AddPart(at.top, "Mortar", kLeft, Model(appliances::Mortar));
    AddPart(at.top, "Mallet", kLeft + Vec3{0.8f, 0.7f, 0}, Model(appliances::Mallet));
    Node& mochi = AddDish(at);

    Clip clip = Clip::Once(1);
    // The mallet falls for the last time at 0.7, and the mochi is fully grown just before, at
    // 0.65.
    clip.Turn("Mallet", {0.0f, {0, 0, -65}, 0.0f, {0, 0, -65}, 0.0f, {0, 0, -65}, At(0.7f, 0.0f), 0.0f})
        .Pulse("Mortar", {0.06f, -0.08f, 0.06f}, 4);

    auto& fix = AddFix<MochiTaskFix>(at.task);
    // The fix gets both the renderer on the Plate and the dish around it. The clip scales the
    // Plate, so the dish keeps the scale and place it was given.
    fix.mochiRenderer = AddModel(mochi, "Plate", {}, Model(dishes::Mochi));
    fix.fryAnimators = {Animate(at, "FishPrepare", GrowIn(clip, "Plate", 0.1f, 0.65f))};
    fix.particles = {AddSplashes(at.top, kLeft + kUp * 0.5f, kPink.Lighter(0.5f))};
    fix.mochi = mochi;
    fix.mochiTray = at.landing;
    ShowWhenReady(fix, mochi);
}

// ---- Showcases

namespace {

// The stand comes with an empty renderer.
void Dress(Node& stand, MeshPtr mesh) { stand.Get<MeshRenderer>()->mesh = std::move(mesh); }

}  // namespace

void Larder(Node& stand, Color color) { Dress(stand, Model(appliances::Larder, color)); }

// The plates ride one place along and are put back, so that the belt seems to run on.
void SushiConveyor(Node& stand, Color color) {
    Dress(stand, Model(showcases::SushiConveyor, color));
    Node& plates = stand.AddChild("Plates", showcases::kFirstPlate);
    const MeshPtr plate = Model(showcases::ConveyorPlate);
    // Plates stand exactly one step apart and share one mesh. After a move of one step the row
    // covers its old places, so the jump back in the last hundredth of the loop does not show.
    for (int i = 0; i < showcases::kPlates; ++i)
        AddPart(plates, "Plate", {showcases::kPlateStep * float(i), 0, 0}, plate);
    // Linear keeps the belt at an even speed; easing would make it slow down at every plate.
    const Clip run =
        Clip::Loop(1.6f).Move("Plates", {0.0f, At(0.99f, {showcases::kPlateStep, 0, 0}), At(1, 0.0f)}, Ease::Linear);
    stand.Add<Animator>(SingleStateGraph("Run", run));
}

void MochiCabinet(Node& stand, Color color) {
    Dress(stand, Model(showcases::MochiCabinet, color));
    AddPart(stand, "Skewer", showcases::kSkewerAt, Model(showcases::GiantSkewer));
    stand.Add<Animator>(
        SingleStateGraph("Sway", Clip::Loop(3).Swing("Skewer", {0, 0, 8}).Bob("Skewer", kUp * 0.04f, 2)));
}

// The woks toss by turns over flames that flicker.
void NoodleRange(Node& stand, Color color) {
    Dress(stand, Model(showcases::NoodleRange, color));
    Clip clip = Clip::Loop(1.2f);
    // Names differ by side because the clip finds its joints by them. The side also sets the
    // phase, 0 for the left and 0.5 for the right, which puts the woks half a turn apart. It is
    // counted up only after the phase is read.
    for (int side = 0; const Vec3& at : showcases::kWoks) {
        const std::string wok = side == 0 ? "LeftWok" : "RightWok";
        const std::string fire = side == 0 ? "LeftFlames" : "RightFlames";
        AddPart(stand, fire, WithY(at, 0.96f), Model(showcases::Flames));
        AddPart(stand, wok, at, Model(showcases::NoodleWok));
        const float phase = 0.5f * float(side++);
        clip.Bob(wok, {0, 0.12f, 0}, 2, phase)
            .Swing(wok, {12, 0, 0}, 2, phase)
            .Pulse(fire, {0.15f, 0.35f, 0.15f}, 3, phase);
    }
    stand.Add<Animator>(SingleStateGraph("Toss", clip));
    AddSteam(stand, {0, 1.5f, -0.12f});
}

// ---- The drink shops

void EspressoMachine(const Worktop& at) {
    auto& fix = AddBrewer<CoffeeDrinkFillTaskFix>(
        at, {PoolObjectType::CoffeeCup, drinks::EspressoMachine, drinks::BeanHopper, drinks::CoffeeCup, kDarkWood});
    // AddBrewer assigns the whole list, so the steam can only be added afterwards.
    fix.bubbleParticles.push_back(AddSteam(at.top, {0.66f, 0.4f, -0.35f}));
}

void TeaUrns(const Worktop& at) {
    // The dish is still inactive at this point, so the search for the cup's renderer has to
    // include inactive nodes. Only this cup changes its mesh; the product in the pool keeps the
    // BobaCup.
    auto& fix = AddBrewer<BobaDrinkTaskFix>(
        at, {PoolObjectType::BobaCup, drinks::TeaUrns, drinks::Shaker, drinks::BobaCup, kPurple.Lighter(0.5f)});
    // The cup under the spout begins without its pearls.
    fix.drinkObject->GetInChildren<MeshRenderer>(Search::IncludeInactive)->mesh = Model(drinks::MilkTea);
    // The pearls come after that search, so that the cup's renderer is the only one it can find.
    fix.bobaSkinnedMeshRenderer = AddModel(*fix.drinkObject, "Pearls", {}, Model(drinks::Pearls));
}

// It shares its fix class with the espresso machine, and the product type in the Brew tells the
// two apart.
void Juicer(const Worktop& at) {
    AddBrewer<CoffeeDrinkFillTaskFix>(
        at, {PoolObjectType::HealthyCup, drinks::Juicer, drinks::FruitBowl, drinks::JuiceCup, kOrange});
}

// Nothing is prepared here, so there is no dish and no clip: a donut goes from the Pick point to
// the landing place. The cover is a part of its own because the fix needs its renderer apart from
// the case's.
void DonutCase(const Worktop& at) {
    at.site.Supply(PoolObjectType::Donut, DonutPrefab);
    AddPart(at.top, "Case", {}, Model(drinks::DonutCase, at.color.Lighter(0.2f)));

    auto& fix = AddFix<DonutTaskFix>(at.task);
    fix.glassRenderer = AddModel(at.top, "Cover", {}, Model(drinks::DonutCover, TrimAt(at.level)));
    fix.donutPoint = at.top.AddChild("Pick", kUp * 0.3f);
    fix.donutTrayPoint = at.landing;
}

}  // namespace mall::prefabs::kitchen
