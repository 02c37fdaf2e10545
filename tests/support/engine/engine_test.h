// The fixture that steps a scene without a window. A test fails if an exception went uncaught in it, unless it says
// that it expects some.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/time.h"

namespace mall {

class EngineTest : public testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60;

    struct LogLine {
        LogLevel level;
        std::string text;
    };

    // The engine is running, with an empty scene and a fresh data folder of its own.
    EngineTest();
    ~EngineTest() override;
    // Quits while the derived fixture is still there for the last callbacks to use.
    void TearDown() override;

    // Quits, and starts a new engine from `settings` on the same data folder.
    void Relaunch();

    // Builds into the scene as a scene function does: everything is validated and woken together at the end.
    void Build(const Prefab& build);

    // A component on a node of its own.
    template <class T, class... Args>
    Ref<T> Spawn(Args&&... args) {
        return Scene::Root().AddChild(TypeName(typeid(T))).Add<T>(std::forward<Args>(args)...);
    }

    void Step(int frames = 1);
    // Real seconds, at 60 frames to each.
    void Run(double seconds);
    // False if the condition did not come true in time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds = 30);

    // Presses the visible button of this name or text and steps until the click has come. Throws, and so fails the
    // test, if there is none or it is covered.
    void Tap(std::string_view nameOrText);
    void TapAt(Vec2 pixel);
    // Presses and slides, a step a frame. The finger stays down until Input::Release.
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    // Whether a text on the screen contains this one.
    bool Shows(std::string_view text) const;

    // Lines containing the text, whether or not the logger was on.
    int CountLogged(std::string_view text) const;
    bool Logged(std::string_view text) const { return CountLogged(text) > 0; }
    // Warnings, errors and exceptions.
    std::vector<std::string> Complaints() const;

    void ExpectUncaughtErrors(int count) { expectedErrors_ += count; }

    // An owner for the test's own event handlers.
    Object listener;
    AppSettings settings;
    std::vector<LogLine> log;
    std::unique_ptr<Engine> engine;

private:
    void StartEngine();
    void StopEngine();

    std::filesystem::path scratchDir_;
    int expectedErrors_ = 0;
    int uncaughtErrors_ = 0;
};

}  // namespace mall
