#include "playtest/command_line.h"

#include <gmock/gmock.h>

namespace mall {
namespace {

// What the parse made of the arguments, or the first line of why it refused them.
std::string Parse(std::vector<std::string> arguments) {
    CLI::App commandLine;
    PlaytestOptions options;
    DeclareOptions(commandLine, options);
    std::ranges::reverse(arguments);  // CLI11 takes them from the back
    try {
        commandLine.parse(arguments);
    } catch (const CLI::ParseError& error) {
        return std::string("refused: ") + error.what();
    }
    return "save in '" + options.app.dataDir.string() + "'";
}

TEST(PlaytestCommandLine, RefusesASaveFolderThatIsMissingOrEmpty) {
    EXPECT_EQ(Parse({"--data-dir", "saves"}), "save in 'saves'");
    EXPECT_THAT(Parse({"--data-dir", ""}),
                testing::AllOf(testing::StartsWith("refused: --data-dir"), testing::HasSubstr("the folder is empty")));
    EXPECT_THAT(Parse({}), testing::StartsWith("refused: --data-dir is required"));
}

}  // namespace
}  // namespace mall
