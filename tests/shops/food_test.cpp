/*
 * Runs single food shops through serving, upgrades and the motions of their machines, and compares
 * trays, chairs and queues with what is expected. The FoodShop fixture opens one shop and asks its
 * area for the current station whenever a test needs it. Serving tests push an order forward with
 * Finish, task by task in list order, and then let time run so that food, receipt and customer can
 * move. Machine tests skip the customer and call the task callbacks directly with chosen progress
 * values, where the order of the calls matters because the machines remember earlier ones.
 */
#include "content/prefabs/shops/food_shops.h"
#include "customers/customer_eat.h"
#include "economy/map_registry.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/random.h"
#include "shops/food/cash_register_task_fix.h"
#include "shops/food/drink_fill_task_fix.h"
#include "shops/food/food_area.h"
#include "shops/food/fryer_task_fixes.h"
#include "shops/food/preparation_task_fixes.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "world/food/chair.h"
#include "world/storage/storage.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

using namespace prefabs;
using testing::UnorderedElementsAreArray;

// Items that are switched off are left out, so a hidden piece does not count as served. The names
// keep the order of the children, which matters to a caller that compares them in order.
std::vector<std::string> Contents(const Node& tray) {
    std::vector<std::string> names;
    for (const Ref<Node> item : tray.Children()) {
        if (item->IsActiveSelf()) names.push_back(item->name);
    }
    return names;
}

class FoodShop : public MallTest {
public:
    // Has to come first in a test: the area is empty until then, and station() goes through it.
    void Open(const ShopKind& kind) {
        OpenShop(kind);
        area = shops.front()->Get<FoodArea>();
    }

    // Looked up at every call and not stored, so that after an upgrade the answer follows the
    // area. A reference kept from before may belong to another station.
    FoodStation& station() const { return *area->GetCurrentStation().As<FoodStation>(); }

    // The first of its kind in the shop, on whatever level.
    template <class Fix>
    Fix& Find() const {
        return *shops.front()->GetInChildren<Fix>(Search::IncludeInactive);
    }

    // As soon as it is open, and in no time.
    void Finish(int taskIndex) {
        // A failed assertion leaves only this helper and not the test that called it. After a
        // timeout the task is therefore not completed, and the test goes on to its own checks.
        const Ref<TaskFill> fill = station().taskList.at(taskIndex)->taskFill;
        ASSERT_TRUE(RunUntil([=] { return fill->isActive; }, 60));
        fill->CompleteFillTask();
    }

    Ref<FoodArea> area;
};

TEST_F(FoodShop, TheCustomerPaysAsTheReceiptLandsAndBeforeAnyFoodIsMade) {
    Open(kBurgerShop);
    Finish(0);
    // The two waits bracket the receipt's flight: nothing is paid 0.4 seconds after the order, and
    // the payment is there at 0.6.
    Run(0.4);
    EXPECT_EQ(Served(OwnershipType::Hamburger), 0);

    Run(0.2);
    EXPECT_EQ(Served(OwnershipType::Hamburger), 1);
    // The customer has left the line but is still the station's current one, as the meal is yet to
    // come.
    EXPECT_FALSE(station().waitingLine->HasCustomer(station().currentCustomer));
    EXPECT_THAT(Contents(*station().tray), testing::ElementsAre("Board", "Receipt"));
}

TEST_F(FoodShop, AdmitsOneMoreThanItHasFreeChairs) {
    Open(kPizzaShop);
    ASSERT_TRUE(
        RunUntil([&] { return !area->CustomerPickCondition() || area->GetWaitingLine()->GetLineCount() == 3; }, 90));
    const auto chairs = shops.front()->GetAllInChildren<Chair>();
    // No time runs between these checks, so the line stays as it is and only the number of free
    // chairs changes. The second chair is the one that tips the answer, which pins the limit down
    // from both sides.
    chairs[0]->SetChairFull();
    EXPECT_TRUE(area->CustomerPickCondition());
    chairs[1]->SetChairFull();
    EXPECT_FALSE(area->CustomerPickCondition());
}

TEST_F(FoodShop, UpgradesAtAnyMomentLeaveNothingBehind) {
    Open(kChickenShop);
    Buy("chickenHelper1_1");
    Buy("chickenCleaner1_1");
    for (int round = 0; round < 15; ++round) {
        // A random moment within 14 seconds, over 15 rounds, lets the interruption fall on
        // different stages of an order.
        Run(Random::Range(0.0f, 14.0f));
        area->BeforeOptionChosen(true);
        // Checked without running a frame first, so the clearing must be done by the time
        // BeforeOptionChosen returns.
        EXPECT_FALSE(station().tray || station().currentCustomer || area->noSeatObject->IsActiveSelf());
        EXPECT_EQ(area->GetWaitingLine()->GetLineCount(), 0);
        // Gives anything still on its way from the old order time to arrive before the shop
        // reopens, where it would spoil the next tray.
        Run(2);
        area->OnOwnershipOptionChosen(1, 1);
        ASSERT_TRUE(RunUntil([&] { return station().IsTrayReady(); }, 90)) << "round " << round;
        // Three dishes, the board and the receipt make 5. A leftover from the interrupted order
        // would raise the number.
        EXPECT_EQ(station().tray->ChildCount(), 5);
    }
}

TEST_F(FoodShop, AnUpgradeShowsOneLookAtATime) {
    Open(kBurgerShop);
    for (const char* id : {"hamburgerHelper1_1", "hamburgerCleaner1_1", "hamburgerTable1_1", "hamburger1_2"}) Buy(id);
    StandAt({shops.front()->Position().x, shops.front()->Position().z - 1.5f});
    for (const auto upgrade : Scene::FindAll<OwnershipWithOptions>(Search::IncludeInactive)) {
        if (upgrade->level != 2) continue;
        for (int option = 0; option < upgrade->OptionCount(); ++option) {
            upgrade->PreviewOption(option);
            Run(2);
            // A look is recognised by its structure: a direct child of the shop that is switched
            // on and has an emblem on its wall. Two of them at once would mean that the previous
            // look was not hidden.
            const auto isDecor = [](Ref<Node> child) { return child->IsActiveSelf() && child->Find("Wall/Emblem"); };
            EXPECT_EQ(std::ranges::count_if(shops.front()->Children(), isDecor), 1);
            Shot(fmt::format("food_look_{}", option));
        }
    }
}

// ---- Meals

struct Meal {
    const ShopKind* kind;
    // Without the board and the receipt, which the test adds for every kind.
    std::vector<std::string> dishes;
};

void PrintTo(const Meal& meal, std::ostream* out) { *out << meal.kind->id; }

class EveryMeal : public FoodShop, public testing::WithParamInterface<Meal> {};

// Twice, since a machine must be fit to start again.
TEST_P(EveryMeal, IsHandedOverWholeEvenIfAllIsCookedAtOnce) {
    Open(*GetParam().kind);
    std::vector<std::string> expected = GetParam().dishes;
    expected.insert(expected.end(), {"Board", "Receipt"});

    for (int serving = 0; serving < 2; ++serving) {
        // Each task is completed as soon as it opens, without waiting for the food of the one
        // before, so several dishes are on their way to the tray together.
        for (int task = 0; task < std::ssize(station().taskList); ++task) Finish(task);
        // Taken now, because the station may turn to its next customer while this one walks off
        // with the tray.
        const Ref<CustomerEat> diner = station().currentCustomer->node().Get<CustomerEat>();
        ASSERT_TRUE(RunUntil([=] { return bool(diner->currentTray); }));
        Run(1);
        EXPECT_THAT(Contents(*diner->currentTray), UnorderedElementsAreArray(expected));
        // Local positions are measured from the tray, so it does not matter where the customer has
        // carried it.
        for (const Ref<Node> item : diner->currentTray->Children())
            EXPECT_LT(glm::length(item->LocalPosition()), 0.45f) << item->name << " is off the tray";
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryMeal,
                         testing::Values(Meal{&kBurgerShop, {"Hamburger", "Fries"}},
                                         Meal{&kPizzaShop, {"Pizza", "Coke"}},
                                         Meal{&kChickenShop, {"ChickenBucket", "Coke", "Coleslaw"}},
                                         Meal{&kFishAndChipsShop, {"Fish", "Fries"}},
                                         Meal{&kSushiShop, {"Sushi", "Coke"}}, Meal{&kMochiShop, {"Mochi", "Coke"}},
                                         Meal{&kNoodleShop, {"Noodle", "Coke"}}, Meal{&kRamenShop, {"Ramen", "Coke"}}),
                         [](const auto& info) { return std::string(info.param.kind->id); });

TEST_F(FoodShop, ColeslawMadeLastStillReachesTheTable) {
    Open(kChickenShop);
    for (const int task : {0, 1, 2}) Finish(task);
    // Kept by reference, since the station lets go of the tray once it is handed over. The late
    // dish has to follow this tray and not whichever one the station has next.
    const Ref<Node> tray = station().tray;
    Run(4);
    Finish(3);
    Run(1);
    EXPECT_FALSE(station().tray == tray);
    EXPECT_THAT(Contents(*tray), testing::Contains("Coleslaw"));
}

// ---- Machines

TEST_F(FoodShop, RegistersTypeAndBob) {
    Open(kChickenShop);
    auto& pc = Find<PCRegisterTaskFix>();
    for (int sixths = 0; sixths <= 6; ++sixths) {
        pc.OnTaskProgress(float(sixths) / 6);
        // The remainder turns the steps into 0, 100, 0, 100, 0, 100, 0, which is three full
        // presses that end released.
        EXPECT_NEAR(pc.pc->GetBlendShapeWeight(0), sixths % 2 * 100, 0.01f);
    }

    auto& till = Find<ChickenCashRegisterTaskFix>();
    const float rest = till.Position().y;
    till.OnTaskEnter();
    Run(0.2);
    EXPECT_LT(till.Position().y, rest - 0.1f);
    till.OnTaskExit();
    Run(0.2);
    // Compared exactly: a till that stopped slightly off its resting height would wander a little
    // with each order.
    EXPECT_EQ(till.Position().y, rest);
}

TEST_F(FoodShop, ADrinkFizzesOnceInEachServing) {
    Open(kPizzaShop);
    auto& fix = Find<DrinkFillTaskFix>();
    // The second round begins again at 0.27, below the start of the fizz. It only passes if
    // OnTaskReady has cleared what the first round left behind.
    for (int serving = 0; serving < 2; ++serving) {
        fix.OnTaskReady();
        for (const auto& [progress, fizzes] :
             {std::pair{0.27f, false}, {0.28f, true}, {0.63f, true}, {0.64f, false}, {0.9f, false}}) {
            fix.OnTaskProgress(progress);
            EXPECT_EQ(fix.bubbleParticles.front()->IsPlaying(), fizzes) << progress;
        }
    }
}

TEST_F(FoodShop, KetchupFlowsInTheMiddleOfTheTask) {
    Open(kBurgerShop);
    auto& fix = Find<HamPrepWithKetchup>();
    fix.foodStationForTray->node().SetActive(true);
    // The values sit on both sides of each switch: on between 0.35 and 0.36, off between 0.64 and
    // 0.65. Animation and particles must change at the same step.
    for (const auto& [progress, flows] : {std::pair{0.35f, false}, {0.36f, true}, {0.64f, true}, {0.65f, false}}) {
        fix.OnTaskProgress(progress);
        EXPECT_EQ(fix.pencilAnim.back()->GetBool("IsWorking"), flows) << progress;
        EXPECT_EQ(fix.ketchup_particles.back()->IsPlaying(), flows) << progress;
    }
}

// The object remembers what it has seen, so the order of calls counts. 0.75 still passes as the
// first value above 0.7, 0.89 falls into the pause and gives nothing, and 0.9 passes again.
TEST(FinishingPause, HoldsFromTheFirstValueAboveSevenTenthsUntilNine) {
    FinishingPause pause;
    EXPECT_EQ(pause.FrameAt(0.5f), 0.5f);
    EXPECT_EQ(pause.FrameAt(0.75f), 0.75f);
    EXPECT_FALSE(pause.FrameAt(0.89f));
    EXPECT_EQ(pause.FrameAt(0.9f), 0.9f);
    EXPECT_FALSE(pause.FrameAt(1.25f));
}

TEST_F(FoodShop, TheMapChoosesTheColeslaw) {
    // The registry is shared state, so it is reset before the defaults are read. The installed
    // list then reverses both answers: map 0 has the flag and map 3 does not.
    MapRegistry::ResetCache();
    EXPECT_TRUE(ChickenColeslawTaskFix::UsesOriginalColeslaw(3));
    EXPECT_FALSE(ChickenColeslawTaskFix::UsesOriginalColeslaw(0));
    MapRegistry::Install({{.useOriginalColeslaw = true}, {}, {}, {}});
    EXPECT_TRUE(ChickenColeslawTaskFix::UsesOriginalColeslaw(0));
    EXPECT_FALSE(ChickenColeslawTaskFix::UsesOriginalColeslaw(3));
}

TEST_F(FoodShop, FryingFreezesWhileTheCookIsAway) {
    Open(kChickenShop);
    auto& fryer = Find<ChickenFryTaskFix>();
    const auto height = [&] { return fryer.chicken.grill->LocalPosition().y; };
    const Vec3 place = fryer.chicken.food->node().LocalPosition();
    fryer.OnTaskEnter();
    Run(0.3);
    fryer.OnTaskExit();
    const float paused = height();
    Run(1);
    // Exact equality over a whole second shows that the motion has stopped and is not merely slow.
    EXPECT_EQ(height(), paused);
    EXPECT_EQ(fryer.chicken.food->node().LocalPosition(), place);

    // A helper's work goes on, although the player is away.
    fryer.OnTaskProgressHelper(0.1f);
    // The same call that froze the fryer above must have no effect now, because a helper has
    // reported progress. The basket is down 0.2 seconds later and back up after 0.75.
    fryer.OnTaskExit();
    Run(0.2);
    EXPECT_NEAR(height(), fryer.fryPosY, 0.01f);
    Run(0.55);
    EXPECT_FLOAT_EQ(height(), fryer.defaultPosY);
    EXPECT_NEAR(fryer.chicken.food->CurrentLook(1).color.g, fryer.chickenFriedColor.g, 0.001f);

    // The next order starts raw, and frees the fryer of a helper who never finished.
    fryer.OnTaskReady();
    // Shows that the helper's hold is gone: leaving now stops the particles again.
    fryer.OnTaskExit();
    EXPECT_EQ(fryer.chicken.food->CurrentLook(1).color, fryer.chickenRawColor);
    EXPECT_FALSE(fryer.fryParticles->IsPlaying());
}

}  // namespace
}  // namespace mall
