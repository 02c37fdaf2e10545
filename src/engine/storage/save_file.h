// The file behind Prefs: save.db, an SQLite database with the one table prefs(key, value).
//
// Whenever the process dies, the file holds either all of a commit or none of it. Until it is closed, the
// latest commits are in save.db-wal beside it. A power cut may take those of the last seconds, but damages nothing.
//
// The log is folded back into the file whenever it holds kLogPages, and cut back to kLogBytes then, so that it never
// takes much of a small disk. A commit that finds the disk full empties the log and asks for the game's spare room
// (SpareRoom) before it gives up. A commit that finds the file it has open gone from the folder, another file in its
// place, or a commit of another program's in it (changed in place, in the file or only in the log), writes the whole
// state again, to the folder as it now is, and keeps what the other program left there aside.
//
// The files are the game's own (own_file.h). A link, a folder or a pipe in the place of save.db is set aside as a
// damaged file is; one in the place of the log or its index is set aside before the file is opened. A file or log
// with another name as well is played on in a copy of its own, and an index with another name as well is set aside.
// Once SQLite has opened the log and its index they are looked at again, and what was laid there in the meantime is
// set aside or copied in the same way before the game writes: the log is never written through, but SQLite may have
// begun its index in a file laid there in that moment. A file, log or index open that is given another name is then
// as one that was replaced. The log and its index take the save's rights whenever they cannot be written and the save
// can: SQLite makes them with the save's, which a save that was read-only once would leave them with. Another user's,
// which the game cannot give rights to, are never written: the log is played on in a copy of the game's own, and the
// index set aside. A save opened while it could not be written is opened again at the first commit after it can.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

#include "engine/storage/prefs.h"

struct sqlite3;

namespace mall {

using PrefValues = std::map<std::string, PrefValue, std::less<>>;

class SaveFile {
public:
    // How long a launch waits for another program to let go of the file before it gives up.
    static constexpr std::chrono::milliseconds kBusyTimeout{3000};
    // The game's save fits in a few pages; a flush adds one or two to the log.
    static constexpr int kLogPages = 64;
    static constexpr std::int64_t kLogBytes = 256 * 1024;

    // Claims the folder for as long as the object lives. Throws SaveUnavailable.
    explicit SaveFile(const std::filesystem::path& folder);

    // A damaged file is set aside under a new name and reads as empty. Throws SaveUnavailable.
    PrefValues Load();
    // Where Load set the damaged file aside; empty if it did not.
    const std::filesystem::path& KeptAs() const { return keptAs_; }

    // Stores the value of each changed key, and drops those that no longer have one; or, if the file open is no
    // longer the one in the folder, stores all the values afresh. Throws std::runtime_error, and then does the whole
    // of it at the next commit.
    void Commit(const PrefValues& values, const std::set<std::string>& changedKeys);
    // Whether a commit has written the whole state again since the last call, the file it had open being gone or
    // written by another program; and then where what lay in its place was kept aside, or an empty path if nothing
    // did.
    std::optional<std::filesystem::path> TakeRewritten() {
        if (!std::exchange(wasRewritten_, false)) return std::nullopt;
        return std::exchange(replacedKeptAs_, {});
    }

private:
    // Which file a path leads to, for as long as it is not removed.
    struct Identity {
        dev_t device;
        ino_t inode;
        bool operator==(const Identity&) const = default;
    };
    // What the last of the game's own writes left in the file. Another save copied over it keeps the file's identity,
    // but not these; in write-ahead mode only the game's own folds of the log touch the file.
    struct Stamp {
        off_t size;
        time_t modifiedSeconds;
        long modifiedNanoseconds;
        bool operator==(const Stamp&) const = default;
    };
    // Nothing if there is nothing at the path, or it cannot be looked at just now.
    static std::optional<Identity> IdentityOf(const std::filesystem::path& path);
    static Stamp StampOf(const struct stat& status);
    // Whether the path no longer leads to the file known: there is nothing there, or another file, or, but for a
    // folder, the file has another name as well, and so is somebody else's too. A path that cannot be looked at just
    // now, with the folder's rights taken away, is taken to lead there still, as the open file does.
    static bool HasMoved(const std::filesystem::path& path, const std::optional<Identity>& known,
                         bool isFolder = false);

    // The system lets go of it when the process ends, however it ends.
    class FolderLock {
    public:
        explicit FolderLock(const std::filesystem::path& folder);
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        ~FolderLock();

        // Whether the folder at this path is still the one locked.
        bool Holds(const std::filesystem::path& folder) const { return !HasMoved(folder, identity_, true); }
        // Locks the folder now at this path, making it if there is none, and lets go of the one before. Throws
        // SaveUnavailable, and keeps the one before then.
        void Follow(const std::filesystem::path& folder);

    private:
        int descriptor_;
        Identity identity_;
    };

    struct Closer {
        void operator()(sqlite3* database) const;
    };

    sqlite3* Database();
    // Whether the log and its index, where there are any, are regular files of the game's own, and the ones known.
    // Learns those that are not known yet. Once SQLite has opened them, and before it writes to the log.
    bool HasOwnSideFiles();
    // How many commits of other programs' the database has seen; nothing when it cannot be read just now.
    std::optional<std::int64_t> OthersCommits() const;
    bool IsWrittenByAnother() const;
    PrefValues ReadAll();
    enum class Outcome { Written, NotOwnSideFiles, WrittenByAnother };
    // Writes nothing where a side file is no longer the game's own, or another program has committed since the game
    // last looked; the whole state is then to be written again, to files made anew.
    Outcome Write(const PrefValues& values, const std::set<std::string>& changedKeys);
    // The statements of a commit, in its transaction.
    void WriteIn(const PrefValues& values, const std::set<std::string>& changedKeys);
    static bool IsWritingAhead(sqlite3* database);
    void FoldLogBack();
    std::filesystem::path LogPath() const { return path_.string() + "-wal"; }
    std::filesystem::path IndexPath() const { return path_.string() + "-shm"; }
    // Only where another program has turned the file back from writing ahead.
    std::filesystem::path RollbackJournalPath() const { return path_.string() + "-journal"; }

    bool IsStillInPlace() const;
    // Whether the path no longer leads to the file open as the game last wrote it.
    bool FileHasMoved() const;
    // After each of the game's own writes to the file, which another program's do not match.
    void NoteOwnWrite();
    void LetGo();
    void Reclaim();
    std::filesystem::path SetAside(std::string_view kind);

    FolderLock lock_;
    std::filesystem::path path_;
    std::filesystem::path keptAs_;
    std::unique_ptr<sqlite3, Closer> database_;
    bool writesAhead_ = false;
    // Of the file, the log and its index that the database had open; the side files' once it has them.
    std::optional<Identity> fileIdentity_;
    std::optional<Identity> logIdentity_;
    std::optional<Identity> indexIdentity_;
    // Of the database open, when the game opened it: the game's own commits do not count.
    std::optional<std::int64_t> othersCommits_;
    // Whether the file could not be written as the database was opened, which SQLite then keeps read-only for as long
    // as it is open: it is opened again once the file can be written.
    bool isOpenReadOnly_ = false;
    std::optional<Stamp> fileStamp_;
    bool mustWriteWhole_ = false;
    bool wasRewritten_ = false;
    std::filesystem::path replacedKeptAs_;
};

}  // namespace mall
