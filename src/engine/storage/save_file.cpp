#include "engine/storage/save_file.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/storage/own_file.h"
#include "engine/storage/spare_room.h"
#include "engine/text/numbers.h"

namespace mall {

namespace {

namespace fs = std::filesystem;

struct DatabaseError : std::runtime_error {
    DatabaseError(int resultCode, const std::string& message, int extendedCode = 0, int systemError = 0)
        : std::runtime_error(message), code(resultCode), extendedCode(extendedCode), systemError(systemError) {}
    // The system's reason is taken as the statement fails: SQLite keeps it only for some of its failures, and keeps
    // it after them.
    explicit DatabaseError(sqlite3* database, int systemError = 0)
        : DatabaseError(sqlite3_errcode(database), Describe(database), sqlite3_extended_errcode(database),
                        systemError != 0 ? systemError : sqlite3_system_errno(database)) {}

    // The contents are at fault (a plain error is a table of another shape), rather than the disk or its permissions.
    bool IsDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }
    bool IsLocked() const { return (code & 0xff) == SQLITE_BUSY; }
    // SQLite says that the disk is full when it is, but a file grown past its limit or its owner's quota gives a plain
    // write error, as a failing disk does: the system says which.
    bool MayLackRoom() const {
        const bool isWriteError = extendedCode == SQLITE_IOERR_WRITE || extendedCode == SQLITE_IOERR_TRUNCATE ||
                                  extendedCode == SQLITE_IOERR_SHMSIZE;
        const bool isOutOfRoom = systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT;
        return code == SQLITE_FULL || (isWriteError && isOutOfRoom);
    }

    int code;
    int extendedCode;
    int systemError;

private:
    // SQLite says only "disk I/O error" when the disk is full or the folder is read-only; the system says which.
    static std::string Describe(sqlite3* database) {
        std::string message = sqlite3_errmsg(database);
        const int primaryCode = sqlite3_errcode(database) & 0xff;
        const bool isSystemFailure = primaryCode == SQLITE_IOERR || primaryCode == SQLITE_FULL ||
                                     primaryCode == SQLITE_CANTOPEN || primaryCode == SQLITE_READONLY;
        if (const int systemError = sqlite3_system_errno(database); isSystemFailure && systemError != 0) {
            message += fmt::format(" ({})", std::strerror(systemError));
        }
        return message;
    }
};

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : database_(database) {
        Check(sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    template <class... Parameters>
    void Run(const Parameters&... parameters) {
        [[maybe_unused]] int position = 0;
        (Check(Bind(++position, parameters)), ...);
        NextRow();
        sqlite3_reset(statement_);
    }

    bool NextRow() {
        errno = 0;
        const int result = sqlite3_step(statement_);
        const int systemError = errno;
        if (result != SQLITE_ROW && result != SQLITE_DONE) throw DatabaseError(database_, systemError);
        return result == SQLITE_ROW;
    }

    std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

    std::string Text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return {bytes, bytes + sqlite3_column_bytes(statement_, column)};
    }

    PrefValue Value(int column) const {
        switch (sqlite3_column_type(statement_, column)) {
            case SQLITE_INTEGER: return SaturateToInt(sqlite3_column_double(statement_, column));
            case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(statement_, column));
            case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();  // which SQLite stores as NULL
            default: return Text(column);
        }
    }

private:
    void Check(int result) const {
        if (result != SQLITE_OK) throw DatabaseError(database_);
    }

    int Bind(int position, int value) { return sqlite3_bind_int(statement_, position, value); }
    int Bind(int position, float value) { return sqlite3_bind_double(statement_, position, value); }
    int Bind(int position, const std::string& text) {
        return sqlite3_bind_text64(statement_, position, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int Bind(int position, const PrefValue& value) {
        return std::visit([&](const auto& held) { return Bind(position, held); }, value);
    }

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

// Rolls back unless it is committed.
class Transaction {
public:
    explicit Transaction(sqlite3* database) : database_(database) { Statement(database, "BEGIN IMMEDIATE").Run(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() { RollBack(); }

    void Commit() { Statement(database_, "COMMIT").Run(); }
    void RollBack() {
        if (!sqlite3_get_autocommit(database_)) sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* database_;
};

// While it lives, a statement that finds the file locked by another program tries again until the lock is let go, or
// until the launch has waited long enough. A flush never waits: it runs on the frame, and a failed one is tried again.
class WaitWhileLocked {
public:
    explicit WaitWhileLocked(sqlite3* database) : database_(database) {
        sqlite3_busy_timeout(database, static_cast<int>(SaveFile::kBusyTimeout.count()));
    }
    WaitWhileLocked(const WaitWhileLocked&) = delete;
    WaitWhileLocked& operator=(const WaitWhileLocked&) = delete;
    ~WaitWhileLocked() { sqlite3_busy_timeout(database_, 0); }

private:
    sqlite3* database_;
};

void CheckIntegrity(sqlite3* database) {
    Statement check(database, "PRAGMA integrity_check(1)");
    if (check.NextRow() && check.Text(0) != "ok") throw DatabaseError(SQLITE_CORRUPT, check.Text(0));
}

// A commit then only appends to save.db-wal, and no frame waits for the disk: the game flushes for every bill picked
// up. Left to itself, SQLite lets the log grow to a thousand pages before it folds it back, and never makes it shorter.
void WriteAhead(sqlite3* database) {
    Statement(database, "PRAGMA journal_mode = WAL").Run();
    Statement(database, "PRAGMA synchronous = NORMAL").Run();
    Statement(database, fmt::format("PRAGMA wal_autocheckpoint = {}", SaveFile::kLogPages).c_str()).Run();
    Statement(database, fmt::format("PRAGMA journal_size_limit = {}", SaveFile::kLogBytes).c_str()).Run();
}

// Whatever it is, even a link to nothing.
bool IsThere(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// SQLite makes the log and its index with the rights of the save, which a save that could not be written leaves them
// with after it can be written again: they are given the save's. SQLite would otherwise read the save through one that
// the game cannot give rights to, another user's, and write nothing. The log holds commits, which its index only points
// into: the game goes on in a copy of its own of the log, and sets the index aside with the reason, to be made anew.
// A log that cannot be copied, or replaced, is left as it is, and named when the save cannot be read or written.
void MendSideFileRights(const fs::path& save) {
    struct stat saveStatus{};
    if (lstat(save.c_str(), &saveStatus) != 0 || access(save.c_str(), W_OK) != 0) return;
    for (const fs::path& side : {fs::path(save.string() + "-wal"), fs::path(save.string() + "-shm")}) {
        if (access(side.c_str(), W_OK) == 0 || errno != EACCES) continue;
        const int descriptor = open(side.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat status{};
        const bool isOwn =
            descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
        const bool isMended = isOwn && fchmod(descriptor, saveStatus.st_mode & 0777) == 0;
        const int failure = errno;
        if (descriptor >= 0) close(descriptor);
        if (isMended) {
            Log::Warning("{} could not be written while the save could; it was given the save's rights", side.string());
        } else if (isOwn && side.string().ends_with("-wal")) {
            TakeOverAnothersFile(side);
        } else if (isOwn) {
            SetAside(side,
                     fmt::format("a file that it can neither write nor give rights to ({})", std::strerror(failure)));
        }
    }
}

// Which of the save's files cannot be read, or, where `isToWrite`, which of them or the folder cannot be written, and
// why; empty if all can.
std::string WhyUnusable(const fs::path& save, bool isToWrite) {
    const int rights = isToWrite ? W_OK : R_OK;
    for (const fs::path& file : {save, fs::path(save.string() + "-wal"), fs::path(save.string() + "-shm")}) {
        if (IsThere(file) && access(file.c_str(), rights) != 0) {
            return fmt::format("{} cannot be {}: {}", file.filename().string(), isToWrite ? "written" : "read",
                               std::strerror(errno));
        }
    }
    if (isToWrite && access(save.parent_path().c_str(), W_OK) != 0) {
        return fmt::format("{} cannot be written: {}", save.parent_path().string(), std::strerror(errno));
    }
    return {};
}

// The error, with the file at fault named where the database is read-only, or one of its files cannot be opened.
std::string Explain(const DatabaseError& error, const fs::path& save) {
    const int primaryCode = error.code & 0xff;
    const std::string why = primaryCode == SQLITE_READONLY   ? WhyUnusable(save, true)
                            : primaryCode == SQLITE_CANTOPEN ? WhyUnusable(save, false)
                                                             : std::string();
    return why.empty() ? std::string(error.what()) : fmt::format("{} ({})", error.what(), why);
}

int OpenFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    const bool isWritable = !error && access(folder.c_str(), W_OK) == 0;
    const int descriptor = isWritable ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (descriptor >= 0) return descriptor;
    const std::string reason = error ? error.message() : std::strerror(errno);
    throw SaveUnavailable(fmt::format("Cannot keep the save in {}: {}", folder.string(), reason));
}

}  // namespace

// Of the files, never of what a link leads to: a link in a file's place is another file. The folder may be a link.
std::optional<SaveFile::Identity> SaveFile::IdentityOf(const fs::path& path) {
    struct stat status{};
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

bool SaveFile::HasMoved(const fs::path& path, const std::optional<Identity>& known, bool isFolder) {
    if (!known) return false;
    struct stat status{};
    if ((isFolder ? stat : lstat)(path.c_str(), &status) != 0) return errno == ENOENT || errno == ENOTDIR;
    return Identity{status.st_dev, status.st_ino} != *known || (!isFolder && status.st_nlink > 1);
}

SaveFile::Stamp SaveFile::StampOf(const struct stat& status) {
    return {status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

bool SaveFile::FileHasMoved() const {
    if (!fileIdentity_) return false;
    struct stat status{};
    if (lstat(path_.c_str(), &status) != 0) return errno == ENOENT || errno == ENOTDIR;
    return Identity{status.st_dev, status.st_ino} != *fileIdentity_ || status.st_nlink > 1 ||
           (fileStamp_ && StampOf(status) != *fileStamp_);
}

void SaveFile::NoteOwnWrite() {
    // Where the database could not be read as it was opened, the count is taken at the first reading or writing.
    if (database_ && !othersCommits_) othersCommits_ = OthersCommits();
    struct stat status{};
    if (lstat(path_.c_str(), &status) != 0) return;
    const Identity identity{status.st_dev, status.st_ino};
    if (!fileIdentity_) fileIdentity_ = identity;
    if (identity == *fileIdentity_) fileStamp_ = StampOf(status);
}

SaveFile::FolderLock::FolderLock(const fs::path& folder) : descriptor_(OpenFolder(folder)), identity_{} {
    struct stat status{};
    if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor_, &status) == 0) {
        identity_ = {status.st_dev, status.st_ino};
        return;
    }
    close(descriptor_);
    throw SaveUnavailable(fmt::format("Another game is already using the save in {}", folder.string()));
}

SaveFile::FolderLock::~FolderLock() { close(descriptor_); }

void SaveFile::FolderLock::Follow(const fs::path& folder) {
    if (Holds(folder)) return;
    FolderLock replacement(folder);
    std::swap(descriptor_, replacement.descriptor_);
    std::swap(identity_, replacement.identity_);
}

void SaveFile::Closer::operator()(sqlite3* database) const { sqlite3_close(database); }

SaveFile::SaveFile(const fs::path& folder) : lock_(folder), path_(folder / "save.db") {}

PrefValues SaveFile::Load() {
    try {
        const WaitWhileLocked waiting(Database());
        PrefValues values = ReadAll();
        NoteOwnWrite();
        return values;
    } catch (const DatabaseError& error) {
        if (error.IsLocked()) {
            throw SaveUnavailable(fmt::format("Cannot read {}: {} (another program has held it for more than {} s)",
                                              path_.string(), error.what(), kBusyTimeout.count() / 1000.0));
        }
        if (!error.IsDamage()) {
            throw SaveUnavailable(fmt::format("Cannot read {}: {}", path_.string(), Explain(error, path_)));
        }
        keptAs_ = SetAside("damaged");
        Log::Write(LogLevel::Exception,
                   fmt::format("[Prefs] The save is damaged ({}). It was kept as {}, and the game starts afresh.",
                               error.what(), keptAs_.string()));
        return {};
    }
}

void SaveFile::Commit(const PrefValues& values, const std::set<std::string>& changedKeys) {
    if (database_ && !IsStillInPlace()) {
        LetGo();
    } else if (database_ && isOpenReadOnly_ && access(path_.c_str(), W_OK) == 0) {
        // The file in place, now that it can be written; opened again, its side files are mended as at a launch. At
        // once, so that no commit of another program's falls between the game's look and its opening.
        database_.reset();
        writesAhead_ = false;
        Database();
    }
    // Closed since a launch set the file aside, the save finds a link or the like in its place as one that replaced it.
    if (!database_ && IsInTheWay(path_)) mustWriteWhole_ = true;
    if (mustWriteWhole_) {
        Reclaim();
    } else if (changedKeys.empty()) {
        return;
    }
    // A holder may say that it gave up room while the disk stays as full: each is asked twice at most.
    const int mostAsks = 2 * SpareRoom::Count() + 1;
    bool wasMadeAnewAgain = false;
    for (int attempt = 0;; ++attempt) {
        try {
            const Outcome outcome = Write(values, changedKeys);
            if (outcome == Outcome::Written) break;
            // What the look above would have found, had it come a moment later. Written whole, a commit is refused
            // where the side files are taken again as soon as they are looked at, or another program commits again to
            // the file made anew for it; the player hears of the first file kept aside.
            if (mustWriteWhole_ && (outcome == Outcome::NotOwnSideFiles || std::exchange(wasMadeAnewAgain, true))) {
                throw std::runtime_error(outcome == Outcome::NotOwnSideFiles
                                             ? "The save's log or its index is not the game's own"
                                             : "Another program writes to the save as the game writes it");
            }
            const fs::path keptFirst = replacedKeptAs_;
            LetGo();
            Reclaim();
            if (!keptFirst.empty()) replacedKeptAs_ = keptFirst;
        } catch (const DatabaseError& error) {
            // A commit that fills the log folds it back into the file, even when it fails after.
            NoteOwnWrite();
            // The log gives back its room first, then the rest of the game a piece at a time, until the commit fits.
            if (!error.MayLackRoom() || (attempt > 0 && (attempt > mostAsks || !SpareRoom::FreeSome()))) {
                throw std::runtime_error(Explain(error, path_));
            }
            FoldLogBack();
            NoteOwnWrite();
        }
    }
    NoteOwnWrite();
    if (std::exchange(mustWriteWhole_, false)) {
        wasRewritten_ = true;
        Log::Write(LogLevel::Exception, fmt::format("[Prefs] The whole game was saved again in {}", path_.string()));
    }
}

SaveFile::Outcome SaveFile::Write(const PrefValues& values, const std::set<std::string>& changedKeys) {
    if (!writesAhead_) {
        // Set to write ahead, a file that was not counts that as a commit of another program's: it is counted afresh
        // after it, unless another program had committed before. The switch has the file to itself, but the count is
        // read just after it lets go, and a commit of another program's in that moment is taken for the game's: one
        // that is not written ahead has no index, and so no count of its own to compare, until then.
        const bool isSwitched = !IsWritingAhead(Database());
        const bool wasUnchanged = !IsWrittenByAnother();
        WriteAhead(Database());
        if (isSwitched && wasUnchanged) othersCommits_ = OthersCommits();
    }
    writesAhead_ = true;

    // Begun, the transaction has the log and its index open, and no other program can commit until it ends: the count
    // is read here, a whole write's as well, so that a commit made since the game opened the file, a file made anew
    // too, is kept aside rather than written over, and not found at the next flush in the game's own.
    Transaction transaction(Database());
    if (!HasOwnSideFiles()) return Outcome::NotOwnSideFiles;
    if (!othersCommits_) othersCommits_ = OthersCommits();
    if (IsWrittenByAnother()) return Outcome::WrittenByAnother;
    // A commit that fails on the disk leaves the count as it was, and so does its rollback.
    WriteIn(values, changedKeys);
    transaction.Commit();
    return Outcome::Written;
}

void SaveFile::WriteIn(const PrefValues& values, const std::set<std::string>& changedKeys) {
    Statement(Database(), "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)").Run();
    Statement store(Database(), "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
    if (mustWriteWhole_) {
        Statement(Database(), "DELETE FROM prefs").Run();
        for (const auto& [key, value] : values) store.Run(key, value);
    } else {
        Statement drop(Database(), "DELETE FROM prefs WHERE key = ?");
        for (const std::string& key : changedKeys) {
            if (const auto entry = values.find(key); entry != values.end()) {
                store.Run(key, entry->second);
            } else {
                drop.Run(key);
            }
        }
    }
}

// Copies what the log holds into the file, and cuts the log to nothing. The log keeps what the file could not take.
// The count of other programs' commits stays as it was, the fold failing or not.
void SaveFile::FoldLogBack() {
    if (database_) sqlite3_wal_checkpoint_v2(database_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool SaveFile::IsWritingAhead(sqlite3* database) {
    Statement mode(database, "PRAGMA journal_mode");
    return mode.NextRow() && mode.Text(0) == "wal";
}

// Four calls to stat and a statement that reads one number: about a sixth of the processor time of a commit for a bill
// (benchmarks/save_benchmark.cpp).
bool SaveFile::IsStillInPlace() const {
    return lock_.Holds(path_.parent_path()) && !FileHasMoved() && !HasMoved(LogPath(), logIdentity_) &&
           !HasMoved(IndexPath(), indexIdentity_) && !IsWrittenByAnother();
}

// SQLite counts the commits of other connections, whether they stay in the log or are folded into the file. It keeps
// the count in the log's index: without one that it can write, it reads the log afresh each time, and counts each
// reading as a change.
std::optional<std::int64_t> SaveFile::OthersCommits() const {
    if (!database_) return std::nullopt;
    try {
        Statement count(database_.get(), "PRAGMA data_version");
        if (count.NextRow() && access(IndexPath().c_str(), W_OK) == 0) return count.Integer(0);
    } catch (const DatabaseError&) {
        // Locked by another program just now: its commit, if it makes one, is counted at the next look.
    }
    return std::nullopt;
}

bool SaveFile::IsWrittenByAnother() const {
    const std::optional<std::int64_t> now = OthersCommits();
    return now && othersCommits_ && *now != *othersCommits_;
}

bool SaveFile::HasOwnSideFiles() {
    for (const auto& [side, known] : {std::pair{LogPath(), &logIdentity_}, std::pair{IndexPath(), &indexIdentity_}}) {
        if (!IsThere(side) && !*known) continue;
        if (IsInTheWay(side) || HasMoved(side, *known)) return false;
        if (!*known) *known = IdentityOf(side);
    }
    return true;
}

// What the file held stays as it was, wherever it went. A file and log that another program has committed to are no
// longer the game's own: they are kept aside with whatever else lies at the save's names.
void SaveFile::LetGo() {
    // Counting reads the index, and would write to one that is somebody else's file now.
    const bool hasOwnSideFiles = !HasMoved(LogPath(), logIdentity_) && !HasMoved(IndexPath(), indexIdentity_);
    if (hasOwnSideFiles && IsWrittenByAnother()) {
        fileIdentity_.reset();
        logIdentity_.reset();
    }
    Log::Write(LogLevel::Exception,
               fmt::format("[Prefs] The save in {} was removed, replaced or changed by another program while the game "
                           "ran. The game saves all of it again there.",
                           path_.parent_path().string()));
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    database_.reset();
    writesAhead_ = false;
    mustWriteWhole_ = true;
}

// Locks the folder now at the path, made anew if it is gone. What lies there under the save's names is kept aside,
// unless it is the file and log last open: it may be another save, and the log of another file would be read into
// the new one.
void SaveFile::Reclaim() {
    if (database_) return;  // done, and the whole write after it failed
    lock_.Follow(path_.parent_path());
    const std::optional<Identity> file = IdentityOf(path_), log = IdentityOf(LogPath());
    const bool isOurFile = file && file == fileIdentity_ && !FileHasMoved(), isOurLog = log && log == logIdentity_;
    const bool isIndexInTheWay = IsInTheWay(IndexPath()) || IsInTheWay(RollbackJournalPath());
    std::error_code error;
    if ((file && !isOurFile) || (log && !isOurLog) || isIndexInTheWay) {
        if (isOurLog) fs::remove(LogPath(), error);
        replacedKeptAs_ = SetAside("replaced");
        Log::Write(LogLevel::Exception,
                   fmt::format("[Prefs] What was in its place is kept as {}", replacedKeptAs_.string()));
    } else if (isOurLog && !file) {
        fs::remove(LogPath(), error);
    }
}

sqlite3* SaveFile::Database() {
    for (int attempt = 0; !database_; ++attempt) {
        // A file or log with another name as well, a backup's perhaps, is played on in a copy of its own.
        for (const fs::path& named : {path_, LogPath()}) TakeOwnCopy(named);
        // SQLite would follow a link at any of these names, and wait on a pipe. The file's own is refused as damage,
        // so that the launch sets it aside with the rest; the others are made anew once their names are free.
        if (IsInTheWay(path_)) {
            throw DatabaseError(SQLITE_NOTADB, path_.filename().string() + " is a link, a folder or the like");
        }
        for (const fs::path& companion : {LogPath(), IndexPath(), RollbackJournalPath()}) {
            if (IsInTheWay(companion) && mall::SetAside(companion).empty()) {
                throw DatabaseError(SQLITE_CANTOPEN, "Cannot move " + companion.filename().string() + " aside");
            }
        }
        MendSideFileRights(path_);
        sqlite3* handle = nullptr;
        const int result = sqlite3_open_v2(path_.c_str(), &handle,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        std::unique_ptr<sqlite3, Closer> opened(handle);
        if (result != SQLITE_OK) throw DatabaseError(handle);
        isOpenReadOnly_ = sqlite3_db_readonly(handle, "main") == 1;
        database_ = std::move(opened);
        fileIdentity_ = IdentityOf(path_);
        logIdentity_.reset();
        indexIdentity_.reset();
        fileStamp_.reset();
        // The first reading opens the log and its index of a save that is written ahead. Something laid at their names
        // since the look above is moved as it would have been then, without a word to the log of somebody else's.
        othersCommits_ = OthersCommits();
        if (!HasOwnSideFiles()) {
            sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            database_.reset();
            if (attempt > 0) throw DatabaseError(SQLITE_CANTOPEN, "The save's log or its index is not the game's own");
            continue;
        }
        NoteOwnWrite();
    }
    return database_.get();
}

PrefValues SaveFile::ReadAll() {
    CheckIntegrity(Database());
    const bool wasEverCommitted = Statement(Database(), "SELECT 1 FROM sqlite_schema").NextRow();
    if (!wasEverCommitted) return {};

    PrefValues values;
    Statement rows(Database(), "SELECT key, value FROM prefs");
    while (rows.NextRow()) values.emplace(rows.Text(0), rows.Value(1));
    return values;
}

fs::path SaveFile::SetAside(std::string_view kind) {
    // Closing would otherwise write the log into the file set aside.
    if (database_) sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    database_.reset();
    writesAhead_ = false;
    fs::path kept;
    const auto isTaken = [](const fs::path& name) {
        return IsThere(name) || IsThere(name.string() + "-wal") || IsThere(name.string() + "-shm");
    };
    for (int number = 1; kept.empty() || isTaken(kept); ++number) {
        kept = path_.parent_path() / fmt::format("save.{}-{}.db", kind, number);
    }
    std::error_code error;
    if (IsThere(path_)) fs::rename(path_, kept, error);
    if (error) throw SaveUnavailable(fmt::format("Cannot set {} aside: {}", path_.string(), error.message()));
    // There may be no log, and its index is made anew from it; what else lies at the index's name goes with the rest.
    fs::rename(LogPath(), kept.string() + "-wal", error);
    if (IsInTheWay(IndexPath())) {
        fs::rename(IndexPath(), kept.string() + "-shm", error);
    } else {
        fs::remove(IndexPath(), error);
    }
    if (IsInTheWay(RollbackJournalPath())) fs::rename(RollbackJournalPath(), kept.string() + "-journal", error);
    return kept;
}

}  // namespace mall
