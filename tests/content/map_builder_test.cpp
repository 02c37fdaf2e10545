/*
 * Lays out small malls with MapBuilder and checks that they can be played through, that purchases
 * depend on each other as planned, and that a faulty plan is refused with a message saying why.
 * The play tests open a mall and let the automatic player or plain time run until a condition
 * holds. The plan tests only open the mall, then read its purchases or expect a WiringError. The
 * last test builds no mall and reads a price table instead.
 */
#include "content/scenes/builder/map_builder.h"

#include "economy/maps/next_stage_changer.h"
#include "economy/money/currency_manager.h"
#include "engine/graphics/camera.h"
#include "engine/storage/text_assets.h"
#include "engine/widgets/rect_transform.h"
#include "player/player_movement.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "support/game/stalls.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

using namespace prefabs;
using testing::HasSubstr;
using testing::ThrowsMessage;
using enum OwnershipType;

// The calls stand in the order of purchase, since by default a purchase waits for the one before
// it. The upper storey starts at z = 26, past the ground's end at 18, so the two do not overlap
// seen from above. Toys at x = 7.25 lies inside the wing, which spans 2.5 to 12, and so comes
// after it.
void TwoStoreys(MapBuilder& map) {
    Storey& ground = map.Floor({{-12, 0}, {12, 18}});
    Storey& upper = map.UpperFloor({{-12, 26}, {12, 42}}, {8, 36});
    map.Entrance(ground, 0);
    map.Complete(map.Shop(kHats, ground, {-7, 10}));
    map.Wing(ground, {{2.5f, 5}, {12, 18}}, {6, 3});
    map.Shop(kToys, ground, {7.25f, 10});
    map.Escalator(ground, upper, 0);
    map.Staff(map.Shop(kSkis, upper, {-5, 35}));
    map.Exit(upper, {2, 40});
}

using MapBuilderTest = MallTest;

TEST_F(MapBuilderTest, ThePlayerServesAShopUntilItsStaffDoes) {
    OpenShop(kHats);
    ASSERT_TRUE(PlayUntil([&] { return Served(HatArea) >= 2; }, 60));
    ASSERT_TRUE(BuyEverything(60));
    EXPECT_TRUE(shops[0]->Find("Plain")->IsActiveSelf());

    StandAt({0, 2});
    // Counted once the player stands aside. From here RunUntil only lets time pass, without the
    // automatic player, so two more sales must be the staff's: with 5 by hand, 7 are needed.
    const int byHand = Served(HatArea);
    EXPECT_TRUE(RunUntil([&] { return Served(HatArea) >= byHand + 2; }));
}

// Walks the camera along the shops: while a good strip of a pad is on the screen, its name tag is wholly on it.
TEST_F(MapBuilderTest, APadsNameTagStaysWhollyOnTheScreenWhileAStripOfThePadShows) {
    constexpr float kSlack = 0.002f;     // of the screen's width
    constexpr float kShownShare = 0.3f;  // of the pad's width
    OpenShops({kHats, kToys});
    // Takes a point in a node's own plane to the viewport, where x runs from 0 at the left edge of
    // the screen to 1 at the right.
    const auto across = [](const Node& node, Vec2 point) {
        return Camera::Main()->WorldToViewportPoint(node.TransformPoint({point, 0}));
    };
    int mostlyOff = 0;
    for (float x = -16; x <= 16; x += 0.25f) {
        StandAt({x, 8});
        for (const Ref<RectTransform>& tag : Scene::Root().GetAllInChildren<RectTransform>()) {
            if (tag->node().name != "Tag") continue;
            Node& face = *tag->node().Parent();
            const Rect pad = RectTransform::Of(face).LocalRect();
            const Vec3 start = across(face, {pad.min.x, pad.Center().y}),
                       end = across(face, {pad.max.x, pad.Center().y});
            // The pad's width clipped to the screen. A pad from -0.3 to 0.2 is 0.5 wide and shows
            // 0.2, a share of 0.4: enough to be checked, and under half, so it counts as mostly
            // off. A pad wholly outside gives a negative width and is skipped.
            const float shown = std::min(end.x, 1.0f) - std::max(start.x, 0.0f);
            if (start.y < 0 || start.y > 1 || shown < kShownShare * (end.x - start.x)) continue;
            if (shown < 0.5f * (end.x - start.x)) ++mostlyOff;
            const Rect own = tag->LocalRect();
            EXPECT_GE(across(tag->node(), {own.min.x, 0}).x, -kSlack) << "standing at " << x;
            EXPECT_LE(across(tag->node(), {own.max.x, 0}).x, 1 + kSlack) << "standing at " << x;
        }
    }
    // Without a single pad more than half off the screen, the walk would pass without having tried
    // the hard case.
    EXPECT_GT(mostlyOff, 0);
}

TEST_F(MapBuilderTest, AMallOfTwoStoreysIsEarnedFromTheStartingMoneyToTheExit) {
    OpenMall(TwoStoreys);
    Shot("forecourt");
    // The player stays in this mall once the exit is there, so the tally, floor and sales below
    // are still its own.
    player.takesExit = false;
    ASSERT_TRUE(PlayUntil([] { return NextStageChanger::instance && Walker::CanSteer(); }, 400)) << Tally::Owned();
    // Nothing may be left to buy by the time the exit appears.
    EXPECT_EQ(Tally::Owned(), Tally::Ownable());
    // Floors count from 1, so 2 is the upper storey.
    EXPECT_EQ(FloorDetector::instance->currentFloor, 2);
    Shot("upstairs");
    EXPECT_TRUE(PlayUntil([&] { return Served(HatArea) > 0 && Served(ToyArea) > 0 && Served(Ski) > 0; }));
}

TEST_F(MapBuilderTest, APlayerWhoQuitsUpstairsComesBackThere) {
    // Goes by height, with 0.2 of leeway on either side of the upper level.
    const auto isUpstairs = [] { return std::abs(PlayerMovement::instance->Position().y - kUpperLevel) < 0.2f; };
    OpenMall(TwoStoreys);
    ASSERT_TRUE(PlayUntil(isUpstairs, 400));

    Relaunch();
    // The same plan has to be laid out again, since the saved place only makes sense in the mall
    // it was saved in.
    OpenMall(TwoStoreys);
    Run(3);
    Shot("back_upstairs");
    EXPECT_TRUE(isUpstairs());
    EXPECT_EQ(FloorDetector::instance->currentFloor, 2);
}

TEST_F(MapBuilderTest, SeveralAreOnSaleAtOnceButNoneBeforeWhatItNeeds) {
    std::vector<std::string> requirements;
    OpenMall([&](MapBuilder& map) {
        Storey& ground = map.Floor({{-12, 0}, {12, 18}});
        const Purchase door = map.Entrance(ground, 0);
        auto& hats = map.Shop(kHats, ground, {-7, 10});
        // Applies to what is added after it. Toys, the first, still waits for hats. Then a
        // purchase waits for the one two places before it, besides its own shop: toysHelper1_1 for
        // toys and hats, hats1_2 for hats and toys.
        map.OnSaleAtOnce(2);
        auto& toys = map.Shop(kToys, ground, {7, 10});
        map.Staff(toys);
        map.Upgrade(hats);
        // After replaces the purchase two places back, here toysHelper1_1, so this helper needs
        // only its shop and the door.
        map.Staff(hats).After(door);

        // The list lives outside the layout, so a second run of the layout would otherwise append
        // every purchase again.
        requirements.clear();
        for (const Ref<OwnershipBase> purchase : map.Purchases()) {
            // The purchase itself is written with its level, as in hats1_1, but what it needs by
            // the bare ID, as in hats.
            requirements.push_back(purchase->GetOwnershipID() + ":");
            for (const auto needed : purchase->ownershipRequirements) requirements.back() += " " + needed->ownershipID;
        }
    });
    EXPECT_THAT(requirements,
                testing::ElementsAre("mallDoor1_1:", "hats1_1: mallDoor", "toys1_1: hats", "toysHelper1_1: toys hats",
                                     "hats1_2: hats toys", "hatsHelper1_1: hats mallDoor"));
}

TEST_F(MapBuilderTest, EveryMistakeOfAFloorPlanIsNamedAtOnce) {
    // One plan with several mistakes: hats stands 3 m from the floor's edge at x = -12, toys 8 m
    // from hats, and the fountain on the very spot of toys. The matcher wants every phrase in one
    // message, so a builder that stopped at its first finding would fail.
    const auto muddle = [&] {
        OpenMall([](MapBuilder& map) {
            Storey& ground = map.Floor({{-12, 0}, {12, 18}});
            map.Entrance(ground, 0);
            map.Shop(kHats, ground, {-9, 10});
            map.Shop(kToys, ground, {-1, 10});
            map.Furnish(ground, furniture::Fountain(map.palette), {{-1, 10}});
        });
    };
    EXPECT_THAT(muddle,
                ThrowsMessage<WiringError>(testing::AllOf(HasSubstr("sticks out"), HasSubstr("overlaps hats"),
                                                          HasSubstr("has furniture"), HasSubstr("pad of toys1_1"))));
}

// A pad shows the text of its label's key: one with no text would read "No translation found for ..." on the floor.
TEST_F(MapBuilderTest, APadWhoseLabelHasNoTextIsRefusedByItsKey) {
    ShopKind signedHats = kHats;
    signedHats.sign = {"🎩", "pad_top_hats"};
    ShopKind namedHelper = kHats;
    // The helper's label is set while the stall is built, so it can only be changed on the result.
    // The copy leaves kHats itself as it was.
    namedHelper.build = [](const ShopSite& site) {
        BuiltShop built = BuildStall<HatArea>(site);
        built.staff.front().label = "pad_milliner";
        return built;
    };
    const struct {
        const ShopKind& kind;
        const char* refusal;
    } cases[] = {
        {signedHats, "the pad of hats1_1 shows pad_top_hats, which has no text in data/strings/en/UIStringTable"},
        {namedHelper,
         "the pad of hatsHelper1_1 shows pad_milliner, which has no text in data/strings/en/UIStringTable"},
        {kHats, nullptr},
    };
    // The last case has no refusal: plain kHats in the same plan must open, which shows that the
    // labels alone caused the other two.
    for (const auto& [kind, refusal] : cases) {
        const auto open = [&] {
            OpenMall([&](MapBuilder& map) {
                Storey& ground = map.Floor({{-12, 0}, {12, 18}});
                map.Entrance(ground, 0);
                map.Complete(map.Shop(kind, ground, {-4, 10}));
            });
        };
        if (refusal) {
            EXPECT_THAT(open, ThrowsMessage<WiringError>(HasSubstr(refusal)));
        } else {
            EXPECT_NO_THROW(open());
        }
    }
}

// A stall too shallow for its line, whose last place is 0.5 m past its front.
const ShopKind kShallowHats{.type = HatArea, .id = "hats", .size = {9, 4}, .build = BuildStall<HatArea>};

TEST_F(MapBuilderTest, AQueueMayReachTheWalkButNotTheShopInFront) {
    // Hats is 4 deep and centred on z = 14, so its front is at 12 and the last place of its line
    // at 11.5. With toys at 7 that place is clear of the toys floor; at 8 it falls on it.
    const auto layOut = [](float toysAt) {
        return [toysAt](MapBuilder& map) {
            Storey& ground = map.Floor({{-12, 0}, {12, 18}});
            map.Entrance(ground, 0);
            map.Shop(kShallowHats, ground, {-4, 14});
            map.Shop(kToys, ground, {-4, toysAt});
        };
    };
    EXPECT_NO_THROW(OpenMall(layOut(7)));
    EXPECT_THAT([&] { OpenMall(layOut(8)); },
                ThrowsMessage<WiringError>(HasSubstr("has a place of its Line on the floor of toys, at (-4, 11.5)")));
}

TEST_F(MapBuilderTest, ALevelEndsWithEveryFifthRowAndTheLastTakesTheRest) {
    std::string table = "id,cost,exp\n";
    for (int row = 1; row <= 12; ++row) table += fmt::format("row{0},1,{0}\n", row);
    TextAssets::Override(PriceList::AssetName(7), table);
    // Milestones are running totals. Rows 1 to 5 add up to 15. Row 10 would close a level at 55,
    // but only two rows would follow, so the last level takes rows 6 to 12 and ends at 78.
    EXPECT_THAT(PriceList(7).Milestones(), testing::ElementsAre(15, 78));
}

}  // namespace
}  // namespace mall
