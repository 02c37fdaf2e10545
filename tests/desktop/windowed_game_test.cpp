/*
 * Plays the game in a window that is bound to be refused, to learn from the exception how far the
 * start got. A busy save is reported as SaveUnavailable and a refused window as
 * DisplayUnavailable, so the type shows which check came first.
 */
#include "desktop/windowed_game.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/display.h"
#include "engine/storage/prefs.h"
#include "engine/storage/save_file.h"

namespace mall {
namespace {

class WindowedGame : public testing::Test {
protected:
    WindowedGame() {
        std::string path = std::filesystem::temp_directory_path() / "mall-window-XXXXXX";
        if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create " + path);
        settings.dataDir = path;
        // A driver whose windows nobody can see, which the game refuses: reaching the window throws.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~WindowedGame() override {
        unsetenv("SDL_VIDEODRIVER");
        std::error_code ignored;
        std::filesystem::remove_all(settings.dataDir, ignored);
    }

    void Play() {
        PlayInWindow(settings, [this](Engine&) { installed = true; });
    }

    AppSettings settings;
    bool installed = false;
};

TEST_F(WindowedGame, ASecondGameOnTheSaveIsRefusedBeforeItsWindowWouldOpen) {
    {
        // Holds the save until the end of this block, which frees it for the second attempt below.
        const SaveFile otherGame(settings.dataDir);
        EXPECT_THAT([this] { Play(); }, testing::ThrowsMessage<SaveUnavailable>(testing::HasSubstr(
                                            "Another game is already using the save in " + settings.dataDir.string())));
    }
    EXPECT_THROW(Play(), DisplayUnavailable);  // with the save free, the window comes next
    // Neither attempt got as far as installing the game.
    EXPECT_FALSE(installed);
}

}  // namespace
}  // namespace mall
