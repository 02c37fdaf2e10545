/*
 * Builds the showcase scene, taps its Enter control and checks that the main camera then has
 * something to draw.
 */
#include "content/scenes/showcase.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/render_queue.h"
#include "support/engine/engine_test.h"
#include "support/engine/shot.h"

namespace mall {
namespace {

using ShowcaseTest = EngineTest;

TEST_F(ShowcaseTest, PlaysAndFillsTheView) {
    Build(BuildShowcase);
    Run(4);
    Shot("showcase_welcome");
    Tap("Enter");
    Shot("showcase");

    // More than ten solid entries, so a nearly empty view fails.
    RenderQueue queue;
    queue.Gather(*Camera::Main());
    EXPECT_GT(queue.Solid().size(), 10U);
    EXPECT_THAT(Complaints(), testing::IsEmpty());
}

}  // namespace
}  // namespace mall
