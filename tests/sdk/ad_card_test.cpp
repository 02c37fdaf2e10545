/*
 * Opens a placeholder ad above a shop button while game time is stopped, and checks what can be
 * tapped and what is announced as real seconds pass. The button answers again once the card is
 * closed.
 */
#include "sdk/local/ad_card.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/screen_reader.h"
#include "support/engine/engine_test.h"
#include "support/engine/shot.h"

namespace mall::sdk {
namespace {

using AdCardTest = EngineTest;

TEST_F(AdCardTest, CoversTheGameAndRunsWhileItIsHeld) {
    Build([](Node& scene) {
        Node& hud = scene.AddChild("Hud");
        hud.Add<Canvas>().sortingOrder = 1000;
        Node& shop = hud.AddChild("Shop");
        RectTransform::Of(shop).Place(Placement::At(anchor::kBottomLeft, {0, 0}, {60, 60}));
        shop.Add<Image>().raycastTarget = true;
        shop.Add<Button>();
    });
    // With the scale at 0 the card has to count real time: its close button is shut at 0.9 s,
    // nothing is announced by 2.9 s, and closing it at 3.9 s gives the reward before the close.
    Time::SetScale(0);
    std::string heard;
    AdCard& card = AdCard::Open({"Placeholder ad", "A real advertisement would play here.", true});
    card.OnRewardEarned.Add(listener, [&] { heard += "reward "; });
    card.OnClosed.Add(listener, [&] { heard += "close"; });

    Run(0.9);
    EXPECT_THROW(ScreenReader::Tap("Shop"), TapError);
    EXPECT_THROW(ScreenReader::Tap("CloseAd"), TapError);
    Run(1);
    Shot("ad_card");
    Run(1);
    EXPECT_EQ(heard, "");

    Run(1);
    Tap("CloseAd");
    EXPECT_EQ(heard, "reward close");
    EXPECT_FALSE(AdCard::Current());
    EXPECT_NO_THROW(ScreenReader::Tap("Shop"));
}

}  // namespace
}  // namespace mall::sdk
