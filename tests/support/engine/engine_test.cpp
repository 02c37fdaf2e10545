/*
 * Runs an engine on a scratch folder and moves it on by fixed frames, so a test's seconds are
 * counted in steps and not in machine time. The constructor and Relaunch start engines through
 * StartEngine, and StopEngine ends each one and adds up its uncaught errors. The log and that sum
 * carry on across relaunches, and the destructor judges the total.
 */
#include "support/engine/engine_test.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/errors.h"
#include "engine/widgets/screen_reader.h"

namespace mall {

namespace {

std::filesystem::path MakeScratchDir() {
    // mkdtemp writes the unique name over the X's in place, so `path` holds the real folder
    // afterwards.
    std::string path = std::filesystem::temp_directory_path() / "mall-test-XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create " + path);
    return path;
}

// Rounded because kFrame, as a float, is slightly over 1/60: one second divides to about
// 59.999997, which truncation would make 59 frames.
int FramesIn(double seconds) { return static_cast<int>(std::lround(seconds / EngineTest::kFrame)); }

}  // namespace

EngineTest::EngineTest() : scratchDir_(MakeScratchDir()) {
    settings.dataDir = scratchDir_;
    StartEngine();
}

EngineTest::~EngineTest() {
    StopEngine();
    // Compared after StopEngine, which adds the last engine's errors, those raised while quitting
    // included.
    EXPECT_EQ(uncaughtErrors_, expectedErrors_) << "Uncaught exceptions. " << testing::PrintToString(Complaints());
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir_, ignored);
}

void EngineTest::TearDown() {
    if (engine) engine->Quit();
}

void EngineTest::Relaunch() {
    StopEngine();
    StartEngine();
}

void EngineTest::StartEngine() {
    engine = std::make_unique<Engine>(settings);
    Log::SetHandler([](LogLevel, std::string_view) {});
    Log::SetTap([this](LogLevel level, std::string_view line) { log.push_back({level, std::string(line)}); });
}

void EngineTest::StopEngine() {
    if (!engine) return;
    // After TearDown this is the second Quit on the same engine.
    engine->Quit();
    uncaughtErrors_ += Errors::UncaughtCount();
    engine.reset();
}

void EngineTest::Build(const Prefab& build) {
    SceneBuild building;
    build(Scene::Root());
    building.Finish();
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine->Frame(kFrame);
}

void EngineTest::Run(double seconds) { Step(FramesIn(seconds)); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    // Checks before the first step and again after the last, so a timeout of 0 still tests the
    // condition once.
    for (int framesLeft = FramesIn(timeoutSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0) return false;
        Step();
    }
    return true;
}

void EngineTest::Tap(std::string_view nameOrText) {
    ScreenReader::Tap(nameOrText);
    Step(ScreenReader::kTapFrames);
}

void EngineTest::TapAt(Vec2 pixel) {
    Input::Press(pixel);
    Input::Release();
    Step(ScreenReader::kTapFrames);
}

void EngineTest::Drag(Vec2 from, Vec2 to, int frames) {
    Input::Press(from);
    Step();
    // Ends exactly on `to`: with 10 frames the finger is at 0.1, 0.2 and so on to 1.0 of the way,
    // after 11 steps in all.
    for (int frame = 1; frame <= frames; ++frame) {
        Input::Move(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        Step();
    }
}

bool EngineTest::Shows(std::string_view text) const {
    return std::ranges::any_of(ScreenReader::Texts(),
                               [&](const std::string& shown) { return shown.find(text) != shown.npos; });
}

int EngineTest::CountLogged(std::string_view text) const {
    int count = 0;
    for (const LogLine& line : log) count += line.text.find(text) != std::string::npos;
    return count;
}

std::vector<std::string> EngineTest::Complaints() const {
    std::vector<std::string> complaints;
    for (const LogLine& line : log) {
        if (line.level != LogLevel::Info) complaints.push_back(line.text);
    }
    return complaints;
}

}  // namespace mall
