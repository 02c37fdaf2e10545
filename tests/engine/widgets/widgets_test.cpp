/*
 * Builds small widget trees on a canvas, plays fingers and keys through Input, steps frames and
 * checks layout, painting and clicks. Many tests place a box by its anchors, give it an image that
 * catches the pointer and attach a button whose clicks go to one shared counter; a tap then has to
 * reach that button past whatever covers, clips or locks it. Coordinates are pixels from the
 * bottom left of a screen that starts at 540 by 960. A drag leaves the finger down until Release.
 */
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/screen_reader.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/world_canvas.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Compares x and y alone, so a Vec3 position matches whatever its z is.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << arg.x << ", " << arg.y;
    return glm::distance(Vec2(arg), Vec2(x, y)) < 0.1f;
}

class WidgetsTest : public EngineTest {
public:
    static constexpr Vec2 kMiddle{270, 480};

    static RectTransform& Box(Node& parent, std::string name, const Placement& at) {
        return RectTransform::Of(parent.AddChild(std::move(name))).Place(at);
    }

    static Node& Solid(Node& parent, std::string name, const Placement& at = Placement::Centered({100, 100})) {
        Node& node = Box(parent, std::move(name), at).node();
        // Makes the image catch presses, which both a button on it and the tests of covering rely
        // on.
        node.Add<Image>().raycastTarget = true;
        return node;
    }

    Button& Counted(Node& node) {
        Button& button = node.Add<Button>();
        button.onClick.Add(listener, [this] { ++clicks; });
        return button;
    }

    Text& Words(std::string words, Vec2 size) {
        Text& text = Box(canvas, "Words", Placement::Centered(size)).node().Add<Text>();
        text.text = std::move(words);
        return text;
    }

    // Adds up the triangles of the overlay, taking half the length of the cross product of two
    // edges. Overlapping shapes count twice, so an exact figure needs a scene where they lie
    // apart.
    static float PaintedArea() {
        DrawList list;
        Canvas::PaintOverlay(list);
        float area = 0;
        for (std::size_t i = 0; i < list.Indices().size(); i += 3) {
            const auto corner = [&](int n) { return Vec3(list.Vertices()[list.Indices()[i + n]].position, 0); };
            area += Length(glm::cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
        }
        return area;
    }

    Node& canvas = Spawn<Canvas>()->node();
    int clicks = 0;
};

TEST_F(WidgetsTest, AnchorsFollowTheScreenAndMovedNodesKeepTheirOffset) {
    RectTransform& sheet = Box(canvas, "Sheet", Placement::Fill({10, 20, 30, 40}));
    RectTransform& corner = Box(sheet.node(), "Corner", Placement::At(anchor::kTopRight, {-5, -5}, {50, 50}));
    EXPECT_THAT(sheet.Size(), IsAt(500, 900));
    // The position is that of the box's own top right point: 540 - 30 - 5 across and 960 - 40 - 5
    // up.
    EXPECT_THAT(corner.Position(), IsAt(505, 915));

    corner.node().SetLocalPosition(corner.node().LocalPosition() - kUp * 100.0f);
    App::Settings().screenWidth = 1920;
    App::Settings().screenHeight = 480;
    Step();
    EXPECT_THAT(corner.AnchoredPosition(), IsAt(-5, -105));
    // The canvas now scales by 480 / 960 = 0.5, so the distances from the screen's corner halve:
    // (30 + 5) / 2 = 17.5 and (40 + 105) / 2 = 72.5.
    EXPECT_THAT(corner.Position(), IsAt(1920 - 17.5, 480 - 72.5));
}

TEST_F(WidgetsTest, NestedLayoutsSettleInOneFrameAndSkipInactiveChildren) {
    ColumnLayout& column = Box(canvas, "Column", Placement::Centered({0, 0})).node().Add<ColumnLayout>();
    column.fitWidth = column.fitHeight = true;
    column.padding = Insets::All(5);
    GridLayout& grid = Box(column.node(), "Grid", Placement::Centered({0, 0})).node().Add<GridLayout>();
    grid.fitWidth = grid.fitHeight = true;
    grid.columns = 2;
    grid.spacing = 10;
    for (int i = 0; i < 4; ++i) Box(grid.node(), "Cell", Placement::Centered({40, 20}));
    grid.node().Child(0).SetActive(false);
    Box(column.node(), "Footer", Placement::Centered({10, 30}));

    Step();
    // Three active cells make two rows, so the grid is 40 + 10 + 40 by 20 + 10 + 20. The column
    // adds the footer's 30 and a padding of 5 on either side: 100 by 90. The last cell then starts
    // the second row.
    EXPECT_THAT(column.rect().Size(), IsAt(100, 90));
    EXPECT_THAT(grid.node().Child(3).Position(), IsAt(245, 480));
}

TEST_F(WidgetsTest, FillsPaintTheirShare) {
    Image& image = *Solid(canvas, "Bar").Get<Image>();
    for (const FillMethod method :
         {FillMethod::LeftToRight, FillMethod::RightToLeft, FillMethod::BottomToTop, FillMethod::Clockwise}) {
        // The amounts are multiples of an eighth because a clockwise sweep of a square uncovers
        // area in proportion to its angle at those steps, but not between them.
        for (const float amount : {0.0f, 0.125f, 0.5f, 0.75f, 1.0f}) {
            image.fillMethod = method;
            image.fillAmount = amount;
            EXPECT_NEAR(PaintedArea(), 100 * 100 * amount, 1);
        }
    }
}

TEST_F(WidgetsTest, TextReadsTagsWrapsAndShrinksToFit) {
    Text& text = Words("<color=green>Earn</color> <size=90%>2 < 3</size> 💎 <oops>", {120, 60});
    // An unknown tag and a lone < stay in the text as they are.
    EXPECT_EQ(text.PlainText(), "Earn 2 < 3 💎 <oops>");
    const Vec2 oneLine = text.PreferredSize();

    text.wrap = true;
    EXPECT_LE(text.PreferredSize().x, 120);
    EXPECT_GT(text.PreferredSize().y, 2 * oneLine.y);

    text.autoSize = true;
    EXPECT_LE(text.FittedSize().y, 60.1f);
    EXPECT_GT(text.FittedFontSize(), 18);
    EXPECT_GT(PaintedArea(), 0);
}

TEST_F(WidgetsTest, ATapFailsOnAButtonThatIsAbsentOrCovered) {
    Node& buy = Counted(Solid(canvas, "Buy")).node();
    Box(buy, "Label", Placement::Fill()).node().Add<Text>().text = "<b>Get it</b>";
    // The same button is found by its node's name, by its label without the tags, and by its path.
    // Part of a name finds nothing.
    Tap("Buy");
    Tap("Get it");
    Tap("Canvas/Buy");
    EXPECT_EQ(clicks, 3);
    EXPECT_THAT([&] { Tap("uy"); }, ThrowsMessage<TapError>(HasSubstr("No button")));

    Node& upper = Spawn<Canvas>()->node();
    Solid(upper, "Backdrop", Placement::Fill());
    // At equal sorting order the canvas spawned later lies on top, and the error names what is in
    // the way.
    EXPECT_THAT([&] { Tap("Buy"); }, ThrowsMessage<TapError>(HasSubstr("Backdrop")));
    EXPECT_THAT(ScreenReader::Describe(), HasSubstr("(covered)"));

    upper.Get<Canvas>()->sortingOrder = -1;
    Tap("Buy");
    EXPECT_EQ(clicks, 4);
}

TEST_F(WidgetsTest, NoClickWhenLockedLetThroughCollapsedOrReleasedElsewhere) {
    CanvasGroup& group = canvas.Add<CanvasGroup>();
    Button& button = Counted(Solid(canvas, "Buy"));

    // The drag ends outside the 100 by 100 button, which gives up the press while the finger is
    // still down.
    Drag(kMiddle, kMiddle + 200.0f);
    EXPECT_FALSE(button.IsPressed());
    Input::Release();
    Step();

    group.interactable = false;
    TapAt(kMiddle);
    // A locked button still catches the pointer; with blocksRaycasts off, below, the press goes
    // through it and is no longer over the UI.
    EXPECT_TRUE(Input::PointerIsOverUI());

    group.interactable = true;
    group.blocksRaycasts = false;
    TapAt(kMiddle);
    EXPECT_FALSE(Input::PointerIsOverUI());

    group.blocksRaycasts = true;
    button.node().SetLocalScale(0);
    TapAt(kMiddle);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetsTest, AButtonMayGoAwayUnderTheFinger) {
    Ref<Button> button = Counted(Solid(canvas, "Once"));
    // The handler holds its own copy of the Ref, since the variable is pointed at another button
    // below. The counting listener was added first and has run by the time the node is destroyed.
    button->onClick.Add(listener, [button] { Destroy(button->node()); });
    Tap("Once");

    button = Counted(Solid(canvas, "Gone"));
    Drag(kMiddle, kMiddle + 5.0f);
    // Here the button goes between press and release, so the release has nothing to click and the
    // count stays at 1.
    Destroy(button->node());
    Input::Release();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, DraggingAListScrollsItInsteadOfClickingAndSpringsBack) {
    Ref<ScrollView> view;
    Build([&](Node&) {
        Node& window = Solid(canvas, "List", Placement::Centered({200, 200}));
        window.Add<ClipMask>();
        view = window.Add<ScrollView>();
        view->content = Box(window, "Content", Placement::At(anchor::kTop, {0, 0}, {200, 600}));
        Counted(Solid(view->content->node(), "First", Placement::At(anchor::kTop, {0, 0}, {200, 200})));
        Counted(Solid(view->content->node(), "Last", Placement::At(anchor::kBottom, {0, 0}, {200, 200})));
    });
    // The mask cuts Last off: it spans y -20 to 180, while the window ends at 380. The point
    // checked next lies on Last, yet is not over the UI.
    EXPECT_THROW(Tap("Last"), TapError);
    EXPECT_FALSE(PointerEvents::IsOverUI({270, 100}));

    Drag(kMiddle, kMiddle + Vec2(0, 80), 3);
    // The content has 600 - 200 = 400 to travel and 1 is its top, so 80 up gives 1 - 80 / 400 =
    // 0.8.
    EXPECT_NEAR(view->NormalizedPosition().y, 0.8f, 0.001f);
    Input::Release();
    Run(2);
    EXPECT_EQ(clicks, 0);
    // Once let go, the list moves on and comes to rest at the end of its travel, which brings Last
    // into view.
    EXPECT_THAT(view->content->AnchoredPosition(), IsAt(0, 400));
    Tap("Last");
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ASliderFollowsTheFingerWithinItsRange) {
    Slider& slider = Solid(canvas, "Volume").Add<Slider>();
    slider.maxValue = 10;
    slider.fill = Box(slider.node(), "Fill", Placement::Fill());
    // The slider spans x 220 to 320, so 295 is three quarters along: 7.5 of 10. The drag far to
    // the left is held at 0.
    TapAt(kMiddle + Vec2(25, 0));
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    EXPECT_THAT(slider.fill->Size(), IsAt(75, 100));
    Drag(kMiddle, {0, 0});
    EXPECT_EQ(slider.Value(), 0);
}

TEST_F(WidgetsTest, AFocusedInputKeepsTheKeysFromTheGame) {
    Ref<TextInput> input;
    Build([&](Node&) {
        input = Solid(canvas, "Name").Add<TextInput>();
        input->label = Words("", {100, 40});
        input->characterLimit = 4;
    });
    std::vector<std::string> entered;
    input->onEndEdit.Add(listener, [&](const std::string& text) { entered.push_back(text); });
    Input::LetKeysReachGame(true);

    Tap("Name");
    // The limit of 4 counts characters, not bytes, and drops the y. Backspace then takes the
    // second ë.
    Input::Type("Zoëëy");
    Input::PressKey(Key::Backspace);
    Step();
    // Keys were let through to the game above, yet the focused input still keeps this one.
    EXPECT_FALSE(Input::KeyWentDown(Key::Backspace));

    TapAt({5, 5});
    EXPECT_THAT(entered, ElementsAre("Zoë"));
    Input::PressKey(Key{'m'});
    Step();
    EXPECT_TRUE(Input::KeyWentDown(Key{'m'}));
}

TEST_F(WidgetsTest, TwoFingersPinch) {
    Input::Press({100, 100}, 0);
    Input::Press({200, 100}, 1);
    Step();
    Input::Move({300, 100}, 1);
    Step();
    // The factor is the change since the frame before: 200 / 100 = 2, then 1 as the fingers rest.
    EXPECT_FLOAT_EQ(Input::PinchFactor(), 2);
    Step();
    EXPECT_FLOAT_EQ(Input::PinchFactor(), 1);
}

TEST_F(WidgetsTest, AButtonInTheWorldIsHitWhereItIsDrawn) {
    Spawn<Camera>()->node().SetPosition({0, 10, -10}).LookAt({0, 0, 0});
    // Turned by 90 degrees, the sign stands in the plane x = 1, almost edge-on to the camera at x
    // = 0. Its button sits 60 and 100 off centre, 1.2 and 2 units at this scale, so a tap on the
    // sign's centre would miss it.
    Node& sign = Scene::Root().AddChild("Sign", Vec3{1, 0, 0}).SetLocalScale(0.02f).SetLocalEulerAngles({0, 90, 0});
    sign.Add<WorldCanvas>();
    Counted(Solid(sign, "Hire", Placement::Centered({40, 40}, {60, 100})));

    const Vec2 pixel = ScreenReader::Controls().at(0).position;
    EXPECT_GT(pixel.x, 380);
    EXPECT_GT(pixel.y, 580);
    Tap("Hire");
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, AColliderTakesPressesThatNoWidgetCatches) {
    Spawn<Camera>()->node().SetPosition({0, 0, -10});
    Counted(Spawn<BoxCollider>()->node());
    Step();
    TapAt(kMiddle);
    TapAt({5, 5});
    EXPECT_EQ(clicks, 1);

    // This covers the middle of the screen, so the collider behind it no longer gets the press.
    Solid(canvas, "Backdrop");
    TapAt(kMiddle);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace mall
