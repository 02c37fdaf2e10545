// Every button wears the colour of what it does: green buys or takes, blue plays an ad, purple spends gems, and any
// other button is none of the three. What a button does is found by pressing it in the shipped game, one at a time,
// on every panel that the HUD opens, the panels that open from those, and the popups the game shows by itself, once
// with a full purse and once with an empty one.
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <gmock/gmock.h>

#include "content/panels/kit/buttons.h"
#include "core/save_manager.h"
#include "economy/islands/island.h"
#include "economy/islands/island_earning.h"
#include "economy/islands/island_group_manager.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/map_registry.h"
#include "economy/maps/prestige_earner.h"
#include "economy/money/currency_manager.h"
#include "economy/money_bag/money_bag_manager.h"
#include "economy/ownership/late_upgrade.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/time.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/input.h"
#include "engine/widgets/screen_reader.h"
#include "kit/zav_kit.h"
#include "offers/chain_deal/chain_deal_manager.h"
#include "offers/daily_quests.h"
#include "player/boosters/booster.h"
#include "player/boosters/booster_manager.h"
#include "player/player_movement.h"
#include "playtest/autoplay/panel_closer.h"
#include "playtest/autoplay/walker.h"
#include "playtest/playtest.h"
#include "playtest/tally.h"
#include "sdk/local/ad_card.h"
#include "ui/hud/ui_manager.h"
#include "ui/popups/popup_manager.h"

namespace mall::panels {
namespace {

using enum CurrencyType;

enum class Meaning { Other, BuysOrTakes, PlaysAd, SpendsGems };

std::string_view NameOf(Meaning meaning) {
    switch (meaning) {
        case Meaning::BuysOrTakes: return "green (buys or takes)";
        case Meaning::PlaysAd: return "blue (plays an ad)";
        case Meaning::SpendsGems: return "purple (spends gems)";
        default: return "neutral";
    }
}

// What a colour says to a player: its hue, unless it is too pale or grey to have one.
Meaning MeaningOf(Color color) {
    const float high = std::max({color.r, color.g, color.b}), low = std::min({color.r, color.g, color.b});
    constexpr float kLeastSaturation = 0.25f;
    if (high - low < kLeastSaturation * high) return Meaning::Other;
    float hue = 0;
    if (high == color.r)
        hue = 60 * std::fmod((color.g - color.b) / (high - low) + 6, 6.0f);
    else if (high == color.g)
        hue = 60 * ((color.b - color.r) / (high - low) + 2);
    else
        hue = 60 * ((color.r - color.g) / (high - low) + 4);
    if (hue >= 70 && hue < 170) return Meaning::BuysOrTakes;
    if (hue >= 170 && hue < 255) return Meaning::PlaysAd;
    if (hue >= 255 && hue < 320) return Meaning::SpendsGems;
    return Meaning::Other;
}

TEST(ButtonColours, TheKitsTonesSayWhatTheyAreFor) {
    const std::pair<Tone, Meaning> kCases[] = {
        {tones::kBuy, Meaning::BuysOrTakes}, {tones::kAd, Meaning::PlaysAd},     {tones::kGem, Meaning::SpendsGems},
        {tones::kPlain, Meaning::Other},     {tones::kDisabled, Meaning::Other}, {tones::kAlert, Meaning::Other},
        {tones::kReward, Meaning::Other},    {tones::kFrame, Meaning::PlaysAd},  {tones::kShort, Meaning::Other},
    };
    for (const auto& [tone, meaning] : kCases) EXPECT_EQ(MeaningOf(tone.face), meaning) << NameOf(meaning);
}

// One way to a panel: from the HUD, or from the start of a session, the buttons pressed in turn.
// Coming back to the mall after some days, or a day after that again, when the deal begun then has run out.
// The offers standing on the map are reached by walking onto them in a mall that is owned whole: the booster, the
// money bag, the same bag once the day's free bags are used up, and a deluxe pad. The islands' lesson waits for a
// player who has reached its level without having had it, as one who quit at that level-up.
enum class Start {
    Hud,
    FirstLaunch,
    ComingBack,
    DealRunOut,
    BeforeTheIslandsLesson,
    AtBooster,
    AtMoneyBag,
    AtMoneyBagWithoutFreeOnes,
    AtDeluxePad,
    OnTheNextMap
};

bool IsOnTheMap(Start start) { return start >= Start::AtBooster; }
bool WalksToAnOffer(Start start) { return IsOnTheMap(start) && start != Start::OnTheNextMap; }

struct Route {
    Start start = Start::Hud;
    std::vector<std::string> presses;
};

std::string Describe(const Route& route) {
    constexpr std::string_view kStarts[] = {"",
                                            "launch > ",
                                            "return > ",
                                            "return once the deal ran out > ",
                                            "return before the islands' lesson > ",
                                            "onto the booster > ",
                                            "onto the money bag > ",
                                            "onto the money bag with no free bags left > ",
                                            "onto a deluxe pad > ",
                                            "on the next map > "};
    std::string text(kStarts[static_cast<int>(route.start)]);
    for (const std::string& press : route.presses) text += press + " > ";
    return text;
}

// Counts the rewarded ads that come on screen. It lives across scene loads, as the ads service does.
class AdCounter final : public Component {
public:
    int shown = 0;

    static AdCounter& Install() {
        auto& counter = Scene::PersistentRoot().AddChild("AdCounter").Add<AdCounter>();
        kit::ZavKit::Ads()->OnRewardedDisplayed.Add(counter, [&counter] { ++counter.shown; });
        return counter;
    }
};

// Anything that a tap presses: a fat button, or a tile such as a card or a day made pressable.
struct Pressable {
    VisibleControl visible;
    Ref<FatButton> button;
};

// What the coloured plates shown on a node say, the largest area of one meaning winning; none if no plate has a hue.
// Icons are drawn untinted, so only plates and tinted shapes count, and ink and outlines are too dark to say anything.
std::optional<Meaning> MeaningOfPlates(const Node& node) {
    constexpr float kDarkest = 0.5f;
    std::map<Meaning, float> areas;
    for (const Ref<Image> image : node.GetAllInChildren<Image>()) {
        const Color color = image->color;
        if (!image->IsActiveAndEnabled() || color.a < 0.5f || std::max({color.r, color.g, color.b}) < kDarkest)
            continue;
        const Ref<CanvasGroup> group = image->node().GetInParent<CanvasGroup>();
        if (group && group->alpha < 0.5f) continue;
        const Meaning meaning = MeaningOf(image->color);
        const Vec2 size = image->rect().Size();
        if (meaning != Meaning::Other) areas[meaning] += size.x * size.y;
    }
    if (areas.empty()) return std::nullopt;
    return std::ranges::max_element(areas, {}, [](const auto& area) { return area.second; })->first;
}

// A fat button wears its face. Any other pressable wears the plates it shows, or if it shows none (a hint laid over a
// tile), those of the tile it lies on.
Meaning WornBy(const Pressable& pressable) {
    if (pressable.button) return MeaningOf(pressable.button->slab.face->color);
    const Node& node = pressable.visible.control->node();
    if (const auto own = MeaningOfPlates(node)) return *own;
    const Ref<Node> tile = node.Parent();
    return tile ? MeaningOfPlates(*tile).value_or(Meaning::Other) : Meaning::Other;
}

std::vector<Pressable> PressableButtons() {
    std::vector<Pressable> found;
    for (const VisibleControl& visible : ScreenReader::Controls()) {
        const bool isButton = dynamic_cast<const Button*>(visible.control.Get()) != nullptr;
        if (isButton && !visible.coveredBy && visible.control->IsInteractable()) {
            found.push_back({visible, visible.control->node().Get<FatButton>()});
        }
    }
    return found;
}

std::string PathOf(const Pressable& pressable) { return pressable.visible.control->node().Path(); }

void Press(const VisibleControl& visible) {
    Input::Press(visible.position);
    Input::Release();
}

bool IsPanelUp() {
    const auto popups = PopupManager::instance;
    const auto isActive = [](const PopupBase* popup) { return PopupManager::IsPopupActive(*popup); };
    return !PlayerMovement::instance || sdk::AdCard::Current() ||
           (popups && std::ranges::any_of(popups->popupOrderList, isActive));
}

// The buttons are pressed in a few shares that can run side by side. Each button belongs to one share, by the
// longest of these beginnings of its path, and any other button to the launch and the HUD.
enum class Share { LaunchAndHud, OffersOnTheMap, Islands, WhilePlaying };

constexpr std::pair<std::string_view, Share> kOwners[] = {
    {"Hud/Popups/BoosterPanel/", Share::OffersOnTheMap},
    {"Hud/Popups/MoneyBagPanel/", Share::OffersOnTheMap},
    {"Hud/Popups/LateUpgrade/", Share::OffersOnTheMap},
    {"Hud/Popups/MapTutorialPanel/", Share::Islands},
    {"IslandsOverlay/", Share::Islands},
    {"Hud/Popups/LevelUp/", Share::WhilePlaying},
};

Share ShareOf(std::string_view path) {
    Share share = Share::LaunchAndHud;
    std::size_t longest = 0;
    for (const auto& [start, owner] : kOwners) {
        if (path.starts_with(start) && start.size() > longest)
            std::tie(share, longest) = std::pair(owner, start.size());
    }
    return share;
}

class ButtonColoursTest : public testing::Test {
protected:
    ~ButtonColoursTest() override {
        Quit();
        std::filesystem::remove_all(folder_);
    }

    void Quit() {
        if (game) EXPECT_THAT(game->Finish(), testing::HasSubstr(R"("errors":0)"));
        game.reset();
    }

    // A new save of a player who owns the whole first map, or that save played again some days later. Either way
    // the game shows popups of its own before the player can walk.
    void StartSession(Start start) {
        Quit();
        const std::filesystem::path folder = folder_ / fmt::format("session{}", sessions_++);
        PlaytestOptions options{.money = kPlenty, .gems = kPlenty};
        if (start == Start::ComingBack) {
            std::filesystem::copy(folder_ / "left", folder, std::filesystem::copy_options::recursive);
            options.app.launchUnixSeconds += kAway;
        } else if (start == Start::DealRunOut) {
            std::filesystem::copy(folder_ / "dealt", folder, std::filesystem::copy_options::recursive);
            options.app.launchUnixSeconds += kAway + kDealAway;
        } else if (start == Start::BeforeTheIslandsLesson) {
            std::filesystem::copy(folder_ / "unlessoned", folder, std::filesystem::copy_options::recursive);
        } else if (start == Start::AtMoneyBagWithoutFreeOnes) {
            std::filesystem::copy(folder_ / "bagless", folder, std::filesystem::copy_options::recursive);
        } else if (start == Start::OnTheNextMap) {
            options.map = 1;
            options.app.launchUnixSeconds += kAway;
        } else {
            options.ownAll = true;
        }
        options.app.dataDir = folder;
        game.emplace(options);
        ASSERT_TRUE(game->WaitForMap(60));
        CurrencyManager::instance->ChangeCurrencyValue(Token, kPlenty);
        // The first map, left behind, has made money while the player was away.
        if (start == Start::OnTheNextMap) Prefs::SetInt(PrestigeEarner::EarningKey(0), kTakings);
        ads_ = AdCounter::Install();
        game->Wait(kFirstPopupSeconds);
    }

    // The mall that the player comes back to.
    void LeaveAWholeMall() {
        PlaytestOptions options{.ownAll = true};
        options.app.dataDir = folder_ / "left";
        game.emplace(options);
        ASSERT_TRUE(game->WaitForMap(60));
        game->Wait(kFirstPopupSeconds);
        Quit();
    }

    // The whole mall left behind, copied to `name` and changed there by `change`, as a player leaves it.
    template <typename Change>
    void LeaveAWholeMallChanged(const char* name, Change change) {
        PlaytestOptions options;
        options.app.dataDir = folder_ / name;
        std::filesystem::copy(folder_ / "left", options.app.dataDir, std::filesystem::copy_options::recursive);
        game.emplace(options);
        ASSERT_TRUE(game->WaitForMap(60));
        change();
        Prefs::Flush();
        Quit();
    }

    // The player has claimed today's free money bags, and leaves.
    void LeaveNoFreeBags() {
        LeaveAWholeMallChanged("bagless", [] { Prefs::SetInt(kFreeBagsLeftKey, 0); });
    }

    // The player has not been shown the islands yet.
    void LeaveBeforeTheIslandsLesson() {
        LeaveAWholeMallChanged("unlessoned", [] {
            SaveManager::ResetTutorial(Tutorial::MapTutorial);
            Prefs::DeleteKey(MapButton::kClickedPref);
        });
    }

    // Closes the launch's popups until the islands' lesson asks the player to open the map.
    bool UntilTheIslandsLesson() {
        PanelCloser closer;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (Find(std::string(kIslandsLesson))) return true;
            closer.Step();
            game->Wait(1 / 60.0);
        }
        return false;
    }

    // The player comes back once, which begins a deal, and leaves again at once.
    void LeaveADealRunning() {
        PlaytestOptions options;
        options.app.dataDir = folder_ / "dealt";
        options.app.launchUnixSeconds += kAway;
        std::filesystem::copy(folder_ / "left", options.app.dataDir, std::filesystem::copy_options::recursive);
        game.emplace(options);
        ASSERT_TRUE(game->WaitForMap(60));
        game->Wait(kFirstPopupSeconds);
        ASSERT_TRUE(ChainDealManager::Instance && ChainDealManager::Instance->IsActive());
        Quit();
    }

    // A returning player's HUD shows every entry, the daily login and the deal too.
    void LaunchForTheHud() {
        StartSession(Start::ComingBack);
        ASSERT_TRUE(BackToHud()) << ScreenReader::Describe();
        for (const Pressable& button : PressableButtons()) hud_.insert(PathOf(button));
        for (const Ref<FatButton> button : Scene::FindAll<FatButton>(Search::IncludeInactive)) {
            const std::string path = button->node().Path();
            if (std::ranges::any_of(kPanelRoots, [&](std::string_view root) { return path.starts_with(root); })) {
                built_.insert(path);
            }
        }
    }

    // Closes whatever is up, as a thrifty player would, until the player can walk.
    bool BackToHud() {
        PanelCloser closer;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (sdk::AdCard::Current()) {
                game->Wait(sdk::AdCard::kClosableAfterSeconds + 0.1);
                if (sdk::AdCard::Current()) sdk::AdCard::Current()->Close();
            }
            if (PlayerMovement::instance && !IsPanelUp() && Walker::CanSteer()) {
                game->Wait(0.5);
                if (!IsPanelUp() && Walker::CanSteer()) return true;
            }
            // The closer would take the pass's prizes on its way out, and leave none to be judged.
            if (const auto close = Find(std::string(kPassClose))) {
                Press(close->visible);
                game->Wait(kSettleSeconds);
                continue;
            }
            closer.Step();
            game->Wait(1 / 60.0);
        }
        return false;
    }

    // The button at that path, or else the first one inside it, such as a part of an island.
    std::optional<Pressable> Find(const std::string& path) {
        const std::vector<Pressable> pressables = PressableButtons();
        for (const Pressable& pressable : pressables) {
            if (PathOf(pressable) == path) return pressable;
        }
        for (const Pressable& pressable : pressables) {
            if (PathOf(pressable).starts_with(path + "/")) return pressable;
        }
        return std::nullopt;
    }

    // Where the offer that the session started for stands, once it is there.
    static std::optional<Vec3> PlaceOf(Start start) {
        switch (start) {
            case Start::AtBooster: {
                const Ref<Booster> booster =
                    BoosterManager::instance ? BoosterManager::instance->CurrentBooster : nullptr;
                if (booster && booster->node().IsActiveInHierarchy()) return booster->node().Position();
                return std::nullopt;
            }
            case Start::AtMoneyBag:
            case Start::AtMoneyBagWithoutFreeOnes: {
                const Ref<MoneyBagManager> bags = MoneyBagManager::instance;
                if (bags && bags->moneyBag->node().IsActiveInHierarchy()) return bags->moneyBag->node().Position();
                return std::nullopt;
            }
            case Start::AtDeluxePad: {
                std::optional<Vec3> nearest;
                if (!PlayerMovement::instance) return nearest;
                const Vec3 from = PlayerMovement::instance->Position();
                for (const Ref<PaymentFill> pad : Scene::FindAll<PaymentFill>()) {
                    const Vec3 at = pad->node().Position();
                    if (pad->IsActiveAndEnabled() && (!nearest || Distance(at, from) < Distance(*nearest, from)))
                        nearest = at;
                }
                return nearest;
            }
            default: return std::nullopt;
        }
    }

    static std::string_view PanelOf(Start start) {
        switch (start) {
            case Start::AtBooster: return "Hud/Popups/BoosterPanel/";
            case Start::AtDeluxePad: return "Hud/Popups/LateUpgrade/";
            default: return "Hud/Popups/MoneyBagPanel/";
        }
    }

    // Waits for the offer to be put out, then walks onto it and stands there until its panel is up.
    bool WalkOntoTheOffer(Start start) {
        for (double waited = 0; waited < kLongestWaitForAnOffer; waited += kSettleSeconds) {
            if (const std::optional<Vec3> place = PlaceOf(start)) {
                for (int walk = 0; walk < kWalks; ++walk) {
                    (void)game->WalkTo(*place, kLongestWalkSeconds);
                    game->Wait(kSettleSeconds);
                    const auto isOnPanel = [&](const Pressable& button) {
                        return PathOf(button).starts_with(PanelOf(start));
                    };
                    if (std::ranges::any_of(PressableButtons(), isOnPanel)) {
                        game->Wait(kSettleSeconds);  // until it has finished coming in
                        return true;
                    }
                    if (IsPanelUp() && !BackToHud()) return false;  // something else came up first
                }
                return false;
            }
            game->Wait(kSettleSeconds);
        }
        return false;
    }

    // Drags the sea, as a player would, until the island at that path lies in the middle of the screen.
    void BringIntoView(const std::string& path) {
        const Ref<IslandGroupManager> islands = IslandGroupManager::instance;
        if (!islands || !islands->islandGroup || !Camera::Main()) return;
        for (const Ref<Island> island : islands->islandGroup->islands) {
            if (island->node().Path() != path) continue;
            const Vec3 at = Camera::Main()->WorldToScreenPoint(island->Position());
            const Vec3 share = Camera::Main()->WorldToViewportPoint(island->Position());
            if (share.x == 0 || share.y == 0) return;
            const Vec2 middle{0.5f * at.x / share.x, 0.5f * at.y / share.y};
            const Vec2 to = middle + (middle - Vec2(at.x, at.y)) * 0.8f;
            constexpr int kFrames = 10;
            Input::Press(middle);
            for (int frame = 1; frame <= kFrames; ++frame) {
                Input::Move(middle + (to - middle) * (static_cast<float>(frame) / kFrames));
                game->Wait(1 / 60.0);
            }
            game->Wait(0.3);
            Input::Release();
            game->Wait(kSettleSeconds);
        }
    }

    bool Follow(const Route& route) {
        if (route.start != Start::Hud) {
            StartSession(route.start);
            if (IsOnTheMap(route.start) && !BackToHud()) return false;
            if (route.start == Start::BeforeTheIslandsLesson && !UntilTheIslandsLesson()) {
                ADD_FAILURE() << "the islands' lesson never came\n" << ScreenReader::Describe();
                return false;
            }
        } else if (!BackToHud()) {
            return false;
        }
        if (prepare_) prepare_();
        if (WalksToAnOffer(route.start) && !WalkOntoTheOffer(route.start)) {
            ADD_FAILURE() << Describe(route) << "the offer's panel never came up\n" << ScreenReader::Describe();
            return false;
        }
        // The last press is given as long as it was watched when it was found to lead on.
        for (std::size_t step = 0; step < route.presses.size(); ++step) {
            if (route.start == Start::OnTheNextMap && !Find(route.presses[step])) BringIntoView(route.presses[step]);
            const auto pressable = Find(route.presses[step]);
            if (!pressable && IsOnTheMap(route.start)) {
                ADD_FAILURE() << Describe(route) << route.presses[step] << " is not there\n"
                              << ScreenReader::Describe();
            }
            if (!pressable) return false;
            Press(pressable->visible);
            game->Wait(step + 1 < route.presses.size() ? kSettleSeconds : kWatchSeconds);
            // The islands' camera flies before they can be pressed.
            for (int frame = 0; IsOnTheMap(route.start) && IslandGroupManager::instance &&
                                IslandGroupManager::instance->isAniming() && frame < 60 * 5;
                 ++frame) {
                game->Wait(1 / 60.0);
            }
        }
        return true;
    }

    // What a press can give or take: the currencies, and the things owned on the map, as of the map loaded.
    struct Holdings {
        bool isKnown = false;
        double money = 0, gems = 0, tokens = 0;
        int owned = 0;
        std::string scene;
        int map = -1;

        static Holdings Now() {
            const auto currencies = CurrencyManager::instance;
            if (!currencies || !PlayerMovement::instance) return {};
            return {true,
                    currencies->GetCurrencyValue(Money),
                    currencies->GetCurrencyValue(Gem),
                    currencies->GetCurrencyValue(Token),
                    Tally::Owned(),
                    Scene::ActiveName(),
                    SaveManager::GetCurrentMapIndex()};
        }
        // Another map has its own purse and its own things, so nothing can be told by comparing them.
        bool IsSameMap(const Holdings& other) const { return scene == other.scene && map == other.map; }
        bool operator==(const Holdings&) const = default;
    };

    // Waits until nothing has come in for as long as a press is watched, so that what comes in after the press is
    // the press's doing. False if the holdings never stood still that long.
    bool AwaitQuiet() {
        for (int tries = 0; tries < kQuietTries; ++tries) {
            const Holdings before = Holdings::Now();
            game->Wait(kWatchSeconds);
            if (Holdings::Now() == before) return true;
        }
        return false;
    }

    // What a button wore as it was pressed, and what the press did.
    struct Watched {
        Meaning worn = Meaning::Other, does = Meaning::Other;
        bool looksLocked = false;  // wore the grey of a button that cannot be pressed
        bool wasQuiet = false;
    };

    // Presses it and watches what comes of it. Its colour is read once the income has stopped, just before the
    // press, as it may change with what comes in. A new panel is one more route to follow.
    Watched PressAndWatch(const Pressable& pressable, std::set<std::string>& shownAfter) {
        Watched watched{.wasQuiet = AwaitQuiet()};
        watched.worn = WornBy(pressable);
        // A button that has nothing left to do wears the locked look on purpose.
        const Ref<FatButton> fat = pressable.button;
        const bool hasRunOut = fat && fat->available && !fat->available();
        watched.looksLocked = fat && fat->slab.face->color == tones::kDisabled.face && !hasRunOut;
        const Holdings before = Holdings::Now();
        const int adsBefore = ads_->shown;
        Press(pressable.visible);
        game->Wait(kWatchSeconds);
        watched.does = [&] {
            if (ads_->shown > adsBefore) return Meaning::PlaysAd;
            for (const Pressable& button : PressableButtons()) shownAfter.insert(PathOf(button));
            const Holdings after = Holdings::Now();
            // A door to another map, or out of the map, neither gives nor takes.
            if (!before.isKnown || !after.isKnown || !before.IsSameMap(after)) return Meaning::Other;
            if (after.gems < before.gems) return Meaning::SpendsGems;
            if (after != before) return Meaning::BuysOrTakes;
            return Meaning::Other;
        }();
        return watched;
    }

    struct Verdict {
        std::string route, text;
        Watched watched;
        bool isFat;
    };

    void Judge(const Pressable& pressable, std::string route, std::set<std::string>& shownAfter) {
        const std::string text = pressable.visible.texts.empty() ? "" : pressable.visible.texts.front();
        const std::string path = PathOf(pressable);  // the press may take it away
        const Watched watched = PressAndWatch(pressable, shownAfter);
        pressed_.insert(path);
        verdicts_[Key(path)] = {std::move(route), text, watched, static_cast<bool>(pressable.button)};
    }

    // A button is judged once in each state of the purse.
    std::string Key(const std::string& path) const { return state_ + path; }
    bool IsJudged(const std::string& path) const { return verdicts_.contains(Key(path)); }

    // Every button on the panel at the end of the route, each pressed on a fresh showing of it.
    void Explore(const Route& route, std::deque<Route>& toFollow) {
        if (!Follow(route)) return;
        // The HUD itself is explored from the HUD; the islands are a screen of their own.
        if (route.start != Start::Hud && route.start != Start::OnTheNextMap && !IsPanelUp()) return;
        std::vector<std::string> paths;
        std::set<std::string> here;
        // A panel that waits for another to leave may be slow to come.
        for (int look = 0; look < 2 && paths.empty(); ++look) {
            if (look > 0) game->Wait(kWatchSeconds);
            for (const Pressable& button : PressableButtons()) {
                here.insert(PathOf(button));
                if (!IsJudged(PathOf(button)) && IsMine(PathOf(button))) paths.push_back(PathOf(button));
            }
        }
        for (const std::string& path : paths) {
            if (IsJudged(path) || !Follow(route)) continue;
            const std::optional<Pressable> pressable = Find(path);
            if (!pressable) continue;
            std::set<std::string> shownAfter;
            Judge(*pressable, Describe(route), shownAfter);
            const bool opensMore = std::ranges::any_of(shownAfter, [&](const std::string& after) {
                return !here.contains(after) && !hud_.contains(after) && !IsJudged(after) && IsMine(after);
            });
            if (opensMore && route.presses.size() < kDeepest) {
                Route further = route;
                further.presses.push_back(path);
                toFollow.push_back(further);
            }
        }
    }

    std::optional<Pressable> FirstUnjudged() const {
        if (!IsPanelUp()) return std::nullopt;
        for (const Pressable& pressable : PressableButtons()) {
            const std::string path = PathOf(pressable);
            if (pressable.button && !IsJudged(path) && !hud_.contains(path) && IsMine(path)) {
                return pressable;
            }
        }
        return std::nullopt;
    }

    // The popups that come up in the course of play, such as level-up, options and offers, can only be met there:
    // the automatic player plays a new map, and each time one shows a button not judged yet, that one is pressed.
    void PressWhatShowsWhilePlaying(double seconds) {
        Quit();
        PlaytestOptions options{.map = 1, .money = kPlenty, .gems = kPlenty};
        options.app.dataDir = folder_ / "playing";
        game.emplace(options);
        ASSERT_TRUE(game->WaitForMap(60));
        ads_ = AdCounter::Install();
        const auto showsUnjudged = [this] { return Time::FrameCount() % 10 == 0 && FirstUnjudged(); };
        for (double played = 0; played < seconds; played += kSettleSeconds + kWatchSeconds) {
            const double before = Time::Real();
            if (!game->PlayUntil(showsUnjudged, seconds - played)) break;
            played += Time::Real() - before;
            game->Wait(kSettleSeconds);
            std::set<std::string> shownAfter;
            if (!FirstUnjudged()) continue;
            if (prepare_) prepare_();
            if (const auto pressable = FirstUnjudged()) Judge(*pressable, "while playing > ", shownAfter);
        }
    }

    // A quest's prize waits to be claimed only once the quest is done, and closing the panel on the way back to the
    // HUD claims it; so every quest is done here, and the prizes are claimed on one showing of the panel.
    void ClaimTheQuests() {
        ASSERT_TRUE(BackToHud());
        for (int type = 0; type < DailyQuests::kQuestCount; ++type) {
            DailyQuests::instance->AddProgressToDailyQuest(static_cast<QuestType>(type), kPlenty);
        }
        const std::optional<Pressable> entry = Find("Hud/Controls/LeftColumn/Quests");
        ASSERT_TRUE(entry);
        Press(entry->visible);
        game->Wait(kSettleSeconds);
        std::set<std::string> shownAfter;
        while (const auto pressable = FirstUnjudged()) Judge(*pressable, "quests done > ", shownAfter);
    }

    // With no gems and no tokens, every button with a price shows that it is out of reach, and a press buys nothing:
    // the panels are explored again from the HUD, with the purse emptied before each route.
    void WithAnEmptyPurse(const std::function<void()>& explore) {
        state_ = "with an empty purse: ";
        prepare_ = [] {
            CurrencyManager& wallet = *CurrencyManager::instance;
            for (const CurrencyType type : {Gem, Token})
                wallet.ChangeCurrencyValue(type, -wallet.GetCurrencyValue(type));
        };
        explore();
        state_.clear();
        prepare_ = nullptr;
    }

    void ExploreWithAnEmptyPurse() {
        WithAnEmptyPurse([this] {
            ExploreFrom(Start::Hud);
            // Short of tokens, the abilities' upgrade offers the missing ones for gems.
            std::deque<Route> toFollow{Route{Start::Hud, {"Hud/Controls/LeftColumn/Abilities", kUpgrade}}};
            while (!toFollow.empty()) {
                Explore(toFollow.front(), toFollow);
                toFollow.pop_front();
            }
        });
    }

    // Closes the launch's popups as a thrifty player would until the deal's own panel is up, then closes that too,
    // which asks whether to let the deal go.
    bool UntilTheDealAsks() {
        PanelCloser closer;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (Find(std::string(kConfirmation) + "Card/Close")) return true;
            if (const auto close = Find("Hud/Popups/ChainDealPanel/Card/Close")) {
                Press(close->visible);
                game->Wait(kSettleSeconds);
                continue;
            }
            closer.Step();
            game->Wait(1 / 60.0);
        }
        return false;
    }

    void PressTheLastChanceQuestion() {
        for (const std::string_view button : {"Card/Body/Answers/Stay", "Card/Body/Answers/Leave", "Card/Close"}) {
            StartSession(Start::DealRunOut);
            ASSERT_TRUE(UntilTheDealAsks()) << ScreenReader::Describe();
            const auto pressable = Find(std::string(kConfirmation) + std::string(button));
            ASSERT_TRUE(pressable) << ScreenReader::Describe();
            std::set<std::string> shownAfter;
            Judge(*pressable, Describe({Start::DealRunOut, {"Hud/Popups/ChainDealPanel/Card/Close"}}), shownAfter);
        }
    }

    void ExploreTheMapsOffers() {
        for (const Start start :
             {Start::AtBooster, Start::AtMoneyBag, Start::AtMoneyBagWithoutFreeOnes, Start::AtDeluxePad}) {
            ExploreFrom(start);
        }
    }

    void ExploreFrom(Start start) {
        std::deque<Route> toFollow{Route{.start = start}};
        while (!toFollow.empty()) {
            Explore(toFollow.front(), toFollow);
            toFollow.pop_front();
        }
    }

    bool IsMine(const std::string& path) const { return ShareOf(path) == share_; }

    // Every judged button wears what it does, and every button built under the panel roots that belongs to this share
    // has been pressed, unless it is excused below. Among them they do all that a button can do.
    void CheckTheShare(const std::set<Meaning>& mustMeet) {
        std::set<Meaning> met;
        for (const auto& [path, verdict] : verdicts_) {
            const auto& [worn, does, looksLocked, wasQuiet] = verdict.watched;
            const auto named = [&] { return verdict.route + path + " \"" + verdict.text + "\""; };
            if (!wasQuiet) {
                ADD_FAILURE() << named() << " was pressed while the holdings kept changing, so what it does is unknown";
                continue;
            }
            met.insert(does);
            // It can be pressed, so it must not look as if it could not; short of a price, it wears the short look.
            if (looksLocked) ADD_FAILURE() << named() << " can be pressed, yet wears the locked grey";
            // A tile that only leads on may show a state instead, as a switch that is on or the skin that is worn.
            if (!verdict.isFat && does == Meaning::Other) continue;
            if (worn != does) {
                ADD_FAILURE() << named() << " wears " << NameOf(worn) << ", yet what it does is " << NameOf(does);
            }
        }
        for (const Meaning meaning : mustMeet) EXPECT_TRUE(met.contains(meaning)) << NameOf(meaning) << " never met";
        EXPECT_FALSE(built_.empty());
        for (const std::string& path : built_) {
            const bool isExcused =
                std::ranges::any_of(kNotReached, [&](const auto& excuse) { return path.starts_with(excuse.first); });
            if (IsMine(path) && !pressed_.contains(path) && !isExcused) ADD_FAILURE() << path << " was never reached";
        }
    }

    // The islands of a player on the next map, with the takings of the first map waiting, and the lesson that first
    // shows them.
    void ExploreTheIslands() {
        const std::string firstIsland = "IslandsOverlay/Sea/Islands/" + MapRegistry::Get(0)->displayName + " Island";
        std::deque<Route> toFollow{Route{Start::OnTheNextMap, {std::string(kMapButton)}},
                                   Route{Start::OnTheNextMap, {std::string(kMapButton), firstIsland}}};
        while (!toFollow.empty()) {
            Explore(toFollow.front(), toFollow);
            toFollow.pop_front();
        }
        ExploreFrom(Start::BeforeTheIslandsLesson);
    }

    // Short of gems, collecting the takings shows a pink price on a button in the short look, as every price does, and
    // both light up as soon as the gems come in, with the panel still open. An upgrade's card shows its price the same
    // way.
    void WatchTheTakingsPriceAsGemsArrive() {
        const std::string firstIsland = "IslandsOverlay/Sea/Islands/" + MapRegistry::Get(0)->displayName + " Island";
        WithAnEmptyPurse(
            [&] { ASSERT_TRUE(Follow(Route{Start::OnTheNextMap, {std::string(kMapButton), firstIsland}})); });
        const auto forGems = Find(std::string(kTakingsForGems));
        ASSERT_TRUE(forGems && forGems->button) << ScreenReader::Describe();
        const UIColorData colors = UIManager::instance ? UIManager::instance->uiColorData : UIColorData();
        const auto look = [&] { return std::pair(forGems->button->slab.face->color, forGems->button->label->color); };
        EXPECT_EQ(look(), std::pair(tones::kShort.face, colors.negativeRedTextColor)) << "with no gems";
        const auto upgrade = Find(std::string(kUpgradeForGemsShort));
        ASSERT_TRUE(upgrade && upgrade->button) << ScreenReader::Describe();
        EXPECT_EQ(std::pair(upgrade->button->slab.face->color, upgrade->button->label->color),
                  std::pair(tones::kShort.face, colors.negativeRedTextColor))
            << "an upgrade with no gems";
        CurrencyManager::instance->ChangeCurrencyValue(Gem, IslandEarning::RequiredCurrency - 1);
        game->Wait(0.1);
        EXPECT_EQ(look(), std::pair(tones::kShort.face, colors.negativeRedTextColor)) << "a gem short";
        CurrencyManager::instance->ChangeCurrencyValue(Gem, 1);
        game->Wait(0.1);
        EXPECT_EQ(look(), std::pair(tones::kGem.face, colors.positiveWhiteTextColor)) << "once the gems are there";
    }

    static constexpr std::string_view kPanelRoots[] = {"Hud/", "IslandsOverlay/"};
    static constexpr std::string_view kTakingsForGems =
        "IslandsOverlay/IslandsCanvas/IslandPanel/Entry/Card/Body/Earnings/Takings/Claims/CollectForGems";
    static constexpr std::string_view kUpgradeForGemsShort =
        "IslandsOverlay/IslandsCanvas/IslandPanel/Entry/Card/Body/Earnings/Upgrades/Upgrade/Tile/GetGems";
    static constexpr std::string_view kMapButton = "Hud/Controls/RightColumn/Map";
    static constexpr std::string_view kPassClose = "Hud/Popups/FundPanel/Card/Close";
    static constexpr std::string_view kIslandsLesson = "Hud/Popups/MapTutorialPanel/Card/Body/ContinueToMap";
    static constexpr std::string_view kConfirmation = "Hud/Popups/ChainDealPanel/Confirmation/";
    static constexpr const char* kUpgrade = "Hud/Popups/WardrobePopup/AbilitiesPage/Card/Body/Foot/Upgrade";
    // The buttons of the HUD's panels that no press from the HUD or from a launch brings up, and why. Every other
    // button built under the panel roots must have been pressed.
    static constexpr std::pair<std::string_view, std::string_view> kNotReached[] = {
        {"Hud/Popups/MoneyBagPanel/Card/Body/AdOnly/", "every map offers its bag for gems too, so never shown alone"},
        {"Hud/Popups/WardrobePopup/SkinPage/Card/Body/Action/Locked", "grey and never pressable"},
        {"IslandsOverlay/Sea/Islands/Neon Island/", "a locked island"},
    };
    // Of money, gems and tokens: far more than the first two maps ask for all told (their purchases add up to under
    // 60,000, every row of abilities to 4,149 tokens), so that no press of a full purse finds it short.
    static constexpr int kPlenty = 10'000'000;
    // Longer than a panel takes to slide in or out: a tenth of a second's pause, then legs of 0.5 and 0.25 s.
    static constexpr double kSettleSeconds = 1.2;
    // Until the launch's popups are up and still. The latest is a new save's first, the quests lesson: it comes up
    // 2.4 s after the map and rests at 2.6 s, and a wait of 2.5 s misses its buttons. The saves left behind need only
    // a frame, the deal beginning on the first. 6 s is over twice the longest.
    static constexpr double kFirstPopupSeconds = 6;
    // Past the four days since the install that the first deal waits for by default, so that coming back begins one,
    // and past the day that the daily login waits for.
    static constexpr double kAway = 5 * 24 * 3600;
    static constexpr double kDealAway = 24 * 3600;  // longer than a deal runs
    // Taking the level-up's prize closes it, so each of its three buttons needs a level-up of its own. On the second
    // map the automatic player's third comes 263 s into play, and on the same save, played on with an empty purse,
    // three more within 122 s. Under 158 s, the first, no gem is spent and the test fails. 20 minutes is over four
    // times the 263.
    static constexpr double kPlayingSeconds = 20 * 60;
    // Longer than a prize takes to fly to the purse and be counted there: a hop and a flight of a second each at
    // most, and a fifth of a second after.
    static constexpr int kWatchSeconds = 3;
    // Of the first map's takings: more than its island holds (6,000 before a prestige), so that the island shows them
    // full and collecting them gives money.
    static constexpr int kTakings = 50'000;
    // How many watches the holdings are given to stand still before a press: a prize has landed within one, and a
    // button pressed while they still change after 15 s is reported as such rather than judged.
    static constexpr int kQuietTries = 5;
    // A route is lengthened while it has fewer presses than this. The deepest panel known, the gems offered for the
    // tokens that the upgrade is short of, is two presses from the HUD. A deeper one would not go unseen, since a
    // button built under the panel roots that was never reached fails the test.
    static constexpr std::size_t kDeepest = 3;
    // More than twice the longest cooldown of an offer on the map: the money bag's 90 s (the booster's is 30 s).
    static constexpr double kLongestWaitForAnOffer = 240;
    // 150 m at the player's usual 5 m/s, three times the first map's ground floor across: a walk still going by then
    // is taken for stuck.
    static constexpr double kLongestWalkSeconds = 30;
    // A walk may stop short, or a popup of the game's own come up on the way and be closed: then the offer is walked
    // to again.
    static constexpr int kWalks = 3;
    static constexpr std::string_view kFreeBagsLeftKey = "MoneyBag_Watches";

    std::optional<Playtest> game;
    std::set<std::string> hud_;
    // Every button of the HUD and of the panels and islands it opens, as built, shown or not.
    std::set<std::string> built_;
    std::map<std::string, Verdict> verdicts_;
    std::set<std::string> pressed_;
    std::string state_;
    std::function<void()> prepare_;
    Ref<AdCounter> ads_;
    Share share_ = Share::LaunchAndHud;

private:
    static std::filesystem::path MakeFolder() {
        std::string path = std::filesystem::temp_directory_path() / "mall-colours-XXXXXX";
        return mkdtemp(path.data());
    }

    std::filesystem::path folder_ = MakeFolder();
    int sessions_ = 0;
};

std::set<Meaning> EveryMeaning() {
    return {Meaning::Other, Meaning::BuysOrTakes, Meaning::PlaysAd, Meaning::SpendsGems};
}

TEST_F(ButtonColoursTest, TheLaunchAndTheHudsPanelsWearTheColourOfWhatTheyDo) {
    LeaveAWholeMall();
    ExploreFrom(Start::FirstLaunch);
    ExploreFrom(Start::ComingBack);
    LeaveADealRunning();
    PressTheLastChanceQuestion();
    LaunchForTheHud();
    ExploreFrom(Start::Hud);
    ClaimTheQuests();
    ExploreWithAnEmptyPurse();
    Quit();
    CheckTheShare(EveryMeaning());
}

TEST_F(ButtonColoursTest, TheOffersOnTheMapWearTheColourOfWhatTheyDo) {
    share_ = Share::OffersOnTheMap;
    LeaveAWholeMall();
    LeaveNoFreeBags();
    LaunchForTheHud();
    ExploreTheMapsOffers();
    WithAnEmptyPurse([this] { ExploreTheMapsOffers(); });
    Quit();
    CheckTheShare({Meaning::Other, Meaning::PlaysAd, Meaning::SpendsGems});
}

TEST_F(ButtonColoursTest, TheIslandsWearTheColourOfWhatTheyDo) {
    share_ = Share::Islands;
    LeaveAWholeMall();
    LeaveBeforeTheIslandsLesson();
    LaunchForTheHud();
    ExploreTheIslands();
    WithAnEmptyPurse([this] { ExploreTheIslands(); });
    WatchTheTakingsPriceAsGemsArrive();
    Quit();
    CheckTheShare({Meaning::Other, Meaning::PlaysAd, Meaning::SpendsGems});
}

TEST_F(ButtonColoursTest, ThePopupsOfPlayWearTheColourOfWhatTheyDo) {
    share_ = Share::WhilePlaying;
    LeaveAWholeMall();
    LaunchForTheHud();
    PressWhatShowsWhilePlaying(kPlayingSeconds);
    // The same save played on, its purse emptied before each press.
    WithAnEmptyPurse([this] { PressWhatShowsWhilePlaying(kPlayingSeconds); });
    Quit();
    // The level-up's claim and its doubles.
    CheckTheShare({Meaning::BuysOrTakes, Meaning::PlaysAd, Meaning::SpendsGems});
}

}  // namespace
}  // namespace mall::panels
