/*
 * Plays the game from start to finish in one call. The sound device and clipboard are installed
 * before the game's installer runs, and the frame loop then holds control until it is time to
 * quit.
 */
#include "desktop/windowed_game.h"

#include "desktop/display.h"
#include "desktop/frame_loop.h"
#include "desktop/hang_up.h"
#include "desktop/mixer_device.h"
#include "engine/engine.h"
#include "engine/storage/prefs.h"
#include "sdk/device.h"

namespace mall {
namespace {

constexpr const char* kTitle = "Mall";

class DesktopClipboard final : public sdk::IClipboard {
public:
    std::string Text() const override { return Display::ClipboardText(); }
    void SetText(const std::string& text) override { Display::SetClipboardText(text); }
};

}  // namespace

void PlayInWindow(const AppSettings& settings, const std::function<void(Engine&)>& installGame) {
    // Declared before the window, so it is destroyed after it, on a return and on a throw alike.
    Engine engine(settings);
    Prefs::Open();
    Display window = Display::OpenWindow(kTitle, settings.screenWidth, settings.screenHeight);
    const HangUpAsTerminate hangUp;
    AudioDevice::Install(OpenMixerDevice());
    sdk::Install<sdk::IClipboard>(std::make_unique<DesktopClipboard>());
    window.ReportSize();

    installGame(engine);
    engine.Launch();
    RunFrameLoop(engine, window);
    engine.Quit();
    // Thrown only after Quit has returned, so that losing the window does not cut the quitting
    // short.
    if (const auto loss = window.Loss()) throw DisplayLost(*loss);
}

}  // namespace mall
