#include <cstdlib>
#include <list>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"

namespace mall {
namespace {

// Like a director that queues shows: each waiting routine leaves its own entry in the queue however it ends.
struct Queue : Component {
    std::list<int> waiting;

    void Start() override {
        for (int show = 0; show < 3; ++show) StartRoutine(Wait(show));
    }

    Routine Wait(int show) {
        int& entry = waiting.emplace_back(show);
        const Finally leaveQueue([=, this] { waiting.remove_if([&](const int& each) { return &each == &entry; }); });
        co_await WaitSeconds(60);
    }
};

class ProcessEnd : public testing::Test {
protected:
    ProcessEnd() {
        std::string path = std::filesystem::temp_directory_path() / "mall-exit-XXXXXX";
        if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create " + path);
        settings.dataDir = path;
    }
    ~ProcessEnd() override {
        std::error_code ignored;
        std::filesystem::remove_all(settings.dataDir, ignored);
    }

    // A library that gives up calls exit() with the game in full swing: a scene, routines waiting, a write pending.
    [[noreturn]] void ExitInTheMiddleOfARun() const {
        Engine engine(settings);
        Scene::Root().AddChild("director").Add<Queue>();
        for (int frame = 0; frame < 10; ++frame) engine.Frame(1.0f / 60);
        Prefs::SetInt("pending", 7);
        std::exit(kStatus);
    }

    static constexpr int kStatus = 3;
    AppSettings settings;
};

TEST_F(ProcessEnd, AnExitInTheMiddleOfARunEndsTheProcessQuietlyAndKeepsWhatWasPending) {
    testing::GTEST_FLAG(death_test_style) = "fast";  // the same folder as the test
    EXPECT_EXIT(ExitInTheMiddleOfARun(), testing::ExitedWithCode(kStatus), testing::Not(testing::HasSubstr("ERROR")));

    const Engine engine(settings);
    EXPECT_EQ(Prefs::GetInt("pending"), 7);
}

}  // namespace
}  // namespace mall
