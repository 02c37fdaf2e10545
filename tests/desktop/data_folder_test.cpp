/*
 * Checks how the data folder is chosen from a given path, two environment variables and the user
 * database, one table row per situation. Each row is turned into a DataFolderSources whose lambdas
 * answer from local data, so the machine's real environment has no influence. ChooseDataFolder
 * then returns a folder, a refusal and warnings, and all three are compared with the row.
 */
#include "desktop/data_folder.h"

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mall {
namespace {

// Marks a source as absent, which is not the same as "": the checks below test the pointer, so an
// empty string still counts as set.
constexpr const char* kUnset = nullptr;

// The rows fix the order: the given folder, then XDG_DATA_HOME, then HOME, then the database. A
// given folder is taken as it stands, even the relative "saves", while a given "" is refused
// although HOME is usable. A relative variable is passed over with a warning, an empty one
// silently, and a relative database entry is refused without a warning.
TEST(DataFolder, TakesOnlyAnAbsoluteFolderAndRefusesWhenThereIsNone) {
    const struct {
        const char* given;  // --data-dir, unset when not given
        const char* home;
        const char* dataHome;      // XDG_DATA_HOME
        const char* databaseHome;  // what the user database holds for the user
        const char* folder;        // empty when the game is refused
        // Holds only the start of the message, such as "HOME=ann"; the check below adds the rest.
        const char* warning;       // a variable passed over
    } cases[] = {
        {kUnset, "/home/ann", kUnset, "/home/db", "/home/ann/.local/share/mall", kUnset},
        {kUnset, "/home/ann", "/data", "/home/db", "/data/mall", kUnset},
        {kUnset, "/home/ann", "/data/", "/home/db", "/data/mall", kUnset},
        {kUnset, "/home/ann", "", "/home/db", "/home/ann/.local/share/mall", kUnset},
        {kUnset, "/home/ann", "data", "/home/db", "/home/ann/.local/share/mall", "XDG_DATA_HOME=data"},
        {kUnset, "/home/ann", "./data", kUnset, "/home/ann/.local/share/mall", "XDG_DATA_HOME=./data"},
        {kUnset, kUnset, "/data", kUnset, "/data/mall", kUnset},
        {kUnset, kUnset, kUnset, "/home/db", "/home/db/.local/share/mall", kUnset},
        {kUnset, kUnset, "", "/home/db", "/home/db/.local/share/mall", kUnset},
        {kUnset, kUnset, "data", "/home/db", "/home/db/.local/share/mall", "XDG_DATA_HOME=data"},
        {kUnset, "", kUnset, "/home/db", "/home/db/.local/share/mall", kUnset},
        {kUnset, "ann", kUnset, "/home/db", "/home/db/.local/share/mall", "HOME=ann"},
        {kUnset, kUnset, kUnset, kUnset, "", kUnset},
        {kUnset, kUnset, "data", kUnset, "", "XDG_DATA_HOME=data"},
        {kUnset, "ann", "", kUnset, "", "HOME=ann"},
        {kUnset, kUnset, kUnset, "", "", kUnset},
        {kUnset, kUnset, kUnset, "db", "", kUnset},
        {"", "/home/ann", "/data", "/home/db", "", kUnset},
        {"", kUnset, kUnset, kUnset, "", kUnset},
        {"/saves", kUnset, kUnset, kUnset, "/saves", kUnset},
        {"/saves", "/home/ann", "/data", "/home/db", "/saves", kUnset},
        {"saves", "/home/ann", "data", "/home/db", "saves", kUnset},
    };
    for (const auto& [given, home, dataHome, databaseHome, folder, warning] : cases) {
        SCOPED_TRACE(testing::Message() << "given '" << (given ? given : "unset") << "' HOME "
                                        << (home ? home : "unset") << " XDG_DATA_HOME "
                                        << (dataHome ? dataHome : "unset") << " database "
                                        << (databaseHome ? databaseHome : "none"));
        // Built anew for each row, so a variable from one row cannot leak into the next.
        std::map<std::string, std::string> environment;
        if (home) environment["HOME"] = home;
        if (dataHome) environment["XDG_DATA_HOME"] = dataHome;
        // Both lambdas capture by reference, so machine must not outlive this pass of the loop.
        const DataFolderSources machine{.environment = [&](const char* name) -> std::optional<std::string> {
                                            const auto value = environment.find(name);
                                            if (value == environment.end()) return std::nullopt;
                                            return value->second;
                                        },
                                        .userDatabaseHome = [&]() -> std::optional<std::string> {
                                            // Needed because building a std::string from a null
                                            // pointer is undefined.
                                            if (!databaseHome) return std::nullopt;
                                            return databaseHome;
                                        }};

        // A given "" becomes an optional that holds an empty path, not nullopt, which is how the
        // rows tell the two apart.
        const DataFolderChoice choice =
            ChooseDataFolder(given ? std::optional<std::filesystem::path>(given) : std::nullopt, machine);
        EXPECT_EQ(choice.folder.string(), folder);
        if (choice.folder.empty()) {
            EXPECT_THAT(choice.refusal, testing::HasSubstr("pass --data-dir"));
        } else {
            EXPECT_EQ(choice.refusal, "");
        }
        if (warning) {
            // ElementsAre also demands that this is the only warning.
            EXPECT_THAT(choice.warnings,
                        testing::ElementsAre(std::string(warning) + " is not an absolute path; it is ignored"));
        } else {
            EXPECT_THAT(choice.warnings, testing::IsEmpty());
        }
    }
}

}  // namespace
}  // namespace mall
