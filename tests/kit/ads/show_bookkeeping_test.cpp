/*
 * Checks the two records kept about fullscreen ads, calling them directly without SDK or engine.
 * FullscreenShowGate pairs the display and revenue callbacks of a show, so that its shown event
 * goes out once, and limits rewards to one a show. ShowWatchdog gives up on a show that is not
 * displayed in time and then sorts the callbacks that still arrive.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "kit/ads/max/fullscreen_show_gate.h"
#include "kit/ads/max/show_watchdog.h"

namespace mall::kit {
namespace {

using Decision = FullscreenShowGate::ShownDecision;
using Route = ShowWatchdog::CallbackRoute;

TEST(FullscreenShowGate, ShownEventComesWithTheLaterOfDisplayAndRevenue) {
    FullscreenShowGate gate;
    gate.BeginShow("a");
    EXPECT_FALSE(gate.OnDisplayed("a"));
    EXPECT_EQ(gate.OnRevenue("a").Shown, Decision::Now);
    EXPECT_TRUE(gate.OnRevenue("a").IsDuplicate());
    EXPECT_FALSE(gate.OnHidden("a"));

    // A new show of the same unit starts afresh, so its revenue is no duplicate of the last one.
    gate.BeginShow("a");
    EXPECT_EQ(gate.OnRevenue("a").Shown, Decision::Held);
    EXPECT_TRUE(gate.OnDisplayed("a"));
    EXPECT_FALSE(gate.OnDisplayed("a"));
}

TEST(FullscreenShowGate, ShowThatNeverDisplayedLosesItsShownEvent) {
    FullscreenShowGate gate;
    gate.BeginShow("a");
    // False because no shown event was held; for b below, revenue came first and its event is
    // lost.
    EXPECT_FALSE(gate.OnDisplayFailed("a"));
    gate.BeginShow("b");
    EXPECT_EQ(gate.OnRevenue("a").Shown, Decision::Dropped);
    // A callback without a unit id is taken to mean the current show, b.
    EXPECT_EQ(gate.OnRevenue("").Shown, Decision::Held);
    EXPECT_TRUE(gate.OnDisplayFailed("b"));
    EXPECT_FALSE(gate.OnDisplayed("b"));
}

TEST(FullscreenShowGate, RewardsOncePerRememberedShow) {
    FullscreenShowGate gate;
    gate.BeginShow("a");
    gate.OnRevenue("a");
    EXPECT_TRUE(gate.TryGrantReward("a"));
    EXPECT_FALSE(gate.TryGrantReward("a"));

    for (const char* unit : {"b", "c", "d"}) EXPECT_FALSE(gate.BeginShow(unit));
    EXPECT_TRUE(gate.BeginShow("e")) << "the fifth show pushes out the first, whose event was held";
    // Four shows are remembered. With a forgotten, its reward and revenue look new again.
    EXPECT_TRUE(gate.TryGrantReward("a"));
    EXPECT_FALSE(gate.OnRevenue("a").IsDuplicate());
}

TEST(ShowWatchdog, CountsOnlyForegroundTimeBeforeTheDisplay) {
    ShowWatchdog watchdog(0);
    watchdog.Start("a");
    EXPECT_FALSE(watchdog.Tick(100, false));
    // Added to the total, a NaN would keep it from ever reaching the limit.
    EXPECT_FALSE(watchdog.Tick(NAN, true));
    // A limit of 0 gives the default of 60 s: 29 ticks make 58, the thirtieth reaches it.
    for (int tick = 1; tick < 30; ++tick) ASSERT_FALSE(watchdog.Tick(2, true));
    EXPECT_TRUE(watchdog.Tick(2, true));
    EXPECT_FALSE(watchdog.Tick(2, true));

    watchdog.Start("a");
    watchdog.OnDisplayed("");
    for (int tick = 0; tick < 100; ++tick) ASSERT_FALSE(watchdog.Tick(2, true));
    EXPECT_TRUE(watchdog.Active());
}

TEST(ShowWatchdog, RoutesLateAndStrayCallbacks) {
    ShowWatchdog watchdog(0.5f);
    watchdog.Start("a");
    EXPECT_EQ(watchdog.Route("b"), Route::Stray);
    EXPECT_EQ(watchdog.Route(""), Route::Current);
    ASSERT_TRUE(watchdog.Tick(1, true));
    EXPECT_EQ(watchdog.Route("b"), Route::Current);
    EXPECT_TRUE(watchdog.IsHeldOut("a"));

    watchdog.OnLoaded("a");
    EXPECT_FALSE(watchdog.IsHeldOut("a"));
    // Loading a new ad lifts the hold on the unit, but callbacks of the abandoned show are still
    // told apart until its late end.
    EXPECT_EQ(watchdog.Route("a"), Route::Late);
    watchdog.OnLateEnd("a");
    EXPECT_EQ(watchdog.Route("a"), Route::Current);
}

}  // namespace
}  // namespace mall::kit
