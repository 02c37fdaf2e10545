/*
 * Decides where the save lives without touching the disk. ChooseDataFolder tries the given folder,
 * XDG_DATA_HOME and the home folder in that order, and reads the machine only through
 * DataFolderSources, which ThisMachine fills with the real lookups. Settings passed over on the
 * way gather as warnings in the result, even when a later source succeeds.
 */
#include "desktop/data_folder.h"

#include <cerrno>
#include <cstdlib>

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

namespace mall {
namespace {

constexpr auto kGameFolder = "mall";

// An unset or empty variable is quietly passed over; a relative one with a warning.
std::optional<std::filesystem::path> AbsoluteFolder(const char* variable, const DataFolderSources& machine,
                                                    std::vector<std::string>& warnings) {
    const std::optional<std::string> value = machine.environment(variable);
    if (!value || value->empty()) return std::nullopt;
    const std::filesystem::path folder = *value;
    if (folder.is_absolute()) return folder;
    warnings.push_back(fmt::format("{}={} is not an absolute path; it is ignored", variable, *value));
    return std::nullopt;
}

// A relative HOME leaves its warning behind and the user database is still asked. A relative
// folder from the database counts as none.
std::optional<std::filesystem::path> HomeFolder(const DataFolderSources& machine, std::vector<std::string>& warnings) {
    if (auto home = AbsoluteFolder("HOME", machine, warnings)) return home;
    const std::optional<std::string> home = machine.userDatabaseHome();
    if (!home || !std::filesystem::path(*home).is_absolute()) return std::nullopt;
    return *home;
}

std::optional<std::string> UserDatabaseHome() {
    // sysconf gives -1 when the system names no limit, hence the 1024. The figure is only a
    // suggestion, so the loop below doubles the buffer for as long as ERANGE says the entry did
    // not fit: 1024, 2048, 4096.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024, '\0');
    passwd entry{};
    passwd* found = nullptr;
    int failure = 0;
    while ((failure = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    // A user without an entry is no failure to getpwuid_r: it returns 0 and leaves found null, so
    // both are tested.
    if (failure != 0 || !found || !found->pw_dir) return std::nullopt;
    // pw_dir points into buffer, so it has to be copied into the returned string before buffer
    // goes.
    return found->pw_dir;
}

}  // namespace

DataFolderChoice ChooseDataFolder(const std::optional<std::filesystem::path>& given, const DataFolderSources& machine) {
    DataFolderChoice choice;
    // An empty path is not the same as no path: it stops here with a refusal and does not fall
    // through to the environment.
    if (given && given->empty()) {
        choice.refusal = "the folder given by --data-dir is empty; pass --data-dir DIR, or leave it out";
    } else if (given) {
        choice.folder = *given;
    } else if (const auto dataHome = AbsoluteFolder("XDG_DATA_HOME", machine, choice.warnings)) {
        choice.folder = *dataHome / kGameFolder;
    } else if (const auto home = HomeFolder(machine, choice.warnings)) {
        // With HOME=/home/player this gives /home/player/.local/share/mall.
        choice.folder = *home / ".local/share" / kGameFolder;
    } else {
        choice.refusal =
            "cannot tell where to keep the save: HOME is unset or not an absolute path, and the user database gives "
            "no home folder; pass --data-dir DIR";
    }
    return choice;
}

DataFolderSources ThisMachine() {
    return {.environment = [](const char* name) -> std::optional<std::string> {
                const char* value = std::getenv(name);
                // A std::string must not be built from a null pointer, so an unset variable is
                // caught first.
                if (!value) return std::nullopt;
                return value;
            },
            .userDatabaseHome = UserDatabaseHome};
}

}  // namespace mall
