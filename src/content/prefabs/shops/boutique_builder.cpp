/*
 * Builds a clothes shop in which customers queue at racks and then at one till. BuildBoutique
 * first gives the pool its goods, then has BoutiqueBuilder make the fixtures and the register
 * once, and after them a separate station with its own lines and tasks for each of three levels.
 * An upgrade swaps one station for the next, while the money pile, obstacles and register stay.
 * Within a level the looks must be furnished before the station is added, because the rack tasks
 * take over the displays collected from those looks. The assistant is given its tasks last, when
 * all levels exist.
 */
#include "content/prefabs/shops/boutique_builder.h"

#include <string>

#include "content/panels/kit/look.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/pad_looks.h"
#include "content/prefabs/people/staff.h"
#include "content/prefabs/shops/shop_decor.h"
#include "customers/spawners/periodic_spawner.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "shops/clothes/cloth_shops.h"
#include "shops/sequential/cloth_tasks.h"

namespace mall::prefabs {
namespace {

using models::Finish;

constexpr int kLevels = 3;
constexpr int kCustomersPerRack = 2;

// Nearest the till first. The staff's lane runs along the front of them and behind the desk.
constexpr std::array<Vec3, 3> kDisplays{{{0.9f, 0, 4.6f}, {-1.55f, 0, 4.6f}, {-4, 0, 4.6f}}};
// Added to a display's place. The staff stand at z 4.6 - 1.8 = 2.8, almost level with the till's
// task at 1.3 + 1.55 = 2.85, which makes one straight lane. The line's head is at 4.6 - 3.4 = 1.2.
constexpr Vec3 kDisplayToTask{0, 0, -1.8f};
constexpr Vec3 kDisplayToLine{0, 0, -3.4f};
constexpr Vec3 kLineStep{0, 0, -1.05f};

constexpr Vec3 kDesk{3.8f, 0, 1.3f};
constexpr Vec3 kDeskToTask{0, 0, 1.55f};
constexpr Vec3 kDeskToLine{0, 0, -1.15f};
constexpr Vec3 kShowpiece{3.8f, 0, 4.55f};
constexpr float kShowpieceScale = 2.2f;

// Between the lines, on a rug.
constexpr std::array<Vec3, 2> kStands{{{-0.33f, 0, -0.8f}, {-2.78f, 0, -0.8f}}};
constexpr Vec3 kRug{-1.55f, 0, 0.1f};
constexpr Vec2 kRugSize{6.8f, 3.5f};

constexpr Vec3 kMoneyPile{1.9f, 0, -2.9f};
constexpr Vec3 kDoor{2, 0, -5};
constexpr Vec3 kAssistant{2.35f, 0, 3.2f};
constexpr Vec3 kUpgradePad{-3.9f, 0, -3.7f};
constexpr Vec3 kStaffPad{-1, 0, -3.7f};

// Levels 1 and 2 work two racks, level 3 all three. Station capacity follows from this: 4, 4 and 6
// customers.
int RacksAt(int level) { return level < kLevels ? 2 : 3; }

// The model and colour are captured by copy, because the pool keeps the prefab after this call
// returns.
Prefab GoodsPrefab(models::Ware model, Color color) {
    return [=](Node& node) { node.Add<MeshRenderer>(Model(model, color)); };
}

// The clip moves the child called "Scanner", so AddRegister must use that name for its model. The
// track starts and ends at zero, so the scanner finishes where it began.
AnimatorGraphPtr RegisterGraph() {
    return CachedGraph("boutique/register", [](AnimatorGraph& graph) {
        const Vec3 overTheItem{-0.15f, 0.45f, -0.15f};
        graph.AddLayer().Add(
            "CursorAnim 2",
            Clip::Once(1)
                .Move("Scanner", {Vec3{}, At(0.35f, overTheItem), At(0.6f, overTheItem + Vec3{-0.4f, 0, 0}),
                                  At(0.8f, overTheItem), Vec3{}})
                .Turn("Scanner", {Vec3{}, At(0.35f, {0, 0, 60}), At(0.8f, {0, 0, 60}), Vec3{}}));
    });
}

AnimatorGraphPtr TurntableGraph() {
    return CachedGraph("boutique/turntable", [](AnimatorGraph& graph) {
        graph.AddLayer().Add("Sway", Clip::Loop(5).Swing("Ware", {0, 28, 0}).Bob("Ware", kUp * 0.05f, 2));
    });
}

class BoutiqueBuilder {
public:
    // Makes what all levels share. These parts belong to the shop and not to a level's node, so
    // they remain when an upgrade hides the old station.
    BoutiqueBuilder(Node& shop, const Boutique& boutique, AddStationTo addStation)
        : shop_(shop), boutique_(boutique), addStation_(addStation), money_(AddMoneyPile(shop, kMoneyPile)) {
        AddFixtures();
        AddRegister();
    }

    // The first level is open; each of the others is an upgrade.
    std::vector<ShopOffer> AddLevels() {
        const Boutique::Article& emblem = boutique_.articles.front();
        const DecorPlan decor{boutique_.type, kBoutiqueSize, boutique_.color, Model(emblem.model, emblem.color)};
        Node& plain = AddPlainDecor(shop_, decor);
        // Must come before AddLevel(1), which hands the displays gathered here to the rack tasks
        // and then empties the lists.
        Furnish(plain, 1, Finish::Plain);

        // What the next upgrade hides. Level 2 hides the plain decor and station 1, and leaves
        // station 2 here for level 3 to hide. The optional looks are not listed, since those of
        // lower levels hide by themselves.
        std::vector<Ref<Node>> replaced{plain, AddLevel(1)};
        std::vector<ShopOffer> upgrades;
        for (int level = 2; level <= kLevels; ++level) {
            const std::vector<ShopOption> options = AddDecorOptions(shop_, decor, level);
            for (int option = 0; const Finish finish : kOptionFinishes) {
                // Each finish adds its own displays to the same lists, so the level's tasks reach
                // the right ones whichever look is chosen. There must be an option for each
                // finish.
                Furnish(*options[option++].connectedObject, level, finish);
            }
            Node& station = AddLevel(level);
            upgrades.push_back({.pad = kUpgradePad,
                                .shows = {station},
                                .hides = std::exchange(replaced, {station}),
                                .options = options});
        }
        return upgrades;
    }

private:
    void AddFixtures() {
        for (const Vec3& stand : kStands) AddObstacle(shop_, stand, WithY(models::kWareStandSize, 1.2f));
        for (const Vec3& display : kDisplays) AddObstacle(shop_, display, models::kDisplaySize);
        AddObstacle(shop_, kDesk, models::kCashDeskSize);
        AddObstacle(shop_, kShowpiece, models::kPlinthSize);

        const Boutique::Article& article = boutique_.articles[1];
        // An upright ware is shown smaller, at 2.2 * 0.8 = 1.76. The scale goes on the child
        // "Ware", which the turntable's animation finds by that name.
        const float scale = article.display == models::Display::Upright ? kShowpieceScale * 0.8f : kShowpieceScale;
        Node& turntable = shop_.AddChild("Showpiece", kShowpiece + kUp * (models::kPlinthSize.y + 0.08f));
        AddModel(turntable, "Ware", {}, Model(article.model, article.color)).node().SetLocalScale(scale);
        turntable.Add<Animator>(TurntableGraph());
    }

    void AddRegister() {
        Node& top = shop_.AddChild("Register", kDesk + kUp * models::kCashDeskSize.y);
        bill_ = AddModel(top, "Screen", {0.9f, 0, 0}, Model(models::CashRegister));
        AddModel(top, "Scanner", {0.42f, 0, 0.2f}, Model(models::Scanner));
        counterPoint_ = top.AddChild("CounterPoint", Vec3{-0.2f, 0, 0});
        register_ = top.Add<Animator>(RegisterGraph());
        // Holds the animation still, so the scanner does not move by itself before the till's task
        // makes use of the animator.
        register_->speed = 0;
    }

    void Furnish(Node& look, int level, Finish finish) {
        const Color color = boutique_.color;
        AddModel(look, "Rug", kRug, Model(models::ShopRug, kRugSize, color, finish)).castsShadow = false;
        for (int rack = 0; const Vec3& stand : kStands) {
            const Boutique::Article& article = boutique_.articles[rack++];
            AddModel(look, "Stand", stand, Model(models::WareStand, article.model, article.color, color, finish));
        }
        AddModel(look, "Desk", kDesk, Model(models::CashDesk, color, finish));
        AddModel(look, "Plinth", kShowpiece, Model(models::Plinth, color, finish));
        for (int rack = 0; const Boutique::Article& article : boutique_.articles) {
            // A rack that the level does not work yet shows deliveries instead of goods: the third
            // one at levels 1 and 2. Its display is still collected, but AddLevel makes no task
            // for it.
            const MeshPtr mesh = rack < RacksAt(level) ? Model(models::WareDisplay, article.display, article.model,
                                                               article.color, color, finish)
                                                       : Model(models::Deliveries, color);
            displays_[rack].push_back(AddModel(look, "Display", kDisplays[rack], mesh));
            ++rack;
        }
    }

    // After the level's looks, whose displays its tasks move.
    Node& AddLevel(int level) {
        TwoStageStation& station = addStation_(shop_.AddChild("Level " + std::to_string(level)));
        station.moneyStorage = money_;
        station.stationCapacity = RacksAt(level) * kCustomersPerRack;
        // The assistant takes tasks in the order they are made. Nobody gets past the till, so with that last a full
        // shop stops letting people in and every rack has its turn; with it first, the last rack could wait for ever.
        for (int rack = 0; rack < RacksAt(level); ++rack) AddRack(station, rack);
        AddTill(station);
        // The racks have their displays by now. Without this, the next level's tasks would also
        // get the displays of this level's hidden looks.
        displays_ = {};
        return station.node();
    }

    // Makes a line and its task and links them both ways: the line knows the task and its fix, and
    // the fix knows the line. The rack or till sets the remaining fields on the fix that is
    // returned.
    template <class Line, class Fix>
    static Fix& AddServedLine(TwoStageStation& station, const std::string& name, const TaskPlan& work,
                              const LinePlan& queue) {
        Line& line = AddWaitingLine<Line>(station.node(), queue, name + " line");
        line.targetLookAtCustomer = line.node();
        line.taskRef = AddTask(station, name, work);
        Fix& fix = AddFix<Fix>(*line.taskRef);
        fix.myLine = line;
        line.myTask = fix;
        return fix;
    }

    void AddTill(TwoStageStation& station) {
        auto& till = AddServedLine<SequentialCashWaitingLine, ClothCashTask>(
            station, "Till", {.at = kDesk + kDeskToTask, .icon = panels::icons::kMoney},
            {.head = kDesk + kDeskToLine, .step = kLineStep, .places = station.stationCapacity});
        till.areaRenderer = bill_;
        till.taskAnimator = register_;
        till.packageTransformRef = counterPoint_;
        till.bagPoolName = boutique_.bag;
        till.bagLayer = shop_.layer;
        station.waitingLine = till.myLine;
    }

    void AddRack(TwoStageStation& station, int rack) {
        const Vec3 display = kDisplays[rack];
        // A wave does not look again after waiting for its turn, so one more may come than the limit.
        const LinePlan queue{.head = display + kDisplayToLine,
                             .step = kLineStep,
                             .places = kCustomersPerRack + 1,
                             .limit = kCustomersPerRack};
        auto& pick = AddServedLine<AssetWaitingLine, ClothAssetTask>(
            station, "Rack " + std::to_string(rack + 1),
            {.at = display + kDisplayToTask, .icon = IconOf(boutique_.type), .toWork = kUp - kDisplayToTask}, queue);
        pick.areaRenderers = displays_[rack];
        pick.itemPoolName = boutique_.articles[rack].type;
        pick.itemSpawnTransformRef = station.node().AddChild("Item", display + kUp);
        station.AssetWaitingLines.push_back(pick.myLine.As<AssetWaitingLine>());
    }

    Node& shop_;
    // Kept by reference, so the boutique must outlive the builder. BuildBoutique uses the builder
    // within a single statement.
    const Boutique& boutique_;
    AddStationTo addStation_;
    Storage& money_;
    Ref<MeshRenderer> bill_;
    Ref<Animator> register_;
    Ref<Node> counterPoint_;
    // Of each rack, in all the looks of the level being built.
    std::array<std::vector<Ref<MeshRenderer>>, kDisplays.size()> displays_;
};

}  // namespace

BuiltShop BuildBoutique(const ShopSite& site, const Boutique& boutique, Area& area, AddStationTo addStation) {
    for (const Boutique::Article& article : boutique.articles) {
        // Does nothing for a type that already has a template, so the first shop to supply an
        // article decides how it looks.
        site.Supply(article.type, GoodsPrefab(article.model, article.color));
    }
    site.Supply(boutique.bag, GoodsPrefab(models::wares::ShoppingBag, boutique.color));

    area.ownershipType = boutique.type;
    // An area of another type gets neither the walkway nor an exit from here.
    if (const auto clothes = Ref(area).As<ClothArea>())
        clothes->exitPos = AddWalkway(site.shop, "Door", {kDoor}).front();
    site.shop.Add<PeriodicSpawner>().periodicSpawnData = {.SpawnData3List = {{1, 1, 1}, {2, 1, 2}, {1, 2, 1}},
                                                          .SpawnData2List = {{1, 1}, {2, 1}, {1, 2}}};

    std::vector<ShopOffer> upgrades = BoutiqueBuilder(site.shop, boutique, addStation).AddLevels();
    auto& assistant = AddStaff<ClothTaskHelper>(
        site.shop, "Assistant",
        {.at = kAssistant, .uniform = boutique.color, .variant = static_cast<int>(boutique.type)});
    // Has to follow AddLevels, as it is given just the shop, and the tasks of all three levels
    // must be there to be found.
    AssignTasks(assistant, site.shop);

    const ShopOffer hire{.name = "Helper",
                         .type = boutique.staff,
                         .pad = kStaffPad,
                         .shows = {assistant.node()},
                         .label = "pad_hire_staff"};
    return {.area = area, .upgrades = std::move(upgrades), .staff = {hire}};
}

// ---- Shared with the fitting rooms

void AddObstacle(Node& shop, Vec3 at, Vec3 size) {
    // `at` is on the floor, so the box is raised by half its height: a stand 1.2 high has its
    // middle at 0.6 and reaches from 0 to 1.2.
    shop.AddChild("Obstacle", at).Add<BoxCollider>(size, kUp * (size.y / 2));
}

}  // namespace mall::prefabs
