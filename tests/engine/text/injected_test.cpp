// The texts that come from the injected clock and random generator.
#include "engine/text/guid.h"
#include "engine/text/wall_clock.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using InjectedTextTest = EngineTest;

// The test clock stands at noon UTC on 31 January. 13 hours on, it is 01:00 on 1 February, so
// Today is already the next day.
TEST_F(InjectedTextTest, LocalTimeFollowsTheOffsetAcrossMidnight) {
    settings.utcOffsetMinutes = [](double) { return 13 * 60; };
    Relaunch();
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 1, 31, 12));
    EXPECT_EQ(WallClock::Today(), DateTime(2026, 2, 1));
    EXPECT_EQ(WallClock::ToUtc(WallClock::Now()), WallClock::UtcNow());
}

TEST_F(InjectedTextTest, GuidsDifferYetReplay) {
    const Guid first = Guid::New();
    EXPECT_THAT(first.ToText(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(Guid::New(), first);
    // A relaunch starts the random generator over, so the first Guid comes again.
    Relaunch();
    EXPECT_EQ(Guid::New(), first);
}

}  // namespace
}  // namespace mall
