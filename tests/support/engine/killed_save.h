#pragma once

#include <filesystem>

namespace mall {

// A new folder with the save as it would be if the running game were killed now.
inline std::filesystem::path SaveAfterAKill(const std::filesystem::path& dataDir) {
    const std::filesystem::path survivor = dataDir / "killed";
    std::filesystem::remove_all(survivor);
    std::filesystem::create_directory(survivor);
    for (const char* file : {"save.db", "save.db-wal"}) {
        if (std::filesystem::exists(dataDir / file)) std::filesystem::copy(dataDir / file, survivor);
    }
    return survivor;
}

}  // namespace mall
