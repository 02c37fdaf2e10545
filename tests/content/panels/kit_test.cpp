// A sample of every piece of the kit. Run with MALL_SHOTS set to look at it.
#include <cmath>

#include "content/panels/kit/buttons.h"
#include "content/panels/kit/panel.h"
#include "content/panels/kit/signs.h"
#include "engine/graphics/camera.h"
#include "support/engine/engine_test.h"
#include "support/engine/shot.h"

namespace mall::panels {
namespace {

// Builds one canvas with world signs, a HUD and three panels, then drives it with taps and
// measures the result. The fixture's constructor runs the builders in order, HUD before panels,
// because it looks up the side buttons by path to wire them to the panels they open. The tests
// share that canvas: one opens each panel on two screen shapes and measures the texts, one checks
// tabs and switches, and one adds a row of buttons and compares their colours. Node names link
// builders and tests, so a rename must be made in both.
void BuildWorld(Node& root) {
    Camera& camera = root.AddChild("Camera", Vec3{0, 14, -9}).Add<Camera>();
    camera.node().LookAt({0, 0, 0});
    camera.backgroundColor = Color::Hex(0xEBDDC8);
    AddFloorPad(root, "Pad", {-1.5f, 0, -2}, icons::kPizza, "1.2K").fill.fillAmount = 0.4f;
    AddBubble(root, "Order", {1.5f, 1, 1}, icons::kBurger, "3").fill.fillAmount = 0.65f;
    AddBubble(root, "Seat", {-1, 1, 2}, icons::kChair);
    AddWorldLabel(root, "Full", {1.5f, 1, -2}, "MAX");
}

void BuildHud(Node& canvas) {
    AddProgressBar(canvas, "Level", Placement::At(anchor::kTopLeft, {48, -26}, {140, 30}), tones::kAd).fill.fillAmount =
        0.6f;
    AddLabel(AddIcon(canvas, "Star", icons::kStar, Placement::At(anchor::kTopLeft, {10, -8}, {62, 62})).node(), "Level",
             "7", Placement::Fill({0, 0, 0, 6}), {24});
    // The row's width is the sum of its parts: 150 for the money, 18 between and 122 for the gems
    // make 290.
    Node& purse = AddRow(canvas, "Purse", 18, Placement::At(anchor::kTopRight, {-12, -20}, {290, 42}));
    AddPill(purse, "Money", icons::kMoney, "12.5K", Sized(150, 42));
    AddPill(purse, "Gems", icons::kGem, "240", Sized(122, 42));

    // Three gaps of 18 take 54 of the 342, which leaves 288, or 72 for each of the four buttons.
    Node& side = AddColumn(canvas, "Side", 18, Placement::At(anchor::kTopRight, {-14, -100}, {70, 342}));
    AddSideButton(side, "Settings", icons::kSettings, "");
    AddBadge(AddSideButton(side, "Quests", icons::kQuests, "Quests").node(), "Ready");
    AddBadge(AddSideButton(side, "Shop", icons::kShop, "Shop", tones::kReward).node(), "Sale", "-50%");
    AddSideButton(side, "Map", icons::kMap, "Islands", tones::kAd);
}

Panel BuildQuests(Node& canvas) {
    const Panel panel = AddPanel(canvas, "QuestPanel", {.title = "Daily Quests"});
    AddTabs(panel.body, "Tabs", {"Today", "Weekly"}, Sized(kBodyWidth, 56));
    const ScrollList list = AddScrollList(panel.body, "List", Sized(kBodyWidth, 380));
    // The element type is deduced from the first entry alone, which is why it spells out
    // std::tuple. The others convert to it, so each needs a float as its last value.
    for (const auto& [icon, title, done] : {std::tuple{icons::kBurger, "Serve 50 burgers", 1.0f},
                                            {icons::kMoney, "Earn 10K", 0.4f},
                                            {icons::kStaff, "Hire a helper", 0.0f},
                                            {icons::kShirt, "Sell 20 shirts", 0.7f}}) {
        // The title serves both as the row's node name and as the text it shows.
        const ListRow row = AddListRow(list.content, title, icon, title);
        const ProgressBar bar = AddProgressBar(row.detail, "Progress", Placement::Fill());
        bar.fill.fillAmount = done;
        // Rounded to a whole percent, so 0.7 reads as 70%.
        bar.label.text = fmt::format("{:.0f}%", done * 100);
        // The exact comparison holds because the shares are literals, not sums: 1.0f equals 1, so
        // only the burger row can be claimed.
        AddButton(row.action, "Claim", {.text = "15", .icon = icons::kGem, .at = Placement::Fill()}).interactable =
            done == 1;
    }
    AddCaption(panel.body, "Timer", "⏰ New quests in <b>5h 12m</b>", Sized(kBodyWidth, 30));
    return panel;
}

Panel BuildGift(Node& canvas) {
    const Panel panel = AddPanel(canvas, "GiftPanel", {.title = "Welcome back!", .tone = tones::kReward});
    AddShowcase(panel.body, "Prize", icons::kMoneyBag, Sized(kBodyWidth, 170));
    AddCaption(panel.body, "Hint", "Your staff kept the mall running while you were away.", Sized(kBodyWidth, 56));
    AddAmount(panel.body, "Earned", icons::kMoney, "48.2K", Sized(kBodyWidth, 60));
    Node& buttons = AddRow(panel.body, "Buttons");
    AddButton(buttons, "Gems", {.text = "25", .icon = icons::kGem, .tone = tones::kGem, .at = Sized(190, 72)});
    AddButton(buttons, "Double", {.text = "Claim x2", .icon = icons::kAd, .tone = tones::kAd});
    return panel;
}

Panel BuildSettings(Node& canvas) {
    const Panel panel = AddPanel(canvas, "SettingsPanel", {.title = "Settings", .tone = tones::kGem});
    AddToggleRow(panel.body, "Sound", icons::kSound, "Sound").isOn = true;
    // Left as it starts, unlike the sound: the switch test taps it once and expects it to be on.
    AddToggleRow(panel.body, "Music", icons::kMusic, "Music");
    AddSlider(panel.body, "Volume", Sized(360, 24)).SetValue(0.6f);
    AddTextInput(panel.body, "Name", "Your name", Sized(400, 58));
    Node& grid = AddGrid(panel.body, "Days", 4);
    for (const Picture& prize : {icons::kCoin, icons::kWing, icons::kGift, icons::kLock}) {
        AddIcon(AddTile(grid, "Day", Sized(92, 100)), "Prize", prize, Sized(60, 60));
    }
    // The four tiles share the name Day, so the first is reached by its index.
    AddCheckMark(grid.Child(0), "Taken", Placement::Around(anchor::kTopRight, {-8, -8}, {36, 36}));
    return panel;
}

// GoogleTest makes a new fixture for each test, so a panel left open or a switch turned in one
// test does not reach the next.
class PanelKitTest : public EngineTest {
public:
    PanelKitTest() {
        Build([this](Node& root) {
            BuildWorld(root);
            canvas = AddCanvas(root, "Canvas").node();
            BuildHud(*canvas);
            // The whole list is made before the loop body first runs, so all three panels exist
            // before the first is hidden.
            for (const auto& [opener, panel] : {std::pair{"Side/Quests", BuildQuests(*canvas)},
                                                {"Side/Shop", BuildGift(*canvas)},
                                                {"Side/Settings", BuildSettings(*canvas)}}) {
                // The click handlers outlive this list and its pairs, so each captures its own
                // copy of the reference.
                const Ref<Node> shown = panel.root;
                shown->SetActive(false);
                canvas->Find(opener)->Get<Button>()->onClick.Add(shown, [shown] { shown->SetActive(true); });
                panel.close->onClick.Add(shown, [shown] { shown->SetActive(false); });
            }
        });
        Step();
    }

    Ref<Node> canvas;
};

TEST_F(PanelKitTest, PanelsCoverTheHudAndFitTheirTextsOnAnyScreen) {
    for (const auto& [shape, width, height] : {std::tuple{"portrait", 540, 960}, {"landscape", 1280, 720}}) {
        App::Settings().screenWidth = width;
        App::Settings().screenHeight = height;
        // The new size is set between frames; a step has to pass before the shot and the
        // measurements.
        Step();
        Shot(fmt::format("kit_hud_{}", shape));
        for (const char* opener : {"Quests", "Shop", "Settings"}) {
            Tap(opener);
            Shot(fmt::format("kit_{}_{}", opener, shape));
            // Map belongs to the HUD and opens no panel, so a tap on it must fail for as long as a
            // panel lies over it.
            EXPECT_ANY_THROW(Tap("Map"));
            // The search starts at the canvas and not at the open panel, so the HUD's labels are
            // measured too.
            for (const Ref<Text> text : canvas->GetAllInChildren<Text>()) {
                // Half a unit is allowed for rounding: in a box 100 wide, a text of 100.5 passes
                // and one of 100.6 fails.
                EXPECT_LE(text->FittedSize().x, text->rect().Size().x + 0.5f) << text->text;
                EXPECT_GE(text->FittedFontSize(), 14) << text->text;
            }
            // Without this the open panel would still cover the button that the next round taps.
            Tap("Close");
        }
    }
}

TEST_F(PanelKitTest, TabsAndSwitchesAnswerTaps) {
    Tap("Quests");
    Tap("Weekly");
    // Tabs count from zero: Today is 0 and Weekly is 1.
    EXPECT_EQ(canvas->GetInChildren<TabBar>()->Selected(), 1);
    Tap("Close");

    Tap("Settings");
    Tap("Music");
    EXPECT_TRUE(canvas->FindDescendant("Music")->Get<Toggle>()->isOn);
}

// A button the player cannot pay for yet still answers a tap, and leads to what is missing: it must not pass for a
// locked one, in its face or in the edge below it. Nor may it pass for a plain button, which costs nothing: its face
// is nearly as white as a plain one's, so the rose edge and the wine ring around it and its letters must tell it.
TEST_F(PanelKitTest, AButtonShortOfMoneyIsTakenForNeitherALockedNorAPlainOne) {
    Ref<FatButton> shortOne, locked, plain;
    Build([&](Node&) {
        // Three buttons of 140 and two gaps of 12 fill the 444 exactly.
        Node& row = AddRow(*canvas, "Prices", 12, Placement::At(anchor::kBottom, {0, 40}, {444, 72}));
        // One recipe for all three, with the same picture, tone and size, so that a difference in
        // colour can come only from the state set afterwards.
        const auto add = [&](std::string name) {
            return Ref<FatButton>(AddButton(row, name, {name, icons::kCoin, tones::kPlain, Sized(140, 72)}));
        };
        shortOne = add("Short");
        shortOne->affords = [] { return false; };
        locked = add("Locked");
        locked->interactable = false;
        plain = add("Plain");
    });
    int taps = 0;
    shortOne->onClick.Add(listener, [&] { ++taps; });
    Step();
    Shot("kit_short_locked_plain");

    // The straight distance between two colours in red, green and blue, with alpha left out. A
    // difference of 0.1 in each channel gives about 0.17 and falls short of the limit below; 0.12
    // in each gives about 0.21 and passes.
    const auto apart = [](Color a, Color b) {
        const Color d = a - b;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b);
    };
    constexpr float kAtAGlance = 0.2f;
    const Slab& seen = shortOne->slab;
    EXPECT_GT(apart(seen.face->color, locked->slab.face->color), kAtAGlance) << "face, against a locked one";
    EXPECT_GT(apart(seen.edge->color, locked->slab.edge->color), kAtAGlance) << "edge, against a locked one";
    EXPECT_GT(apart(seen.edge->color, plain->slab.edge->color), kAtAGlance) << "edge, against a plain one";
    EXPECT_GT(apart(seen.outline->color, plain->slab.outline->color), kAtAGlance) << "ring, against a plain one";
    EXPECT_GT(apart(shortOne->label->outlineColor, plain->label->outlineColor), kAtAGlance)
        << "letters, against a plain one";
    Tap("Short");
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace mall::panels
