/*
 * Checks percentile estimates against samples whose exact percentiles are known.
 */
#include "playtest/durations.h"

#include <gtest/gtest.h>

namespace mall {
namespace {

TEST(DurationsTest, PercentilesErrOnlyALittleAndNeverOnTheFlatteringSide) {
    Durations durations;
    EXPECT_EQ(durations.Percentile(99), 0);

    // The samples run from 0.01 to 10, so percentile n is exactly n / 10: for 50, anything from 5
    // to 5.055 passes.
    for (int i = 1; i <= 1000; ++i) durations.Add(i / 100.0);
    for (const int percent : {1, 50, 99, 100}) {
        EXPECT_GE(durations.Percentile(percent), percent / 10.0);
        EXPECT_LE(durations.Percentile(percent), percent / 10.0 * 1.011);
    }

    durations.Add(0);
    durations.Add(1e9);
    EXPECT_NEAR(durations.Percentile(50), 5, 0.06);
    EXPECT_EQ(durations.Longest(), 1e9);
}

}  // namespace
}  // namespace mall
