#include "playtest/rough/monkey.h"

#include <fmt/ranges.h>

#include "economy/maps/next_stage_changer.h"
#include "economy/money_bag/money_bag.h"
#include "economy/ownership/late_upgrade.h"
#include "economy/ownership/ownership_payment.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/text/enum_names.h"
#include "engine/time.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/scroll_view.h"
#include "player/boosters/booster.h"
#include "playtest/playtest.h"
#include "playtest/rough/recovery.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kShortestDither = ScreenReader::kTapFrames * kFrame;
constexpr double kLongestDither = 3;
constexpr double kLongestBout = 60;
constexpr double kLongestTurn = 20;
constexpr double kLongestAbsence = 3 * 24 * 3600;

// Disabled ones too: they must ignore it.
std::vector<VisibleControl> ButtonsInReach() {
    std::vector<VisibleControl> buttons = ScreenReader::Controls();
    std::erase_if(buttons, [](const VisibleControl& button) { return static_cast<bool>(button.coveredBy); });
    return buttons;
}

template <class T>
std::vector<Ref<Node>> PlacesOf() {
    std::vector<Ref<Node>> places;
    for (const Ref<T> thing : Scene::FindAll<T>()) places.push_back(thing->node());
    return places;
}

// Those on a panel, at their middles; a list hidden behind another panel is left in, as a player may aim at it.
std::vector<Vec2> ListsOnPanels() {
    std::vector<Vec2> middles;
    for (const Ref<ScrollView> list : Scene::FindAll<ScrollView>()) {
        if (list->node().GetInParent<Canvas>()) middles.emplace_back(list->rect().WorldCenter());
    }
    return middles;
}

void TapAt(Vec2 pixel) {
    Input::Press(pixel);
    Input::Release();
}

}  // namespace

void Monkey::Rampage(double seconds) {
    const auto now = [this] { return Time::Real() - secondsAway_; };
    for (const double end = now() + seconds; now() < end;) {
        dice_.OneIn(2) ? LetPlay() : Stray();
        longestDither_ = dice_.Spread(2 * kShortestDither, kLongestDither);
        const double boutEnd = std::min(end, now() + dice_.Spread(1, kLongestBout));
        while (now() < boutEnd) DoSomething();
        Log::Info("[Monkey] looks for a way out");
        InsistOnWayOut(game_);
    }
}

std::string Monkey::Describe() const {
    int taps = 0;
    for (const auto& [button, count] : taps_) taps += count;
    std::vector<std::string> popups;
    for (const PopupType popup : popupsSeen_) popups.push_back(EnumName(popup));
    return fmt::format("{} taps on {} buttons, {} maps loaded, popups: {}", taps, taps_.size(),
                       game_.Figures().visits.size(), fmt::join(popups, " "));
}

void Monkey::DoSomething() {
    static constexpr struct {
        int percent;
        void (Monkey::*deed)();
    } kHabits[] = {
        {46, &Monkey::TapButton}, {20, &Monkey::TapTwice}, {10, &Monkey::TapAnywhere}, {10, &Monkey::Drag},
        {4, &Monkey::SpinWheel},  {3, &Monkey::Leave},     {3, &Monkey::Stutter},      {1, &Monkey::Travel},
        {2, &Monkey::LetPlay},    {1, &Monkey::Doze},
    };
    const auto* habit = kHabits;
    for (int roll = dice_.Below(100); roll >= habit->percent; ++habit) roll -= habit->percent;
    (this->*habit->deed)();
    Dither();

    if (!PopupManager::instance) return;
    for (const PopupBase* popup : PopupManager::instance->popupOrderList) {
        if (PopupManager::IsPopupActive(*popup)) popupsSeen_.insert(popup->popupType);
    }
}

// ---- Deeds

void Monkey::TapButton() {
    if (const auto buttons = ButtonsInReach(); !buttons.empty()) Tap(LeastWorn(buttons));
}

// The second tap is aimed before the first has had its effect.
void Monkey::TapTwice() {
    const auto buttons = ButtonsInReach();
    if (buttons.empty()) return;
    const VisibleControl& first = LeastWorn(buttons);
    Tap(first);
    Tap(dice_.OneIn(2) ? first : dice_.Pick(buttons));
}

void Monkey::TapAnywhere() {
    const Vec2 pixel = Anywhere();
    Log::Info("[Monkey] taps at {:.0f} {:.0f}", pixel.x, pixel.y);
    TapAt(pixel);
}

// One that starts on a button may end there too, long after.
void Monkey::Drag() {
    constexpr int kMostLegs = 4;
    const auto buttons = ButtonsInReach();
    const Vec2 start = !buttons.empty() && dice_.OneIn(3) ? dice_.Pick(buttons).position : Anywhere();
    Log::Info("[Monkey] drags from {:.0f} {:.0f}", start.x, start.y);
    Input::Press(start);
    for (int legs = dice_.Below(kMostLegs + 1); legs > 0; --legs) {
        Dither();
        Input::Move(Anywhere());
    }
    Dither();
    if (dice_.OneIn(10)) Leave();
    Input::Release();
}

// Anywhere, or over a button or a list, which the wheel scrolls. Mostly a notch or a few, now and then a slice of one
// as from a touchpad, or a hard spin, and at times the other way within the same frame.
void Monkey::SpinWheel() {
    const auto buttons = ButtonsInReach();
    const std::vector<Vec2> lists = ListsOnPanels();
    const int where = dice_.Below(3);
    const Vec2 pixel = where == 1 && !buttons.empty() ? dice_.Pick(buttons).position
                       : where == 2 && !lists.empty() ? dice_.Pick(lists)
                                                      : Anywhere();
    const double way = dice_.OneIn(2) ? 1 : -1;
    double spun = 0;
    for (int turns = dice_.OneIn(4) ? 2 + dice_.Below(8) : 1; turns > 0; --turns) {
        const double size = dice_.OneIn(4) ? dice_.Spread(0.05, 1) : dice_.Spread(1, 40);
        const float notches = static_cast<float>(dice_.OneIn(8) ? -way * size : way * size);
        Input::Wheel(pixel, notches);
        spun += notches;
    }
    Log::Info("[Monkey] spins the wheel {:+.2f} notches at {:.0f} {:.0f}", spun, pixel.x, pixel.y);
}

void Monkey::Leave() {
    const double seconds = dice_.Spread(kFrame, kLongestAbsence);
    Log::Info("[Monkey] leaves for {:.2f} s", seconds);
    game_.SetFocused(false);
    if (dice_.OneIn(2)) Dither();
    game_.SetPaused(true);
    game_.Stall(seconds);
    secondsAway_ += seconds;
    game_.SetPaused(false);
    game_.SetFocused(true);
}

void Monkey::Stutter() {
    Log::Info("[Monkey] stalls the machine");
    game_.Stall(dice_.Between(kFrame, 2 * Time::kLongestFrame));
}

void Monkey::Travel() {
    constexpr double kSecondsPerScreen = 3;
    for (const std::string_view button : {"Map", "Visit ", "Enter"}) {
        if (TapOneCalled(button)) game_.Wait(kSecondsPerScreen);
    }
}

// It takes over again the moment that anything comes up.
void Monkey::LetPlay() {
    Log::Info("[Monkey] lets the automatic player play");
    const bool wasFree = Walker::CanSteer();
    const double seconds = dice_.Between(0, wasFree ? kLongestTurn : 1);
    (void)game_.PlayUntil([=] { return wasFree && !Walker::CanSteer(); }, seconds);
}

// To something that opens a panel, or leaves the map, when the player stops on it.
void Monkey::Stray() {
    constexpr double kLongestStay = 6;
    auto attractions = std::vector{PlacesOf<MoneyBag>(), PlacesOf<Booster>(), PlacesOf<PaymentFill>(),
                                   PlacesOf<OwnershipPayment>(), PlacesOf<NextStageChanger>()};
    std::erase_if(attractions, [](const auto& places) { return places.empty(); });
    if (attractions.empty()) return LetPlay();
    const Ref<Node> place = dice_.Pick(dice_.Pick(attractions));
    Log::Info("[Monkey] strays to {}", place->Path());
    if (game_.WalkTo(place->Position(), kLongestTurn)) game_.Wait(dice_.Between(0, kLongestStay));
}

// Long enough, at times, to sit through an ad.
void Monkey::Doze() { game_.Wait(dice_.Between(0, 2 * kLongestDither)); }

// ---- Hands

void Monkey::Tap(const VisibleControl& button) {
    const std::string path = button.control->node().Path();
    Log::Info("[Monkey] taps {}", path);
    ++taps_[path];
    TapAt(button.position);
}

bool Monkey::TapOneCalled(std::string_view start) {
    auto buttons = ButtonsInReach();
    std::erase_if(buttons, [=](const VisibleControl& button) { return !button.name.starts_with(start); });
    if (!buttons.empty()) Tap(dice_.Pick(buttons));
    return !buttons.empty();
}

// The less tapped of two, which leads into the corners without shutting any button out.
const VisibleControl& Monkey::LeastWorn(const std::vector<VisibleControl>& buttons) {
    const auto wear = [this](const VisibleControl& button) {
        const auto found = taps_.find(button.control->node().Path());
        return found == taps_.end() ? 0 : found->second;
    };
    const VisibleControl& one = dice_.Pick(buttons);
    const VisibleControl& other = dice_.Pick(buttons);
    return wear(one) <= wear(other) ? one : other;
}

// A little beyond the edges too, where a dragged mouse can go.
Vec2 Monkey::Anywhere() {
    const auto across = [this](int pixels) { return dice_.Between(-0.05, 1.05) * pixels; };
    return {across(App::Settings().screenWidth), across(App::Settings().screenHeight)};
}

// Never less than a tap takes, so that what it aims at is not stale.
void Monkey::Dither() { game_.Wait(dice_.Spread(kShortestDither, longestDither_)); }

}  // namespace mall
