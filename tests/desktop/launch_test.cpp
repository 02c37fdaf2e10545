/*
 * Launches the game in this process with made-up command lines and checks how a failure is
 * reported: on stderr, through the callback that shows a message, and by the exit status. Run
 * gathers all three, replacing the printed text at each launch but adding to the messages shown.
 * Running out of memory is tried in a child process instead, whose stderr and exit status are what
 * the parent can see.
 */
#include "desktop/launch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/save_file.h"
#include "support/engine/x_server.h"

namespace mall {
namespace {

class Launch : public testing::Test {
protected:
    Launch() {
        // mkdtemp writes the folder's name over the six X's, so the path has to be a string that
        // can be changed.
        std::string path = std::filesystem::temp_directory_path() / "mall-launch-XXXXXX";
        if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create " + path);
        folder = path;
        // No window can open, so that a launch that gets past the save is refused too, and no test shows one.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~Launch() override {
        unsetenv("SDL_VIDEODRIVER");
        // With an error code, a failed removal is reported here instead of thrown out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "mall");
        std::vector<const char*> argv;
        // The pointers lead into arguments, so they are taken after the insertion above, which
        // moves the strings.
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        testing::internal::CaptureStderr();
        const int status = RunDesktop(
            static_cast<int>(argv.size()), argv.data(), [](Engine&) {},
            [this](const std::string& message) { shown.push_back(message); });
        printed = testing::internal::GetCapturedStderr();
        return status;
    }

    std::filesystem::path folder;
    std::vector<std::string> shown;
    std::string printed;
};

TEST_F(Launch, EachRefusalIsShownAsWellAsPrintedAndFailsTheLaunch) {
    const std::filesystem::path file = folder / "a file";
    std::ofstream(file) << "not a folder";
    const std::filesystem::path taken = folder / "taken";
    // Holds the save in this folder until the test ends, for the third case to run into.
    const SaveFile otherGame(taken);
    const struct {
        const char* name;
        std::string dataDir;
        const char* reason;
    } cases[] = {
        {"an empty folder", "", "--data-dir is empty"},
        {"a file for a folder", file.string(), "Cannot keep the save in"},
        {"another game on the save", taken.string(), "Another game is already using the save"},
        {"no screen", (folder / "free").string(), ""},
    };
    for (const auto& [name, dataDir, reason] : cases) {
        SCOPED_TRACE(name);
        shown.clear();
        EXPECT_EQ(Run({"--data-dir", dataDir}), EXIT_FAILURE);
        EXPECT_THAT(shown, testing::ElementsAre(testing::HasSubstr(reason)));
        // A failed expectation does not stop the test, so an empty list must not be indexed. The
        // equality also rules out any other output on stderr.
        if (!shown.empty()) EXPECT_EQ(printed, "mall: " + shown[0] + "\n");
    }
}

TEST_F(Launch, AGameThatRunsOutOfMemorySaysSoInPlainWords) {
    const XServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "needs an X display of its own, from an Xvfb that answers within 10 s";
    // In a process of its own, which opens a real window.
    testing::GTEST_FLAG(death_test_style) = "fast";
    const auto launch = [&] {
        setenv("DISPLAY", server.Display().c_str(), 1);
        // An override outranks the environment, where the fixture has put the dummy driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        const std::string dataDir = (folder / "save").string();
        const char* argv[] = {"mall", "--data-dir", dataDir.c_str()};
        const int status = RunDesktop(
            3, argv, [](Engine&) { throw std::bad_alloc(); },
            [](const std::string& message) { std::fprintf(stderr, "shown: %s\n", message.c_str()); });
        // Ends the child without running the fixture's destructor, which would remove the folder
        // that the parent still uses.
        std::_Exit(status);
    };
    EXPECT_EXIT(launch(), testing::ExitedWithCode(EXIT_FAILURE),
                testing::HasSubstr("mall: There is not enough memory to run the game.\n"
                                   "shown: There is not enough memory to run the game.\n"));
}

TEST_F(Launch, AMistakeOnTheCommandLineIsOnlyPrinted) {
    for (const char* mistake : {"--no-such-option", "--data-dir"}) {
        EXPECT_NE(Run({mistake}), EXIT_SUCCESS) << mistake;
        EXPECT_THAT(printed, testing::HasSubstr(mistake));
    }
    // One check covers both launches, since shown keeps its messages from one Run to the next.
    EXPECT_THAT(shown, testing::IsEmpty());
}

}  // namespace
}  // namespace mall
