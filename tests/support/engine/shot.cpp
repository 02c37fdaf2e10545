/*
 * Renders the current scene off screen and writes it as a PNG, then prints what the draw cost.
 */
#include "support/engine/shot.h"

#include <cstdlib>

#include <fmt/format.h>

#include "desktop/display.h"
#include "engine/per_run.h"

namespace mall {

void Shot(std::string_view name) {
    const char* folder = std::getenv("MALL_SHOTS");
    if (!folder || !*folder) return;

    static PerRun<std::unique_ptr<Display>> display;
    // Opened only when none is held, and after the folder check, so without a folder no display
    // opens.
    if (!*display) *display = std::make_unique<Display>(Display::OpenOffScreen());
    const DrawStats stats = (*display)->Draw();
    const auto file = std::filesystem::path(folder) / fmt::format("{}.png", name);
    (*display)->SavePng(file);
    fmt::print("{}: {} triangles in {} calls\n", file.string(), stats.triangles, stats.drawCalls);
}

}  // namespace mall
