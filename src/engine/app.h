// What the running application knows about itself, and everything that is injected into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/event.h"

namespace mall {

struct AppSettings {
    // Where the player's state is kept. Empty: nothing is written to disk.
    std::filesystem::path dataDir;
    // The shipped data/ folder. Empty: the one beside the program's folder.
    std::filesystem::path assetDir;
    // Empty: config/ in the asset folder.
    std::filesystem::path configDir;

    std::uint64_t seed = 1;

    // The wall clock, as seconds since 1970 UTC. Without one it reads `launchUnixSeconds` plus real time.
    std::function<double()> wallClock;
    double launchUnixSeconds = 1769860800;  // 2026-01-31 12:00
    // Local time minus UTC, in minutes, at a moment given as seconds since 1970 UTC; it changes with summer time.
    // Without one, local time is UTC.
    std::function<int(double unixSeconds)> utcOffsetMinutes;

    std::string version = "1.0.0";
    std::string packageId = "org.example.mall";
    std::string platform = "android";
    bool isEditor = false;
    bool isDevelopmentBuild = false;

    // In pixels. The window keeps it up to date.
    int screenWidth = 540;
    int screenHeight = 960;
};

class App {
public:
    // The folders are filled in.
    static AppSettings& Settings();

    static double UnixSeconds();

    static bool HasFocus();
    static bool IsPaused();

    // Asks whoever drives the frames to quit after this one.
    static void RequestQuit();
    static bool IsQuitRequested();
    static bool IsQuitting();

    // For objects outside the scene. Each is raised after the components' callbacks, while the scene still lives.
    static Event<bool>& OnPause();
    static Event<bool>& OnFocus();
    static Event<>& OnQuit();

private:
    friend class Engine;

    struct State;
    static State& Current();
    static void Configure(AppSettings settings);
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static void SetQuitting();
};

}  // namespace mall
