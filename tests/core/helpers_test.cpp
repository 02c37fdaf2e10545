/*
 * Pins down the small helpers that the game's code leans on: number and colour texts, rounding,
 * weighted picks, list and map edits, polling waits, component look-up, grid layout, mirrored
 * scales, tweens and line smoothing. Much of what is expected here is unusual, such as rounding
 * that is not to the nearest, so a tidier helper can fail these tests. Tests about time step the
 * engine with Run and then read the scene.
 */
#include "core/helpers/component_extensions.h"
#include "core/helpers/distance_control.h"
#include "core/helpers/enumerable_extensions.h"
#include "core/helpers/holders.h"
#include "core/helpers/line_renderer_extensions.h"
#include "core/helpers/object_helpers.h"
#include "core/helpers/transform_extensions.h"
#include "core/helpers/value_convertor.h"
#include "core/singletons.h"
#include "core/static_routines.h"
#include "engine/graphics/mesh_renderer.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::ElementsAre;
using HelpersTest = EngineTest;
using Lists = EnumerableExtensions;

TEST_F(HelpersTest, NumbersKeepTheirQuirks) {
    // An exact 1000 has no decimal but 1001 does, 1050 rounds up from 1.05 to 1.1, there is no
    // unit above K, and negative numbers are not shortened.
    const std::pair<int, const char*> prices[] = {{999, "999"},       {1000, "1K"},    {1001, "1.0K"},
                                                  {1050, "1.1K"},     {1999, "2.0K"},  {12345, "12.3K"},
                                                  {1000000, "1000K"}, {-5000, "-5000"}};
    for (const auto& [number, text] : prices) EXPECT_EQ(ValueConvertor::FormatNumber(number), text);
    // Alpha is dropped, and 0.5 becomes 127.5, rounded to 128, which is 80 in hex.
    EXPECT_EQ(ValueConvertor::ToHexString({1, 0.5f, 0, 0.2f}), "#FF8000");
    // Rounding to the nearest would give 1 and -1 here, so std::round cannot stand in for it.
    EXPECT_EQ(MathExtensions::MyRoundToInt(1.45f), 2);
    EXPECT_EQ(MathExtensions::MyRoundToInt(-1.1f), -2);
    // The result is squared, 3 * 3 + 4 * 4 = 25, and the height of 9 plays no part.
    EXPECT_EQ(DistanceControl::GetDistanceWithoutY({0, 9, 0}, {3, 0, 4}), 25);
    EXPECT_TRUE(QuaternionExtensions::IsEulerPositive(Vec3{0, 180, 0}, Axis::Y));
    EXPECT_FALSE(QuaternionExtensions::IsEulerPositive(Vec3{0, -179, 0}, Axis::Y));
}

TEST_F(HelpersTest, WeightedPicksFollowTheirWeights) {
    std::string items = "ABC";
    std::map<char, int> picks;
    for (int draw = 0; draw < 400; ++draw) ++picks[Lists::WeightedRandom(items, {1, 0, 3})];
    // A has 1 of the 4 parts of the weight, so 400 draws should give about 100; the margin of 30
    // is over three standard deviations.
    EXPECT_NEAR(picks['A'], 100, 30);
    EXPECT_EQ(picks['B'], 0);
    // When no weight is above 0 the first item is given, but a weight list shorter than the items
    // throws.
    EXPECT_EQ(Lists::WeightedRandom(items, {0, 0, 0}), 'A');
    EXPECT_THROW(Lists::WeightedRandom(items, {1}), std::out_of_range);

    std::vector<int> weights = {0, 5, 0};
    // Picking takes out the item and its weight together, so that the two lists stay in step.
    EXPECT_EQ(Lists::PickWeightedRandom(items, weights), 'B');
    EXPECT_EQ(items, "AC");
    EXPECT_THAT(weights, ElementsAre(0, 0));
}

enum class Bits { None = 0, A = 1, B = 2, C = 4, All = -1 };

TEST_F(HelpersTest, ListHelpersHandleTiesAndEmptyInput) {
    std::vector<int> numbers = {13, 21, 31, 12};
    // Last digits decide: 21 and 31 tie at 1, and the earlier one wins.
    EXPECT_EQ(Lists::MinBy(numbers, [](int number) { return number % 10; }), 21);
    EXPECT_FALSE(Lists::TryAdd(numbers, 31));
    Lists::Shuffle(numbers);
    std::vector<int> picked;
    while (!numbers.empty()) picked.push_back(Lists::PickRandomItem(numbers));
    EXPECT_THAT(picked, testing::UnorderedElementsAre(13, 21, 31, 12));
    // No match gives a default value, here 0, and does not throw.
    EXPECT_EQ(Lists::GetRandomElementMatch(picked, [](int number) { return number > 99; }), 0);
    EXPECT_THROW(Lists::RemoveLast(numbers), std::out_of_range);

    std::map<int, char> letters = {{1, 'a'}, {2, 'b'}};
    // Moving 1 onto 2 overwrites 'b', which leaves 'a' as the sole value. The pick then takes it
    // out, so the next call finds an empty map and throws.
    Lists::UpdateKey(letters, 1, 2);
    EXPECT_EQ(Lists::PickRandomValue(letters), 'a');
    EXPECT_THROW(Lists::RandomValue(letters), std::out_of_range);

    // The values passed in are the ones left out of the list.
    EXPECT_THAT(Lists::ToList<Bits>({Bits::A, Bits::B}), ElementsAre(Bits::None, Bits::C, Bits::All));
    // 3 contains None, A and B; C needs a bit that it lacks, and All needs every bit.
    EXPECT_THAT(Lists::GetFlags(Bits{3}), ElementsAre(0, 1, 2));
}

TEST_F(HelpersTest, PollingWaitsKeepTheirCadence) {
    std::vector<std::int64_t> testedAt;
    const auto poll = [](std::vector<std::int64_t>* frames) -> Job {
        // True on each third test, counted over all the waits, so a wait that starts on a multiple
        // of three ends at its third test.
        const auto isThirdTest = [frames] {
            frames->push_back(Time::FrameCount());
            return frames->size() % 3 == 0;
        };
        co_await StaticRoutines::WaitUntilOptimized(isThirdTest);
        co_await CoroutineUtils::WaitUntilBool(isThirdTest);
        co_await StaticRoutines::wait_fixed;
        co_await StaticRoutines::AsyncWaitUntil(isThirdTest, StaticRoutines::DestroyToken(nullptr));
    };
    poll(&testedAt);
    Run(1);
    // The first wait tests every fifth frame and the second every other frame, starting at once in
    // frame 10. The last, given the token of no object, tests just once although its seventh test
    // is false; its frame is left open.
    EXPECT_THAT(testedAt, ElementsAre(0, 5, 10, 10, 12, 14, testing::_));
}

struct Diner : Component {};
struct Appetite : SideComponent<Diner, Appetite> {};

TEST_F(HelpersTest, ASideComponentIsFoundOnlyWhileEnabled) {
    const Ref<Diner> diner = Spawn<Diner>();
    const Ref<Appetite> appetite = diner->node().Add<Appetite>();
    EXPECT_EQ(Appetite::Get(diner), appetite);
    diner->node().SetActive(false);
    EXPECT_FALSE(Appetite::Get(diner));
    // The search by type still finds the diner while its node is inactive, unlike Appetite::Get.
    EXPECT_THAT(HierarchyUtils::FindObjectsOfTypeInHierarchyOrder<Diner>(), ElementsAre(diner));
    diner->node().SetActive(true);
    EXPECT_EQ(Appetite::Get(diner), appetite);

    EXPECT_EQ(ConstrainedType<Component>::Of<Diner>().Type(), typeid(Diner));
    EXPECT_EQ(ConstrainedType<Component>{"Nobody"}.ToText(), "None");
}

TEST_F(HelpersTest, ADisablerHidesItsObjectsForAsLongAsItIsEnabled) {
    Node& wall = Scene::Root().AddChild("Wall");
    const auto disabler = Spawn<GameObjectDisabler>();
    // Switched off while its fields are filled in, so that the enabling below acts on the finished
    // list. The null entry in that list must be passed over.
    disabler->SetEnabled(false);
    disabler->gameObjectsToDisable = {wall, nullptr};
    disabler->fixedDelayDisable = true;
    disabler->SetEnabled(true);
    EXPECT_FALSE(wall.IsActiveSelf());
    disabler->node().SetActive(false);
    // With the fixed delay the wall is still hidden right after the disabling, and it comes back
    // shortly after, even though the disabler's own node is inactive by then.
    EXPECT_FALSE(wall.IsActiveSelf());
    Run(0.1);
    EXPECT_TRUE(wall.IsActiveSelf());
}

TEST_F(HelpersTest, AGridFillsRowsThenLayers) {
    const auto grid = Spawn<GridCreator>();
    for (int box = 0; box < 10; ++box) grid->node().AddChild("Box");
    grid->SortChildrenAsGrid();
    // Boxes stand 2 apart in layers of three by three: 4 is the middle of the first layer, and 9
    // begins the next one up.
    EXPECT_EQ(grid->node().Child(4).LocalPosition(), Vec3(2, 0, 2));
    EXPECT_EQ(grid->node().Child(9).LocalPosition(), Vec3(0, 2, 0));
}

TEST_F(HelpersTest, OnlyTheAxesMirroredInTheWorldAreFlippedBack) {
    Node& parent = Scene::Root().AddChild("Mirror");
    parent.SetLocalScale(Vec3(-1, -1, 1));
    Node& child = parent.AddChild("Sign");
    child.SetLocalScale(Vec3(-1, 1, 2));
    TransformExtensions::MakeLossyScalePositive(child);
    // The world scale was (1, -1, 2), since two mirrored x axes cancel out. Only y is flipped, and
    // a second call finds nothing left to change.
    EXPECT_EQ(child.LocalScale(), Vec3(-1, -1, 2));
    EXPECT_EQ(child.WorldScale(), Vec3(1, 1, 2));
    TransformExtensions::MakeLossyScalePositive(child);
    EXPECT_EQ(child.LocalScale(), Vec3(-1, -1, 2));
}

TEST_F(HelpersTest, AFaderStopsWhereItStoodWhileOtherTweensGoOn) {
    const auto mesh = Spawn<MeshRenderer>();
    auto& fader = mesh->node().Add<MaterialFader>();
    TweenExtensions::DOBlendShape(mesh, 0, 20, 80, 1);
    TweenExtensions::DOFillAmount(Ref<Renderer>(mesh), 0.25f, 1);
    Run(0.5);
    fader.SetEnabled(false);
    Run(1);
    // Half a second of fading took alpha from 1 to about 0.75, where disabling froze it. The other
    // two tweens run to their ends: a fill of 0.25 leaves arc2 at 270, three quarters of 360.
    EXPECT_NEAR(mesh->CurrentLook().color.a, 0.75f, 0.03f);
    EXPECT_EQ(mesh->GetBlendShapeWeight(0), 80);
    EXPECT_EQ(mesh->CurrentLook().arc2, 270);
}

TEST_F(HelpersTest, MergedLinesAreSmoothedInPlaceAndShareTheirJunction) {
    LineRenderer& first = *Spawn<LineRenderer>();
    LineRenderer& second = *Spawn<LineRenderer>();
    first.positions = {{0, 0, 0}, {0, 10, 0}};
    second.positions = {{0, 10, 0}, {0, -10, 0}};
    LineRendererExtensions::Subdivide(second);
    LineRendererExtensions::ConvolveMerge(first, second);
    ASSERT_EQ(second.positions.size(), 3u);
    EXPECT_EQ(first.positions.back(), second.positions.front());
    // These numbers agree with weights of 0.3, 0.4 and 0.3. The junction becomes 0.4 * 10 = 4, and
    // the next point 0.3 * 4 + 0.4 * 0 - 0.3 * 10 = -1.8. It reads the junction already smoothed;
    // the old 10 would give 0.
    EXPECT_FLOAT_EQ(LineRendererExtensions::GetLength(first), 4);
    EXPECT_FLOAT_EQ(second.positions[1].y, -1.8f);
}

}  // namespace
}  // namespace mall
