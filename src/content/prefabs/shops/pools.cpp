// A towel stall on the left. On the right the water, a row of loungers in front of it, and their line.
#include "content/models/stalls/waterside.h"
#include "content/prefabs/shops/counters.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "shops/pools/pool_area.h"
#include "ui/effects/flourishes.h"

namespace mall::prefabs {
namespace {

using namespace models;
using Type = OwnershipType;

constexpr Vec2 kDeckSize{8.4f, Stall::kSize.y};
// Stall and deck lie edge to edge, with the pair centred on the shop. Were the stall 4 wide, both
// would span 12.4, from -6.2 to 6.2, which puts the stall's middle at -4.2 and the deck's at 2.
constexpr Vec3 kStallAt{-kDeckSize.x / 2, 0, 0}, kDeckAt{Stall::kSize.x / 2, 0, 0};

constexpr Color kSand = Color::Hex(0xF2BE4E);

// On the deck.
constexpr Vec2 kWaterSize{7.6f, 2.4f};
constexpr Vec3 kWaterAt{0, 0, 3.5f}, kAttendantAt{2.8f, 0, -3.4f}, kAttendantPad{2.5f, 0, -3.6f};
// As many as the stall's line has places, for that is how many it will let in.
constexpr float kLoungersAt[] = {-3, -1, 1, 3};
constexpr float kLoungerRow = 0.8f;
// In front of a lounger.
constexpr Vec3 kFoot{0, 0, 2.05f};

// What differs from one pool to the next. The first three fields share a type, so values swapped
// in an initialiser would still compile. PoolWithTowels takes a plan by reference as a template
// argument, so each plan has to be a constant with static storage.
struct PoolPlan {
    Type towelType;
    Type poolType;
    Type attendantType;
    void (*lounger)(MeshBuilder&, Color);
    Color color;

    // The helper's type and the towel are the same for every pool. Only the stall's type and the
    // colour come from the plan.
    Stall Towels() const {
        return {towelType, Type::TowelHelper, PoolObjectType::Towel, Prop::Towel, GiantTowels, color};
    }
};

constexpr PoolPlan kSunbeds{Type::TowelArea, Type::SunbedArea, Type::SunbedHelper, SunbedFrame, paint::kOrange};
constexpr PoolPlan kHammocks{Type::Towel2Area, Type::HammockArea, Type::HammockHelper, Hammock, paint::kRed};
constexpr PoolPlan kLoungers{Type::Towel3Area, Type::LoungeArea, Type::LoungeHelper, Lounger, paint::kPurple};

// What the last guest left behind lies there until the lounger is cleaned.
void AddCleaning(PoolChair& chair) {
    // The worker stands at the foot end, and toWork leads from there back to the lounger: 2.05
    // along z and 0.7 up.
    Task& cleaning = AddTaskSpot(chair.node(), "Cleaning",
                                 {.at = kFoot, .icon = Picture::Emoji("🧽"), .toWork = {0, 0.7f, -kFoot.z}});
    chair.taskRef = cleaning;

    Node& mess = AddModel(chair.node(), "Mess", kUp * kLoungerSize.y, Model(Leftovers)).node();
    // A new lounger starts out clean. The mess first shows when the task reports that it is ready.
    mess.SetActive(false);
    cleaning.OnTaskReady.Add(mess, [&mess] { mess.SetActive(true); });
    cleaning.OnTaskComplete.Add(mess, [&mess] { mess.SetActive(false); });
}

// It wobbles and glitters under a sunbather.
void AddMattress(SunbedChair& sunbed, Color color) {
    auto& wobble =
        AddModel(sunbed.node(), "Mattress", {}, Model(AirMattress, color)).node().Add<BreathScaleMultiplied>();
    wobble.scale = 1.06f;
    // Off at first. The sunbed gets it as deformerToPlay and is the one to switch it on.
    wobble.SetEnabled(false);
    sunbed.deformerToPlay = wobble;
    sunbed.particleToPlay = sunbed.node()
                                .AddChild("Glitter", kUp)
                                .Add<ParticleSystem>(ParticleEffect{
                                    .sprite = sprites::Sparkle,
                                    .colors = {paint::kYellow, paint::kLampLight},
                                    .rateOverTime = 6,
                                    .duration = 3,
                                    .area = {1, 0.2f, 1.6f},
                                    .speed = {0.4f, 0.8f},
                                    .size = {0.3f, 0.5f},
                                });
}

template <class TArea, class TStation, class TChair>
PoolArea& AddPool(Node& deck, const PoolPlan& plan) {
    auto& area = AddArea<TArea>(deck, plan.poolType);
    // Guests are not to choose the pool by themselves. It is reached through the towel stall,
    // which gets this area in its _poolAreas.
    area.CanCustomersPickThisArea = false;
    auto& line = AddWaitingLine(deck, {.head = {0, 0, -3.2f}, .step = {-1.1f, 0, 0}});
    Node& station = AddStation<TStation>(deck, "Loungers", line, {}).node();
    for (const float x : kLoungersAt) {
        // The half turn makes the lounger's own z point to the front of the deck. Its foot is thus
        // at 0.8 - 2.05 = -1.25, on the side away from the water, whose near edge is at 3.5 - 1.2
        // = 2.3.
        auto& chair = AddSeat<TChair>(
            station, "Lounger",
            {.at = {x, 0, kLoungerRow}, .yaw = 180, .sitAt = {0, kLoungerSize.y, 0.2f}, .approachFrom = kFoot});
        AddFurniture(chair.node(), "Frame", {}, Model(plan.lounger, plan.color), kLoungerSize + kUp);
        AddCleaning(chair);
        // This has to be decided at compile time: AddMattress accepts only a SunbedChair, so the
        // call would not compile for the other chairs.
        if constexpr (std::same_as<TChair, SunbedChair>) AddMattress(chair, plan.color);
    }
    // It has no mesh and only takes up the space. The water that is seen belongs to the looks in
    // AddTowelStall, which place it by the same kWaterAt and kWaterSize.
    AddFurniture(deck, "Water", kWaterAt, {}, {kWaterSize.x, 1.5f, kWaterSize.y});
    return area;
}

// The pool must be complete on entry, with its loungers and their cleaning tasks, because the
// attendant is given tasks from the pool's node here.
BuiltShop AddTowelStall(const ShopSite& site, const PoolPlan& plan, PoolArea& pool) {
    const Stall stall = plan.Towels();
    Node& node = site.shop.AddChild("Towels", kStallAt);
    auto& station = stall.AddTo<TowelArea, TowelStation>(node, site);
    station._poolAreas = {pool};
    AddShelfCounter<TowelTask>(station, Stall::kCounterAt, stall.Order());

    Node& helper = AddWarehouseHelper<TowelHelper>(node, station, stall.Staff()).node();
    auto& attendant = AddStaff(pool.node(), "Attendant", {.at = kAttendantAt, .uniform = paint::kTeal});
    AssignTasks(attendant, pool.node());

    // Looks are placed in the shop's space and not under the stall or the deck, so each part adds
    // kStallAt or kDeckAt itself. The lambda borrows the local `stall` and must not be kept after
    // this function returns.
    const auto dress = [&](Node& look, Grade grade) {
        stall.Dress(look.AddChild("Stall", kStallAt), grade);
        AddModel(look, "Deck", kDeckAt, Model(GradedFloor, kDeckSize - 0.2f, kSand, grade)).castsShadow = false;
        AddModel(look, "Water", kDeckAt + kWaterAt, Model(SwimmingPool, kWaterSize, plan.color, grade));
    };
    // The area handed back is the towel stall's, found on its node. The pads are in the shop's
    // space too, hence the offsets.
    return {
        .area = node.Get<Area>(),
        .upgrades = AddGradedLooks(site.shop, stall.type, kStallAt + Stall::kUpgradePad, dress),
        .staff = {{.name = "Attendant",
                   .type = plan.attendantType,
                   .pad = kDeckAt + kAttendantPad,
                   .shows = {attendant.node()}},
                  {.name = "Helper", .type = stall.staffType, .pad = kStallAt + Stall::kStaffPad, .shows = {helper}}}};
}

template <const PoolPlan& plan, class TArea, class TStation, class TChair>
constexpr ShopKind PoolWithTowels(std::string_view id) {
    // It captures nothing, since the plan is a template argument. AddPool is an argument of the
    // call and so has finished before AddTowelStall begins.
    const auto build = [](const ShopSite& site) {
        return AddTowelStall(site, plan, AddPool<TArea, TStation, TChair>(site.shop.AddChild("Pool", kDeckAt), plan));
    };
    return {.type = plan.towelType,
            .id = id,
            .size = {Stall::kSize.x + kDeckSize.x, kDeckSize.y},
            .pad = {0, 0, -3},
            .build = build};
}

}  // namespace

const ShopKind kSunbedPool = PoolWithTowels<kSunbeds, SunbedArea, SunbedStation, SunbedChair>("sunbeds");
const ShopKind kHammockPool = PoolWithTowels<kHammocks, HammockArea, HammockStation, HammockChair>("hammocks");
const ShopKind kLoungerPool = PoolWithTowels<kLoungers, LoungeArea, LoungeStation, LoungeChair>("loungers");

}  // namespace mall::prefabs
