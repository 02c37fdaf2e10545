/*
 * Checks that popups and camera shows, which compete for the player's attention, take turns and in
 * the end give the game back. QueuesTest builds a map with five popups of differing manner and a
 * shop for the camera to look at; its tests queue requests, let time run and ask which panel is up
 * and which camera is live. ExpectBackToPlay is the shared end state, and the random test uses it
 * to catch orders of events nobody listed. The last test is apart from these: it runs the popups
 * shown at the start of a session, which assign themselves to a list and then play by rank.
 */
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/random.h"
#include "engine/text/enum_names.h"
#include "engine/widgets/screen_reader.h"
#include "interface_test.h"
#include "support/engine/shot.h"
#include "ui/popups/pop_up_priority_shower.h"

namespace mall {
namespace {

using enum Priority;
using testing::ElementsAre;

// One popup of each manner.
constexpr PopupType kSliding = PopupType::LevelUp, kSlidingPause = PopupType::MapPanel;
constexpr PopupType kInstant = PopupType::DailyQuest, kInstantPause = PopupType::FundPanel;
constexpr PopupType kAbilities = PopupType::AbilitiesPanel;
// The loops and the random draw go through this array, so a popup added to the fixture is covered
// only once it is listed here as well.
constexpr std::array kPopups{kSliding, kSlidingPause, kInstant, kInstantPause, kAbilities};

class QueuesTest : public InterfaceTest {
public:
    QueuesTest() {
        Open([this](Node& root) {
            prefabs::AddPopup(ui, kSliding, {});
            prefabs::AddPopup(ui, kSlidingPause, {}, {.hidesHeader = true, .pausesGame = true});
            prefabs::AddPopup(ui, kInstant, {}, {.slides = false});
            prefabs::AddPopup(ui, kInstantPause, {}, {.dims = false, .slides = false, .pausesGame = true});
            prefabs::AddPopup(ui, kAbilities, {});
            shop = root.AddChild("Shop", {10, 0, 6});
        });
    }

    // Dereferences the lookup at once, so it is meant for the types registered in the constructor.
    Node& PanelOf(PopupType type) const { return *ui.popups->GetPopupBaseByType(type)->popupTransform; }
    bool IsUp(PopupType type) const { return PanelOf(type).IsActiveInHierarchy(); }
    // Requests still waiting count as blocking too, not just the popup on screen.
    bool IsBlocked() const { return !ui.popups->popupOrderList.empty() || ui.cameras->IsCameraBusy(); }
    std::string LiveCamera() const { return ui.cameras->blendBrain->LiveCamera()->node().name; }

    // Presses a close button that a player could reach, if there is one.
    bool TapAnyClose() {
        // Covered buttons are skipped, as a player could not press them. It returns after one tap
        // because the tap may change what is on screen and so make the rest of the list stale.
        for (const VisibleControl& control : ScreenReader::Controls()) {
            if (control.name != "Close" || control.coveredBy) continue;
            TapAt(control.position);
            return true;
        }
        return false;
    }

    void ExpectBackToPlay() {
        EXPECT_FALSE(IsBlocked());
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_EQ(LiveCamera(), "PlayerCamera");
        EXPECT_TRUE(ui.rightColumn->IsActiveSelf());
        EXPECT_TRUE(ui.hub->GetHeader()->IsActiveSelf());
        EXPECT_FALSE(ui.hub->backgroundAnimator->node().IsActiveSelf());
        for (const PopupType type : kPopups) EXPECT_FALSE(IsUp(type)) << EnumName(type);
    }

    void DoSomethingAtRandom(Rng& dice) {
        // The upper bound of an integer Range is left out, so this is a valid index. The switch
        // below draws 0 to 6: two chances in seven to show a popup, two for a camera show and one
        // for each of the others.
        const PopupType type = kPopups[dice.Range(0, static_cast<int>(kPopups.size()))];
        switch (dice.Range(0, 7)) {
            case 0:
            case 1: return ui.popups->ShowPopup(type, static_cast<Priority>(dice.Range(0, 7)));
            case 2: return ui.popups->HidePopup(type);
            // Switches the panel off behind the manager's back, without HidePopup, so the queue
            // has to notice by itself.
            case 3: return PanelOf(type).SetActive(false);
            // The new shop is stored before the old one is destroyed. Later shows thus have a live
            // target, while a show already queued or running may lose its own.
            case 4: return Destroy(std::exchange(shop, Scene::Root().AddChild("Shop")));
            default:
                return ui.cameras->SetShowTarget({.priority = static_cast<Priority>(dice.Range(-1, 6)),
                                                  .target = shop,
                                                  .transitionTime = 0.2f,
                                                  .waitTime = 0.2f,
                                                  .rotatedCamera = dice.Range(0, 2) == 0});
        }
    }

    Ref<Node> shop;
};

// Five requests, three showings. The second request for kInstant does not show it twice, and
// kSlidingPause, asked for with Force behind the others, is not among them. The two Low ones keep
// the order of their first request.
TEST_F(QueuesTest, PopupsOpenByPriorityThenByRequestAndTheHudReturnsAfterTheLast) {
    ui.popups->ShowPopup(kInstant, Low);
    ui.popups->ShowPopup(kSliding, Low);
    ui.popups->ShowPopup(kAbilities, High);
    ui.popups->ShowPopup(kInstant, Low);
    ui.popups->ShowPopup(kSlidingPause, Force);

    for (const PopupType next : {kAbilities, kInstant, kSliding}) {
        // Long enough for one popup to go and the next to settle. The side column must stay hidden
        // and the background dark between popups, not only during them.
        Run(3.5);
        for (const PopupType type : kPopups) EXPECT_EQ(IsUp(type), type == next) << EnumName(type);
        EXPECT_FALSE(ui.rightColumn->IsActiveSelf());
        EXPECT_TRUE(ui.hub->backgroundAnimator->IsInState("Dark"));
        Tap("Close");
    }
    Run(2);
    ExpectBackToPlay();
}

// Both are Medium, and the popup goes first while the show waits with the player's camera still
// live.
TEST_F(QueuesTest, APopupWinsATieWithAShowAndOnlyAnUrgentOneIgnoresIt) {
    ui.popups->ShowPopup(kInstant, Medium);
    ui.cameras->SetShowTarget({.priority = Medium, .target = shop, .waitTime = 3});
    Run(1);
    EXPECT_TRUE(IsUp(kInstant));
    EXPECT_EQ(LiveCamera(), "PlayerCamera");

    Tap("Close");
    Run(0.5);
    // The show holds the camera for 3 s, so this Low popup has to wait for it.
    ui.popups->ShowPopup(kInstant, Low);
    Run(0.5);
    EXPECT_EQ(LiveCamera(), "TargetCamera");
    EXPECT_FALSE(IsUp(kInstant));

    ui.cameras->SetShowTarget({.priority = CameraManager::kBeforeAll, .target = shop, .waitTime = 1});
    // The first show is still on, and another is queued ahead with kBeforeAll, yet the Urgent
    // popup is up within 0.3 s.
    ui.popups->ShowPopup(kSliding, Urgent);
    Run(0.3);
    EXPECT_TRUE(IsUp(kSliding));
}

// As when the shop is asked for just as a choice comes up, and then again for the gems that the choice lacks.
TEST_F(QueuesTest, AWaitingPopupThatBecomesUrgentNoLongerWaitsForAShowThatWaitsForIt) {
    // The show ends only when the popup is up, and a High popup waits for the show to end, so the
    // two would wait for each other for ever.
    ui.cameras->SetShowTarget({.priority = CameraManager::kBeforeAll, .target = shop, .waitUntilCondition = [this] {
                                   return IsUp(kInstant);
                               }});
    ui.popups->ShowPopup(kInstant, High);
    Run(1);
    ASSERT_FALSE(IsUp(kInstant));
    // Asking again for a type already in the queue raises its priority, which breaks the circle.
    ui.popups->ShowPopup(kInstant, Urgent);
    Run(0.2);
    EXPECT_TRUE(IsUp(kInstant));
}

TEST_F(QueuesTest, ASlidingPanelStaysClosedWheneverItIsClosed) {
    for (const PopupType type : {kSliding, kSlidingPause}) {
        // The moments fall at different stages of the opening, from barely begun to fully open.
        // Only the last, 2.5 s, is past the 2.1 s mark after which kSlidingPause has stopped time.
        for (const double closedAfter : {0.2, 0.9, 1.3, 2.0, 2.5}) {
            SCOPED_TRACE(closedAfter);
            ui.popups->ShowPopup(type, High);
            Run(closedAfter);
            EXPECT_EQ(Time::Scale(), type == kSlidingPause && closedAfter > 2.1 ? 0 : 1);
            ui.popups->HidePopup(type);
            // Longer than the opening takes to reach its pause, so a leftover opening step would
            // reopen the panel or stop time before the check.
            Run(2.2);
            ExpectBackToPlay();
        }
    }
}

TEST_F(QueuesTest, NoOrderOfOpeningAndClosingLeavesThePlayerBlockedWithNothingToPress) {
    constexpr int kRounds = 200, kActionsPerRound = 12, kMostTurnsToGetFree = 60;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        // The round is the seed, so a failing round can be played again from the number in its
        // trace.
        Rng dice(round);
        for (int action = 0; action < kActionsPerRound; ++action) {
            DoSomethingAtRandom(dice);
            // Odd rounds leave 0 to 7 frames between actions and even ones 0 to 49, so that
            // actions fall both in the middle of transitions and after them.
            Step(dice.Range(0, round % 2 ? 8 : 50));
        }
        // Up to 60 × 0.5 = 30 s to get free. A turn with nothing to close is only a wait, as a
        // camera show can end without a tap.
        for (int turn = 0; turn < kMostTurnsToGetFree && IsBlocked(); ++turn) {
            TapAnyClose();
            Run(0.5);
        }
        Run(1);
        ExpectBackToPlay();
    }
}

// The time scale is global and would outlive the map, leaving whatever comes next frozen.
TEST_F(QueuesTest, TakingTheMapDownDuringAPauseLetsTimeRunAgain) {
    ui.cameras->SetShowTarget({.target = shop, .waitTime = 5});
    ui.popups->ShowPopup(kInstantPause, Urgent);
    Run(0.5);
    ASSERT_EQ(Time::Scale(), 0);
    Destroy(ui.cameras->node());
    Destroy(ui.hub->node());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(QueuesTest, AShowFramesItsTargetRevealsItAndWaitsForItsCondition) {
    const Ref<Node> pad = shop->AddChild("Pad");
    // The pad starts inactive and its parent at scale 0, so the later checks prove that the show
    // itself brought both into view.
    pad->SetActive(false);
    shop->SetLocalScale(0);
    std::vector<std::string> events;
    ui.cameras->OnStartDict[pad].Add(listener, [&] { events.push_back("start"); });
    ui.cameras->OnEndDict[pad].Add(listener, [&] { events.push_back("end"); });
    bool chosen = false;

    ui.cameras->SetShowTarget(
        {.target = pad, .hasArrow = true, .hasScaleAnimation = true, .zoomIn = true, .waitUntilCondition = [&] {
             return chosen;
         }});
    Run(2);
    Shot("camera_show");
    EXPECT_THAT(events, ElementsAre("start"));
    EXPECT_LT(Distance(Camera::Main()->Position(), {10, prefabs::kShowCameraHeight, 6 - 19}), 0.01f);
    EXPECT_EQ(Camera::Main()->fieldOfView, 45);
    EXPECT_TRUE(pad->IsActiveSelf());
    EXPECT_EQ(shop->LocalScale(), Vec3(1));
    // The arrow is borrowed from the pool: one object is taken during the show, and none may be
    // left once it ends.
    EXPECT_EQ(Pool::instance->Taken->ChildCount(), 1);

    chosen = true;
    Run(1);
    EXPECT_THAT(events, ElementsAre("start", "end"));
    EXPECT_EQ(Pool::instance->Taken->ChildCount(), 0);
    ExpectBackToPlay();

    // With movement disabled the request is dropped on the spot, so nothing is queued even before
    // a frame has passed.
    ui.cameras->cameraMovementDisabled = true;
    ui.cameras->SetShowTarget({.target = pad});
    EXPECT_FALSE(IsBlocked());
}

TEST_F(QueuesTest, AShowWithAnUpdateTimeCatchesATargetThatMoves) {
    constexpr Vec3 kGap{0, 8, -6};
    ui.cameras->SetShowTarget({.target = shop, .gap = kGap, .waitTime = 2, .updateTime = 1});
    Run(0.5);
    // Moved half a second into the show. At 1.5 s, with the show still on, the camera must stand
    // at the new position plus the gap: (-20, 0, 4) + (0, 8, -6) = (-20, 8, -2).
    shop->SetPosition({-20, 0, 4});
    Run(1);
    EXPECT_LT(Distance(Camera::Main()->Position(), shop->Position() + kGap), 0.01f);
}

TEST_F(QueuesTest, TheCameraLastAskedForIsLiveThoughOthersWereLeftOnUnderTheUpgradeCamera) {
    using enum CameraManager::CameraTypes;
    // The order leaves the upgrade camera once for each of the other two, the switches where a
    // camera still on underneath could keep the picture.
    for (const auto type : {TargetCamera, UpgradeCamera, PlayerCamera, UpgradeCamera, TargetCamera}) {
        ui.cameras->SetCameraType(type);
        Step();
        EXPECT_EQ(ui.cameras->blendBrain->LiveCamera(), ui.cameras->currentCamera);
    }
}

class StartPopup final : public PriorablePopUp {
public:
    StartPopup(int rank, bool wanted) : rank_(rank), wanted_(wanted) {}

    Routine TryAssignPopUp(List* popUps) override {
        co_await NextFrame();
        if (wanted_) popUps->push_back(this);
    }
    Routine ShowPopUpRoutine() override {
        // The wait grows with the distance from zero, so ranks 1, -2 and 3 take 0.1, 0.2 and 0.3
        // s. Started together they would log in that order; rank 3 coming first shows that each
        // waits for its turn.
        co_await WaitSeconds(0.1 * std::abs(rank_));
        Log::Info("{} show", rank_);
    }

private:
    int rank_;
    bool wanted_;
};

TEST_F(InterfaceTest, StartPopupsTakeTurnsByRankAroundTheCameraStep) {
    Open([this](Node& root) {
        for (const int rank : {1, -2, 2, 3}) {
            // Rank 2 never adds itself to the list, so it must be missing from the log.
            ui.startPopups->popUpPriorityDict[rank] = root.AddChild("Feature").Add<StartPopup>(rank, rank != 2);
        }
    });
    Run(2);
    std::vector<std::string> order;
    for (const LogLine& line : log) {
        if (line.text.ends_with(" show")) order.push_back(line.text);
    }
    // Higher ranks go first, and negative ones come after the camera step. The camera's own two
    // lines pass the filter as they also end in " show".
    EXPECT_THAT(order, ElementsAre("3 show", "1 show", "Before camera show", "After camera show", "-2 show"));
}

}  // namespace
}  // namespace mall
