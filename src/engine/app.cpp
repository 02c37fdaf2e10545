/*
 * Keeps the run's settings, flags and events in one state object, which the accessors reach
 * through Current. The setters only store a flag and raise no event, so that is up to their
 * caller.
 */
#include "engine/app.h"

#include "engine/per_run.h"
#include "engine/time.h"

namespace mall {

struct App::State {
    AppSettings settings;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    bool quitting = false;
    Event<bool> onPause;
    Event<bool> onFocus;
    Event<> onQuit;
};

App::State& App::Current() {
    static PerRun<State> state;
    return *state;
}

void App::Configure(AppSettings settings) {
    if (settings.assetDir.empty()) {
        // Linux links this path to the running program: /opt/mall/bin/mall gives /opt/mall/data.
        // It throws if the link cannot be read.
        settings.assetDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
    }
    // Must follow the asset folder's default, on which it builds.
    if (settings.configDir.empty()) settings.configDir = settings.assetDir / "config";
    Current().settings = std::move(settings);
}

AppSettings& App::Settings() { return Current().settings; }

double App::UnixSeconds() {
    const AppSettings& settings = Settings();
    // Without a clock, a launch at 1000 reads 1005 after five real seconds.
    return settings.wallClock ? settings.wallClock() : settings.launchUnixSeconds + Time::Real();
}

bool App::HasFocus() { return Current().focused; }
bool App::IsPaused() { return Current().paused; }
void App::SetFocused(bool focused) { Current().focused = focused; }
void App::SetPaused(bool paused) { Current().paused = paused; }

void App::RequestQuit() { Current().quitRequested = true; }
bool App::IsQuitRequested() { return Current().quitRequested; }
bool App::IsQuitting() { return Current().quitting; }
void App::SetQuitting() { Current().quitting = true; }

Event<bool>& App::OnPause() { return Current().onPause; }
Event<bool>& App::OnFocus() { return Current().onFocus; }
Event<>& App::OnQuit() { return Current().onQuit; }

}  // namespace mall
