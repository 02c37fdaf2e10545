// The file behind Prefs: save.db, an SQLite database with the one table prefs(key, value).
//
// Whenever the process dies, the file holds either all of a commit or none of it. Until it is closed, the
// latest commits are in save.db-wal beside it. A power cut may take those of the last seconds, but damages nothing.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/storage/prefs.h"

struct sqlite3;

namespace mall {

using PrefValues = std::map<std::string, PrefValue, std::less<>>;

class SaveFile {
public:
    // How long a launch waits for another program to let go of the file before it gives up.
    static constexpr std::chrono::milliseconds kBusyTimeout{3000};

    // Claims the folder for as long as the object lives. Throws SaveUnavailable.
    explicit SaveFile(const std::filesystem::path& folder);

    // A damaged file is set aside under a new name and reads as empty. Throws SaveUnavailable.
    PrefValues Load();
    // Where Load set the damaged file aside; empty if it did not.
    const std::filesystem::path& KeptAs() const { return keptAs_; }

    // Stores the value of each changed key, and drops those that no longer have one. Throws std::runtime_error.
    void Commit(const PrefValues& values, const std::set<std::string>& changedKeys);

private:
    // The system lets go of it when the process ends, however it ends.
    class FolderLock {
    public:
        explicit FolderLock(const std::filesystem::path& folder);
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        ~FolderLock();

    private:
        int descriptor_;
    };

    struct Closer {
        void operator()(sqlite3* database) const;
    };

    sqlite3* Database();
    PrefValues ReadAll();
    std::filesystem::path SetAside();

    FolderLock lock_;
    std::filesystem::path path_;
    std::filesystem::path keptAs_;
    std::unique_ptr<sqlite3, Closer> database_;
    bool writesAhead_ = false;
};

}  // namespace mall
