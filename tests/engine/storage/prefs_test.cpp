#include "engine/storage/prefs.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <grp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/random.h"
#include "engine/storage/save_file.h"
#include "engine/storage/spare_room.h"
#include "support/engine/engine_test.h"
#include "support/engine/file_size_limit.h"
#include "support/engine/killed_save.h"
#include "support/engine/obstacles.h"

namespace mall {
namespace {

using PrefsTest = EngineTest;

namespace fs = std::filesystem;

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(PrefsTest, ValuesKeepTheirTypesAcrossRunsEvenUnflushed) {
    const PrefValues values = {{"int", -2147483647 - 1}, {"whole float", 1.0f},    {"float", 0.1f},
                               {"digits", "12"},         {"empty", std::string()}, {"'; --", std::string("é\0x", 4)}};
    Prefs::SetInt("deleted", 1);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::DeleteKey("deleted");
    for (const auto& [key, value] : values) Prefs::Set(key, value);
    Prefs::SetFloat("nan", NAN);
    Relaunch();

    for (const auto& [key, value] : values) EXPECT_EQ(Prefs::Get(key), value) << key;
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_FALSE(Prefs::HasKey("deleted"));
    EXPECT_EQ(Prefs::GetInt("whole float", 5), 5);
    EXPECT_FALSE(Prefs::HasPendingWrites());
}

TEST_F(PrefsTest, AFrozenStoreIgnoresChanges) {
    Prefs::SetInt("money", 1);
    Prefs::Freeze();
    Prefs::SetInt("money", 2);
    Prefs::DeleteAll();
    Relaunch();
    EXPECT_EQ(Prefs::GetInt("money"), 1);
    Prefs::DeleteAll();
    Relaunch();
    EXPECT_THAT(Prefs::Keys(), testing::IsEmpty());
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndNeverOverwritten) {
    for (int key = 0; key < 500; ++key) Prefs::SetString(std::to_string(key), "enough to fill several pages");
    Relaunch();
    const std::string sound = Contents(settings.dataDir / "save.db");
    const std::string damaged[] = {"this is no database, but it is somebody's file", sound.substr(0, sound.size() / 2)};

    for (int number = 1; const std::string& bytes : damaged) {
        std::ofstream(settings.dataDir / "save.db", std::ios::binary) << bytes;
        EXPECT_THAT(Prefs::Keys(), testing::IsEmpty());
        const std::string keptAs = fmt::format("save.damaged-{}.db", number++);
        EXPECT_THAT(Prefs::TakeNotices(), testing::ElementsAre(SaveNotice{SaveNotice::Kind::SetAside, keptAs}));
        EXPECT_THAT(Prefs::TakeNotices(), testing::IsEmpty());
        Prefs::SetInt("fresh", 1);
        EXPECT_TRUE(Prefs::Flush());
        Relaunch();
    }
    EXPECT_EQ(CountLogged("The save is damaged"), 2);
    EXPECT_EQ(Contents(settings.dataDir / "save.damaged-1.db"), damaged[0]);
    EXPECT_EQ(Contents(settings.dataDir / "save.damaged-2.db"), damaged[1]);
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

TEST_F(PrefsTest, TheLogOfADamagedFileIsKeptWithItAndNotWrittenIntoIt) {
    for (int key = 0; key < 500; ++key) Prefs::SetString(std::to_string(key), "enough to fill several pages");
    Relaunch();
    Prefs::SetInt("money", 1);
    ASSERT_TRUE(Prefs::Flush());
    const std::filesystem::path folder = SaveAfterAKill(settings.dataDir);
    std::filesystem::resize_file(folder / "save.db", std::filesystem::file_size(folder / "save.db") / 2);
    const std::string damaged = Contents(folder / "save.db"), itsLog = Contents(folder / "save.db-wal");

    EXPECT_THAT(SaveFile(folder).Load(), testing::IsEmpty());
    EXPECT_TRUE(Contents(folder / "save.damaged-1.db") == damaged);
    EXPECT_TRUE(!itsLog.empty() && Contents(folder / "save.damaged-1.db-wal") == itsLog);
}

// Whatever lies at the name of the save or its log, the launch neither waits on it nor writes through it: a file of
// somebody else's that a link leads to is left as it was, and what was there is kept aside as a damaged save is.
TEST_F(PrefsTest, TheSaveIsWrittenOnlyToItsOwnFilesWhateverLiesAtTheirNames) {
    const std::filesystem::path home = settings.dataDir, theirs = home / "theirs.db";
    std::ofstream{theirs};  // empty, as a new save would be
    const struct {
        const char* name;
        const char* keptAs;  // what lay there, once the game has launched
        bool isSaveKept;     // a save beside the log or index, which the game plays on
        bool isCopied;       // a hard link there is played on in a copy of its own
    } files[] = {
        {"save.db", "save.damaged-1.db", false, true},
        {"save.db-wal", "save.db-wal.set-aside-1", true, true},
        {"save.db-shm", "save.db-shm.set-aside-1", true, false},
    };
    for (const auto& [name, keptAs, isSaveKept, isCopied] : files) {
        for (const Obstacle obstacle : {Obstacle::LinkToTheirs, Obstacle::DanglingLink, Obstacle::Pipe,
                                        Obstacle::Folder, Obstacle::HardLinkToTheirs}) {
            const bool copied = isCopied && obstacle == Obstacle::HardLinkToTheirs;
            SCOPED_TRACE(testing::Message() << Describe(obstacle) << " at " << name);
            const std::filesystem::path folder = home / fmt::format("{} {}", name, Describe(obstacle));
            std::filesystem::create_directory(folder);
            if (isSaveKept) SaveFile(folder).Commit({{"money", 1}}, {"money"});
            Put(obstacle, folder / name, theirs);

            settings.dataDir = folder;
            Relaunch();
            EXPECT_EQ(Prefs::GetInt("money"), isSaveKept ? 1 : 0);
            EXPECT_THAT(Prefs::TakeNotices(),
                        testing::ElementsAreArray(isSaveKept || copied
                                                      ? std::vector<SaveNotice>()
                                                      : std::vector{SaveNotice{SaveNotice::Kind::SetAside, keptAs}}));
            Prefs::SetInt("money", 2);
            EXPECT_TRUE(Prefs::Flush());
            settings.dataDir = home;
            Relaunch();

            EXPECT_EQ(std::filesystem::file_size(theirs), 0u);
            EXPECT_TRUE(copied ? !std::filesystem::exists(folder / keptAs)
                               : IsStill(obstacle, folder / keptAs, theirs));
            EXPECT_TRUE(SaveFile(folder).Load() == (PrefValues{{"money", 2}}));
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "save.db")));
        }
    }
}

// A save or log with another name as well, as a backup made by a hard link has, is played on in a copy of its own: the
// player keeps the game, and the other name keeps its file as it was.
TEST_F(PrefsTest, ASaveWithAnotherNameAsWellIsPlayedOnInACopyOfItsOwn) {
    const std::filesystem::path backup = settings.dataDir / "backup" / "save.db";
    std::filesystem::create_directory(backup.parent_path());
    Prefs::SetInt("money", 5);
    ASSERT_TRUE(Prefs::Flush());
    Relaunch();  // closing folds the log into the file
    std::filesystem::create_hard_link(settings.dataDir / "save.db", backup);
    const std::string backupBytes = Contents(backup);

    Relaunch();
    EXPECT_EQ(Prefs::GetInt("money"), 5);
    EXPECT_THAT(Prefs::TakeNotices(), testing::IsEmpty());
    EXPECT_EQ(std::filesystem::hard_link_count(settings.dataDir / "save.db"), 1u);
    Prefs::SetInt("money", 7);
    EXPECT_TRUE(Prefs::Flush());
    Relaunch();
    EXPECT_EQ(Prefs::GetInt("money"), 7);
    EXPECT_TRUE(Contents(backup) == backupBytes) << "the backup is as it was";

    // A game killed before its log was folded into the file leaves both; a backup of the log is a second name of it.
    Prefs::SetInt("money", 8);
    ASSERT_TRUE(Prefs::Flush());
    const std::filesystem::path killed = settings.dataDir / "killed", logBackup = backup.parent_path() / "save.db-wal";
    std::filesystem::create_directory(killed);
    for (const char* name : {"save.db", "save.db-wal"})
        std::filesystem::copy_file(settings.dataDir / name, killed / name);
    std::filesystem::create_hard_link(killed / "save.db-wal", logBackup);
    const std::string logBytes = Contents(logBackup);
    settings.dataDir = killed;
    Relaunch();
    EXPECT_EQ(Prefs::GetInt("money"), 8);
    EXPECT_THAT(Prefs::TakeNotices(), testing::IsEmpty());
    Prefs::SetInt("money", 9);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_TRUE(Contents(logBackup) == logBytes) << "the log's backup is as it was";
}

// A name given to the open save, its log or the log's index from elsewhere makes it somebody else's file too: the next
// flush writes the whole game to files of its own, and the one with the other name is left as it was.
TEST_F(PrefsTest, TheSaveLeavesItsFilesOnceOneIsGivenAnotherName) {
    const std::filesystem::path home = settings.dataDir;
    for (const std::string name : {"save.db", "save.db-wal", "save.db-shm"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = home / ("named " + name), theirs = home / (name + " of theirs");
        settings.dataDir = folder;
        Relaunch();
        Prefs::SetInt("money", 1);
        ASSERT_TRUE(Prefs::Flush());
        std::filesystem::create_hard_link(folder / name, theirs);
        const std::string theirBytes = Contents(theirs);

        Prefs::SetInt("money", 2);
        EXPECT_TRUE(Prefs::Flush());
        settings.dataDir = home;
        Relaunch();  // closing folds the log back into the file
        EXPECT_TRUE(Contents(theirs) == theirBytes) << "their file is as it was";
        EXPECT_TRUE(SaveFile(folder).Load() == (PrefValues{{"money", 2}}));
    }
}

// Between a launch that set a damaged file aside and the first flush, the save has no file open to miss.
TEST_F(PrefsTest, ALinkLaidWhereADamagedFileWasSetAsideIsSetAsideInTurn) {
    const std::filesystem::path save = settings.dataDir / "save.db", theirs = settings.dataDir / "theirs.db";
    std::ofstream(save) << "not a database";
    std::ofstream{theirs};
    Relaunch();
    ASSERT_THAT(Prefs::TakeNotices(), testing::SizeIs(1));
    std::filesystem::create_symlink(theirs, save);

    Prefs::SetInt("money", 3);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_THAT(Prefs::TakeNotices(),
                testing::ElementsAre(SaveNotice{SaveNotice::Kind::Rewritten, "save.replaced-1.db"}));
    EXPECT_EQ(std::filesystem::file_size(theirs), 0u);
    Relaunch();
    EXPECT_EQ(Prefs::GetInt("money"), 3);
}

TEST_F(PrefsTest, AFlushToAFullDiskIsReportedAndTriedAgain) {
    Prefs::SetInt("money", 1);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetInt("money", 2);
    Prefs::SetString("large", std::string(200'000, 'x'));

    // The game plays with the log switched off, and flushes for every bill.
    std::vector<std::string> shown;
    Log::SetHandler([&shown](LogLevel, std::string_view line) { shown.emplace_back(line); });
    Log::SetEnabled(false);

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{.rlim_cur = 50'000, .rlim_max = usual.rlim_max};
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const bool flushed = Prefs::Flush() || Prefs::Flush();
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);
    Log::SetHandler({});

    EXPECT_FALSE(flushed);
    EXPECT_THAT(shown, testing::ElementsAre(testing::HasSubstr("Cannot write the save")));
    const std::vector<SaveNotice> notices = Prefs::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SaveNotice::Kind::CannotWrite);
    EXPECT_THAT(shown[0], testing::HasSubstr(notices[0].detail));
    EXPECT_TRUE(SaveFile(SaveAfterAKill(settings.dataDir)).Load() == (PrefValues{{"money", 1}}));
    EXPECT_TRUE(Prefs::Flush());
    Relaunch();
    EXPECT_EQ(Prefs::GetInt("money"), 2);
    EXPECT_EQ(Prefs::GetString("large").size(), 200'000u);
    EXPECT_THAT(Prefs::TakeNotices(), testing::IsEmpty());
}

// As `ulimit -f` sets it: the game lives on, tells the player, and keeps what it saved before.
TEST_F(PrefsTest, AFileSizeLimitFailsAFlushAsAFullDiskDoesRatherThanEndingTheGame) {
    const std::filesystem::path folder = settings.dataDir / "limited";
    const std::string ended = PlayUnderAFileSizeLimit(200 * 1024, [&] {
        settings.dataDir = folder;  // which the game of this process does not hold
        Relaunch();
        Prefs::SetInt("money", 1);
        if (!Prefs::Flush()) return 1;
        Prefs::SetString("large", std::string(300'000, 'x'));
        if (Prefs::Flush()) return 2;
        const std::vector<SaveNotice> notices = Prefs::TakeNotices();
        return notices.size() == 1 && notices[0].kind == SaveNotice::Kind::CannotWrite ? 0 : 3;
    });
    EXPECT_EQ(ended, "exited 0");
    EXPECT_TRUE(SaveFile(folder).Load() == (PrefValues{{"money", 1}}));
}

// The game flushes for every bill; SQLite alone would let the log grow to some 4 MB before folding it back.
TEST_F(PrefsTest, TheLogStaysSmallWhileTheGameFlushesForEveryBill) {
    for (int key = 0; key < 300; ++key) Prefs::SetInt(fmt::format("Stage0Ownership{}", key), 1);
    ASSERT_TRUE(Prefs::Flush());
    std::uintmax_t largestLog = 0;
    {
        const FileSizeLimit disk(2 * SaveFile::kLogBytes);
        for (int bill = 1; bill <= 2000; ++bill) {
            Prefs::SetInt("CurrencyMoney", 10 * bill);
            Prefs::SetInt(fmt::format("Stage0OwnershipP{}", bill % 40), bill);
            ASSERT_TRUE(Prefs::Flush()) << "bill " << bill;
            largestLog = std::max(largestLog, std::filesystem::file_size(settings.dataDir / "save.db-wal"));
        }
    }
    // Folded back at kLogPages pages: the log then holds those and the commit that filled it.
    constexpr std::uintmax_t kFrameBytes = 4096 + 24;
    EXPECT_LE(largestLog, (SaveFile::kLogPages + 4) * kFrameBytes);
    Relaunch();
    EXPECT_EQ(Prefs::GetInt("CurrencyMoney"), 20'000);
    EXPECT_EQ(Prefs::GetInt("Stage0OwnershipP0"), 2000);
}

// Wherever the room runs out, in a commit or while the log is folded back, what is on the disk is one of the states
// flushed, a save that fits is written, and once there is room again nothing is missing.
TEST_F(PrefsTest, ASaveThatFitsIsWrittenWhereverTheRoomRunsOut) {
    constexpr int kKeys = 20, kRounds = 60;
    constexpr std::size_t kValueBytes = 2000;
    // Beyond all of the save and a log emptied of everything but the last commit.
    constexpr rlim_t kEnoughForTheSave = 96 * 1024;
    const std::filesystem::path scratch = settings.dataDir;
    for (const rlim_t room :
         {rlim_t{24 * 1024}, rlim_t{48 * 1024}, kEnoughForTheSave, rlim_t{160 * 1024}, rlim_t{400 * 1024}}) {
        SCOPED_TRACE(room);
        settings.dataDir = scratch / std::to_string(room);
        Relaunch();
        PrefValues lastFlushed;
        int failed = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (int change = 0; change < 4; ++change) {
                const int key = (4 * round + change) % kKeys;
                Prefs::SetString(fmt::format("key{}", key), fmt::format("{}:{}", round, std::string(kValueBytes, 'x')));
            }
            bool flushed = false;
            {
                const FileSizeLimit disk(room);
                flushed = Prefs::Flush();
            }
            if (flushed) {
                lastFlushed.clear();
                for (const std::string& key : Prefs::Keys()) lastFlushed.emplace(key, *Prefs::Get(key));
            }
            failed += !flushed;
            if (round % 10 == 9) EXPECT_TRUE(SaveFile(SaveAfterAKill(settings.dataDir)).Load() == lastFlushed);
        }
        if (room >= kEnoughForTheSave) EXPECT_EQ(failed, 0);
        if (room < kEnoughForTheSave / 2) EXPECT_GT(failed, 0) << "a disk too small for the save";
        EXPECT_LE(std::ssize(Prefs::TakeNotices()), 1);

        ASSERT_TRUE(Prefs::Flush());
        PrefValues inMemory;
        for (const std::string& key : Prefs::Keys()) inMemory.emplace(key, *Prefs::Get(key));
        Relaunch();
        EXPECT_THAT(Prefs::Keys(), testing::SizeIs(kKeys));
        for (const auto& [key, value] : inMemory) EXPECT_EQ(Prefs::Get(key), value) << key;
    }
}

// A holder of room may say that it gave some up when the disk is as full as before.
TEST_F(PrefsTest, AFlushToADiskThatStaysFullEndsWhateverTheHoldersOfRoomSay) {
    Prefs::SetInt("money", 1);
    ASSERT_TRUE(Prefs::Flush());
    int asked = 0;
    // It owns up after a thousand asks, so that the test ends even where the save would ask for ever.
    const SpareRoom alwaysYes([&asked] { return ++asked < 1000; });
    Prefs::SetString("large", std::string(200'000, 'x'));
    {
        const FileSizeLimit disk(50'000);
        EXPECT_FALSE(Prefs::Flush());
    }
    EXPECT_GE(asked, 1);
    EXPECT_LE(asked, 3);
    EXPECT_TRUE(Prefs::Flush());
    Relaunch();
    EXPECT_EQ(Prefs::GetString("large").size(), 200'000u);
}

// The files that SQLite opens through it while it is the default fail their writes as a failing disk does, with EIO,
// while `failing` is set. The hooks, where set, run just before SQLite opens a file, maps the index of its log, and
// takes or lets go of a lock in that index.
namespace failing_disk {

bool failing = false;
std::function<void(const char* name, int flags)> beforeOpening;
std::function<void(const char* name)> beforeMappingIndex;
std::function<void(const char* name, int offset, int count, int flags)> beforeLockingIndex;
sqlite3_vfs* real = nullptr;

struct File {
    const sqlite3_io_methods* methods;
    sqlite3_file* real;
    const char* name;
};
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
const sqlite3_io_methods* Methods(sqlite3_file* file) { return Real(file)->pMethods; }

const sqlite3_io_methods methods = {
    3,
    [](sqlite3_file* f) { return Methods(f)->xClose(Real(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Methods(f)->xRead(Real(f), b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        if (!failing) return Methods(f)->xWrite(Real(f), b, n, o);
        errno = EIO;
        return SQLITE_IOERR_WRITE;
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return Methods(f)->xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags) { return Methods(f)->xSync(Real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return Methods(f)->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return Methods(f)->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Methods(f)->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Methods(f)->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Methods(f)->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Methods(f)->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Methods(f)->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        if (beforeMappingIndex) beforeMappingIndex(reinterpret_cast<File*>(f)->name);
        return Methods(f)->xShmMap(Real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        if (beforeLockingIndex) beforeLockingIndex(reinterpret_cast<File*>(f)->name, offset, n, flags);
        return Methods(f)->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Methods(f)->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int remove) { return Methods(f)->xShmUnmap(Real(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Methods(f)->xFetch(Real(f), o, n, out); },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Methods(f)->xUnfetch(Real(f), o, p); },
};

sqlite3_vfs& Disk() {
    static sqlite3_vfs disk = [] {
        real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs shim = *real;
        shim.zName = "failing-disk";
        shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        shim.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
            auto* opened = reinterpret_cast<File*>(file);
            opened->real = reinterpret_cast<sqlite3_file*>(opened + 1);
            opened->name = name;
            if (beforeOpening && name) beforeOpening(name, flags);
            const int result = real->xOpen(real, name, opened->real, flags, outFlags);
            opened->methods = opened->real->pMethods ? &methods : nullptr;
            return result;
        };
        return shim;
    }();
    return disk;
}

}  // namespace failing_disk

// Room cannot mend a write that fails with the disk at fault.
TEST_F(PrefsTest, AFailingDiskLeavesTheGamesSpareRoomAlone) {
    sqlite3_vfs_register(&failing_disk::Disk(), 1);
    Relaunch();
    Prefs::SetInt("money", 1);
    ASSERT_TRUE(Prefs::Flush());
    int asked = 0;
    const SpareRoom journal([&asked] { return ++asked < 1000; });
    Prefs::SetString("large", std::string(200'000, 'x'));
    failing_disk::failing = true;
    const bool flushed = Prefs::Flush();
    failing_disk::failing = false;
    EXPECT_FALSE(flushed);
    EXPECT_EQ(asked, 0);
    EXPECT_THAT(Prefs::TakeNotices(),
                testing::ElementsAre(testing::Field(&SaveNotice::kind, SaveNotice::Kind::CannotWrite)));
    EXPECT_TRUE(Prefs::Flush());
    sqlite3_vfs_unregister(&failing_disk::Disk());
    Relaunch();
    EXPECT_EQ(Prefs::GetString("large").size(), 200'000u);
}

// Between the game's look at the side files' names and SQLite's own opening of them, somebody lays a hard link to their
// file there. Their file is not written once the game has looked again: the log's never, and the index's not after
// what SQLite began in it as it opened it.
TEST_F(PrefsTest, ALinkLaidAtASideFileAsSQLiteOpensItIsLeftAsItWasOnceSeen) {
    const fs::path home = settings.dataDir, theirs = home / "theirs";
    struct {
        const char* name;
        bool isLog;
        const char* keptAs;  // where the link went, if it was not copied
    } const sides[] = {{"save.db-wal", true, ""}, {"save.db-shm", false, "save.db-shm.set-aside-1"}};
    sqlite3_vfs_register(&failing_disk::Disk(), 1);
    for (const auto& [name, isLog, keptAs] : sides) {
        SCOPED_TRACE(name);
        settings.dataDir = home / name;
        Relaunch();
        Prefs::SetInt("money", 1);
        ASSERT_TRUE(Prefs::Flush());
        settings.dataDir = home;
        Relaunch();  // closing folds the log back, and removes both side files
        ASSERT_FALSE(fs::exists(home / name / "save.db-wal"));
        fs::remove(theirs);
        std::ofstream(theirs) << "their text";

        bool isLaid = false;
        const auto layLink = [&](const char* at) {
            if (!std::exchange(isLaid, true)) fs::create_hard_link(theirs, at);
        };
        const fs::path side = home / name / name;
        failing_disk::beforeOpening = [&](const char* opened, int flags) {
            if (isLog && (flags & SQLITE_OPEN_WAL) != 0 && opened == side) layLink(opened);
        };
        failing_disk::beforeMappingIndex = [&](const char*) {
            if (!isLog) layLink(side.c_str());
        };
        settings.dataDir = home / name;
        Relaunch();
        Prefs::Open();
        failing_disk::beforeOpening = {};
        failing_disk::beforeMappingIndex = {};
        ASSERT_TRUE(isLaid);
        const std::string theirsAtLaunch = Contents(theirs);
        EXPECT_EQ(Prefs::GetInt("money"), 1);
        for (int bill = 2; bill <= 4; ++bill) {
            Prefs::SetInt("money", bill);
            EXPECT_TRUE(Prefs::Flush());
        }
        if (*keptAs) EXPECT_TRUE(IsStill(Obstacle::HardLinkToTheirs, home / name / keptAs, theirs));
        EXPECT_EQ(fs::hard_link_count(side), 1u);
        settings.dataDir = home;
        Relaunch();
        EXPECT_TRUE(Contents(theirs) == theirsAtLaunch);
        if (isLog) EXPECT_EQ(Contents(theirs), "their text");
        EXPECT_TRUE(SaveFile(home / name).Load() == (PrefValues{{"money", 4}}));
    }
    sqlite3_vfs_unregister(&failing_disk::Disk());
}

TEST_F(PrefsTest, ALaunchOnAFullDiskSaysSoAndLeavesTheSaveAlone) {
    Prefs::SetInt("money", 1);
    ASSERT_TRUE(Prefs::Flush());
    const std::filesystem::path folder = SaveAfterAKill(settings.dataDir);
    const std::string before = Contents(folder / "save.db") + Contents(folder / "save.db-wal");

    // Reading a save that is written ahead must make the log's index, which a full disk refuses.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{.rlim_cur = 0, .rlim_max = usual.rlim_max};
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    std::string refusal;
    try {
        SaveFile(folder).Load();
    } catch (const SaveUnavailable& error) {
        refusal = error.what();
    }
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    EXPECT_THAT(refusal, testing::HasSubstr(std::strerror(EFBIG)));
    EXPECT_EQ(Contents(folder / "save.db") + Contents(folder / "save.db-wal"), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "save.damaged-1.db"));
    EXPECT_TRUE(SaveFile(folder).Load() == (PrefValues{{"money", 1}}));
}

// A player who is not root, so that the rights of files count as they do on a player's machine: under root the test
// takes the user nobody, and gives the folder to it.
constexpr uid_t kPlayer = 65534;

bool GiveToThePlayer(const fs::path& folder) {
    if (geteuid() != 0) return true;
    if (lchown(folder.c_str(), kPlayer, kPlayer) != 0) return false;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (lchown(entry.path().c_str(), kPlayer, kPlayer) != 0) return false;
    }
    return true;
}

// Runs `play` in a child process as the player. Says how the child ended: "exited 0"; "no other user" where none can be
// taken.
std::string AsThePlayer(const std::function<int()>& play) {
    const bool isRoot = geteuid() == 0;
    const pid_t child = fork();
    if (child == 0) {
        if (isRoot && (setgroups(0, nullptr) != 0 || setgid(kPlayer) != 0 || setuid(kPlayer) != 0)) _exit(100);
        _exit(play());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return "not started";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 100) return "no other user";
    return WIFEXITED(status) ? fmt::format("exited {}", WEXITSTATUS(status)) : "killed";
}

bool Says(const std::exception& error, std::string_view text) {
    return std::string_view(error.what()).find(text) != std::string_view::npos;
}

// A save made read-only, then writable again. SQLite makes the log and its index with the save's rights, so that the
// launch in between left them read-only, and every launch after it could write nothing.
TEST_F(PrefsTest, ASaveThatIsWritableAgainIsWrittenWhateverRightsItsSideFilesWereLeftWith) {
    std::string path = fs::temp_directory_path() / "mall-player-XXXXXX";
    ASSERT_TRUE(mkdtemp(path.data()));
    const fs::path folder = path, save = folder / "save.db";
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const std::string played = !GiveToThePlayer(folder) ? "no other user" : AsThePlayer([&] {
        {
            SaveFile file(folder);
            file.Load();
            file.Commit({{"money", 1}}, {"money"});
        }
        fs::permissions(save, readOnly);
        {
            SaveFile file(folder);
            if (file.Load() != PrefValues{{"money", 1}}) return 1;
            try {
                file.Commit({{"money", 2}}, {"money"});
                return 2;
            } catch (const std::runtime_error& error) {
                if (!Says(error, "save.db cannot be written: Permission denied")) return 3;
            }
        }
        // Read-only with its side files, as a careful operator leaves it, the save is not taken for one changed.
        for (const char* side : {"save.db-wal", "save.db-shm"}) fs::permissions(folder / side, readOnly);
        {
            SaveFile file(folder);
            if (file.Load() != PrefValues{{"money", 1}}) return 4;
            try {
                file.Commit({{"money", 2}}, {"money"});
                return 5;
            } catch (const std::runtime_error& error) {
                if (!Says(error, "save.db cannot be written: Permission denied") || file.TakeRewritten()) return 6;
            }
        }
        fs::permissions(save, readOnly | fs::perms::owner_write);
        for (int launch = 1; launch <= 2; ++launch) {
            SaveFile file(folder);
            if (file.Load() != PrefValues{{"money", launch}}) return 7;
            try {
                file.Commit({{"money", launch + 1}}, {"money"});
            } catch (const std::runtime_error&) {
                return 8;
            }
            // Written as it was, not as a save that was replaced.
            if (file.TakeRewritten() || fs::exists(folder / "save.replaced-1.db")) return 9;
        }
        // Made writable again while the game runs, the save is written from the next flush on.
        fs::permissions(save, readOnly);
        {
            SaveFile file(folder);
            if (file.Load() != PrefValues{{"money", 3}}) return 10;
            try {
                file.Commit({{"money", 4}}, {"money"});
                return 11;
            } catch (const std::runtime_error&) {
                fs::permissions(save, readOnly | fs::perms::owner_write);
            }
            try {
                file.Commit({{"money", 4}}, {"money"});
            } catch (const std::runtime_error&) {
                return 12;
            }
            if (file.TakeRewritten()) return 13;
        }
        return SaveFile(folder).Load() == PrefValues{{"money", 4}} ? 0 : 14;
    });
    if (played == "no other user") {
        fs::remove_all(folder);
        GTEST_SKIP() << "No user but root can be taken here";
    }
    EXPECT_EQ(played, "exited 0");

    // An index left by another user, which the player can neither write nor give rights to, is set aside with why.
    if (geteuid() == 0) {
        fs::remove(folder / "save.db-shm");
        std::ofstream(folder / "save.db-shm") << std::string(32768, '\0');
        ASSERT_EQ(fs::status(folder / "save.db-shm").permissions() & fs::perms::others_write, fs::perms::none);
        const std::string played = AsThePlayer([&] {
            SaveFile file(folder);
            if (file.Load() != PrefValues{{"money", 4}}) return 1;
            try {
                file.Commit({{"money", 5}}, {"money"});
                if (file.TakeRewritten()) return 2;
            } catch (const std::runtime_error& error) {
                return 3;
            }
            return Logged(
                       "save.db-shm was not a file of the game's but a file that it can neither write nor give "
                       "rights to (Operation not permitted)")
                       ? 0
                       : 4;
        });
        EXPECT_EQ(played, "exited 0");
        EXPECT_EQ(fs::file_size(folder / "save.db-shm.set-aside-1"), 32768u);
        EXPECT_TRUE(SaveFile(folder).Load() == (PrefValues{{"money", 5}}));
    }
    fs::remove_all(folder);
}

// Another user's game, root's perhaps, left its last commits in the log, killed before it could fold them back, and
// the folder and the save were then given to the player. The log holds commits: they are played on, in a copy of the
// player's own, or the launch says which file it cannot read, and why; it never plays on without them.
TEST_F(PrefsTest, ALogLeftByAnotherUserIsPlayedOnOrRefusedButNeverDropped) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can leave files of another user's";
    struct {
        fs::perms logRights;
        const char* refusal;  // empty where the player plays on
    } const cases[] = {
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ""},
        {fs::perms::owner_read | fs::perms::owner_write, "save.db-wal cannot be read: Permission denied"},
    };
    for (const auto& [logRights, refusal] : cases) {
        SCOPED_TRACE(refusal);
        std::string path = fs::temp_directory_path() / "mall-player-XXXXXX";
        ASSERT_TRUE(mkdtemp(path.data()));
        const fs::path folder = path, log = folder / "save.db-wal";
        const pid_t killed = fork();
        if (killed == 0) {
            SaveFile file(folder);
            file.Load();
            file.Commit({{"money", 1}}, {"money"});
            file.Commit({{"money", 2}}, {"money"});
            _exit(0);  // as if killed: nothing is folded back, nor are the side files removed
        }
        ASSERT_EQ(waitpid(killed, nullptr, 0), killed);
        ASSERT_GT(fs::file_size(log), 0u);
        fs::permissions(log, logRights);
        const std::string logAsLeft = Contents(log);
        ASSERT_EQ(lchown(folder.c_str(), kPlayer, kPlayer), 0);
        ASSERT_EQ(lchown((folder / "save.db").c_str(), kPlayer, kPlayer), 0);

        const std::string played = AsThePlayer([&] {
            try {
                SaveFile file(folder);
                if (file.Load() != PrefValues{{"money", 2}}) return 1;
                file.Commit({{"money", 3}}, {"money"});
                if (file.TakeRewritten()) return 2;
            } catch (const SaveUnavailable& error) {
                return *refusal && Says(error, refusal) ? 0 : 3;
            } catch (const std::runtime_error&) {
                return 4;
            }
            return *refusal ? 5 : 0;
        });
        if (played == "no other user") {
            fs::remove_all(folder);
            GTEST_SKIP() << "The user nobody cannot be taken here";
        }
        EXPECT_EQ(played, "exited 0");
        EXPECT_FALSE(fs::exists(folder / "save.db-wal.set-aside-1"));
        if (*refusal) {
            EXPECT_EQ(Contents(log), logAsLeft);
        } else {
            EXPECT_TRUE(SaveFile(folder).Load() == (PrefValues{{"money", 3}}));
        }
        fs::remove_all(folder);
    }
}

TEST_F(PrefsTest, ASecondGameOnTheSameFolderIsRefused) {
    {
        const SaveFile otherGame(settings.dataDir);
        EXPECT_THAT(Prefs::Open, testing::ThrowsMessage<SaveUnavailable>(testing::HasSubstr("Another game")));
    }
    EXPECT_NO_THROW(Prefs::Open());
}

PrefValues Saved(const fs::path& file) {
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(database, "SELECT key, value FROM prefs", -1, &rows, nullptr);
    PrefValues values;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        values.emplace(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), sqlite3_column_int(rows, 1));
    }
    sqlite3_finalize(rows);
    sqlite3_close(database);
    return values;
}

struct TakingAway {
    const char* name;
    // Done to the folder of a game that has saved a and b.
    std::function<void(const fs::path& folder)> take;
    // What is then beside the folder or in it, besides the save.
    std::function<void(const fs::path& folder)> expectLeft = [](const fs::path&) {};
    // In the notice: what was in the save's place and kept aside.
    const char* keptAs = "";

    friend void PrintTo(const TakingAway& taking, std::ostream* out) { *out << taking.name; }
};

class PrefsTakenAwayTest : public PrefsTest, public testing::WithParamInterface<TakingAway> {};

TEST_P(PrefsTakenAwayTest, TheWholeGameIsSavedAgainAndThePlayerToldOnce) {
    const fs::path folder = settings.dataDir;
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Flush());
    ASSERT_TRUE(fs::exists(folder / "save.db-wal"));

    GetParam().take(folder);
    Prefs::SetInt("c", 3);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_THAT(Prefs::TakeNotices(), testing::ElementsAre(SaveNotice{SaveNotice::Kind::Rewritten, GetParam().keptAs}));
    Prefs::SetInt("d", 4);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_THAT(Prefs::TakeNotices(), testing::IsEmpty());

    const PrefValues all = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(SaveFile(SaveAfterAKill(folder)).Load() == all);
    EXPECT_THAT([&] { SaveFile{folder}; }, testing::ThrowsMessage<SaveUnavailable>(testing::HasSubstr("Another game")));
    GetParam().expectLeft(folder);
    Relaunch();
    EXPECT_THAT(Prefs::Keys(), testing::ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(Prefs::GetInt("c"), 3);
}

void MoveAsideAndMakeAnew(const fs::path& folder) {
    fs::rename(folder, folder.string() + ".moved");
    fs::create_directory(folder);
}

void ExpectMovedAsideAsItWas(const fs::path& folder) {
    EXPECT_TRUE(SaveFile(folder.string() + ".moved").Load() == (PrefValues{{"a", 1}, {"b", 2}}));
}

// Another game's save, whole in its file, put in place of ours as a file manager does: the name is given to it.
void PutAnotherSave(const fs::path& folder) {
    const fs::path other = folder.string() + ".other";
    {
        SaveFile otherGame(other);
        otherGame.Load();
        otherGame.Commit({{"money", 999}}, {"money"});
    }
    fs::rename(other / "save.db", folder / "save.db");
}

// The same, copied over ours as cp does: the file keeps its name and its number, and only its contents change.
void CopyAnotherSaveOver(const fs::path& folder) {
    const fs::path other = folder.string() + ".other";
    {
        SaveFile otherGame(other);
        otherGame.Load();
        otherGame.Commit({{"money", 999}}, {"money"});
    }
    fs::copy_file(other / "save.db", folder / "save.db", fs::copy_options::overwrite_existing);
}

// As `sqlite3 save.db "..."` does while the game runs: the commit stays in the log, which the game holds open, unless
// the statements fold it back.
void RunAsAnotherProgram(const fs::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

void PutJunk(const fs::path& folder) {
    std::ofstream(folder / "junk") << "somebody's notes";
    fs::rename(folder / "junk", folder / "save.db");
}

INSTANTIATE_TEST_SUITE_P(
    , PrefsTakenAwayTest,
    testing::Values(TakingAway{"FolderDeleted", [](const fs::path& folder) { fs::remove_all(folder); }},
                    TakingAway{"FolderMovedAsideAndMadeAnew", MoveAsideAndMakeAnew, ExpectMovedAsideAsItWas},
                    TakingAway{"FolderMadeAnewAndTheSaveMovedBackIntoIt",
                               [](const fs::path& folder) {
                                   MoveAsideAndMakeAnew(folder);
                                   for (const char* file : {"save.db", "save.db-wal"}) {
                                       fs::rename(folder.string() + ".moved/" + file, folder / file);
                                   }
                               }},
                    TakingAway{"FileDeleted", [](const fs::path& folder) { fs::remove(folder / "save.db"); }},
                    TakingAway{"LogDeleted", [](const fs::path& folder) { fs::remove(folder / "save.db-wal"); }},
                    TakingAway{"IndexDeleted", [](const fs::path& folder) { fs::remove(folder / "save.db-shm"); }},
                    TakingAway{"KeyDeletedInPlaceByAnotherProgram",
                               [](const fs::path& folder) {
                                   RunAsAnotherProgram(folder / "save.db", "DELETE FROM prefs WHERE key = 'a'");
                               },
                               [](const fs::path& folder) {
                                   EXPECT_TRUE(Saved(folder / "save.replaced-1.db") == (PrefValues{{"b", 2}}));
                               },
                               "save.replaced-1.db"},
                    TakingAway{
                        "ValueSetInPlaceByAnotherProgram",
                        [](const fs::path& folder) {
                            RunAsAnotherProgram(folder / "save.db", "UPDATE prefs SET value = 0 WHERE key = 'a'");
                        },
                        [](const fs::path& folder) {
                            EXPECT_TRUE(Saved(folder / "save.replaced-1.db") == (PrefValues{{"a", 0}, {"b", 2}}));
                        },
                        "save.replaced-1.db"},
                    TakingAway{"KeyDeletedAndFoldedBackByAnotherProgram",
                               [](const fs::path& folder) {
                                   RunAsAnotherProgram(folder / "save.db",
                                                       "DELETE FROM prefs WHERE key = 'b'; "
                                                       "PRAGMA wal_checkpoint(TRUNCATE)");
                               },
                               [](const fs::path& folder) {
                                   EXPECT_TRUE(Saved(folder / "save.replaced-1.db") == (PrefValues{{"a", 1}}));
                               },
                               "save.replaced-1.db"},
                    TakingAway{"FileReplacedByAnotherSave", PutAnotherSave,
                               [](const fs::path& folder) {
                                   EXPECT_TRUE(Saved(folder / "save.replaced-1.db") == (PrefValues{{"money", 999}}));
                               },
                               "save.replaced-1.db"},
                    TakingAway{"FileCopiedOverByAnotherSave", CopyAnotherSaveOver,
                               [](const fs::path& folder) {
                                   EXPECT_TRUE(Saved(folder / "save.replaced-1.db") == (PrefValues{{"money", 999}}));
                               },
                               "save.replaced-1.db"},
                    TakingAway{"FileReplacedByAnotherFile", PutJunk,
                               [](const fs::path& folder) {
                                   EXPECT_EQ(Contents(folder / "save.replaced-1.db"), "somebody's notes");
                               },
                               "save.replaced-1.db"}),
    [](const testing::TestParamInfo<TakingAway>& info) { return info.param.name; });

// Whatever another program commits to the save between two flushes: the flush after it writes the game's whole state
// again, keeps what the other program left aside, and tells the player once; the flushes with nothing from outside
// between them tell nothing. The save on the disk is then the game's at every flush.
TEST_F(PrefsTest, WhateverAnotherProgramCommitsTheNextFlushSavesTheGameAndKeepsTheirsAside) {
    const fs::path home = settings.dataDir;
    // Each changes the save: the key is one that the game has saved.
    const std::string outside[] = {
        "DELETE FROM prefs WHERE key = '{}'",
        "UPDATE prefs SET value = 0 WHERE key = '{}'",
        "INSERT INTO prefs(key, value) VALUES('{}' || 'cheat', 1)",
        "DELETE FROM prefs WHERE key = '{}'; PRAGMA wal_checkpoint(TRUNCATE)",
        "UPDATE prefs SET value = value + 1000 WHERE key >= '{}'; PRAGMA wal_checkpoint(PASSIVE)",
    };
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Rng rng(seed);
        settings.dataDir = home / std::to_string(seed);
        Relaunch();
        PrefValues game, theirs;
        int keptAside = 0;
        bool wasChanged = false;
        for (int step = 0; step < 30; ++step) {
            if (rng.Range(0, 3) == 0) {
                if (game.empty() || wasChanged) continue;
                const std::string& sql = outside[rng.Range(0, std::ssize(outside))];
                const std::string& key = std::next(game.begin(), rng.Range(0, std::ssize(game)))->first;
                RunAsAnotherProgram(settings.dataDir / "save.db", fmt::format(fmt::runtime(sql), key));
                theirs = Saved(settings.dataDir / "save.db");
                wasChanged = true;
                continue;
            }
            for (int change = rng.Range(0, 3); change > 0; --change) {
                const std::string key = fmt::format("k{}", rng.Range(0, 6));
                if (rng.Range(0, 4) == 0) {
                    Prefs::DeleteKey(key);
                    game.erase(key);
                } else {
                    const int value = rng.Range(1, 100);
                    Prefs::SetInt(key, value);
                    game.insert_or_assign(key, value);
                }
            }
            ASSERT_TRUE(Prefs::Flush());
            const std::vector<SaveNotice> notices = Prefs::TakeNotices();
            if (std::exchange(wasChanged, false)) {
                const std::string keptAs = fmt::format("save.replaced-{}.db", ++keptAside);
                EXPECT_THAT(notices, testing::ElementsAre(SaveNotice{SaveNotice::Kind::Rewritten, keptAs}));
                EXPECT_TRUE(Saved(settings.dataDir / keptAs) == theirs);
            } else {
                EXPECT_THAT(notices, testing::IsEmpty());
            }
            ASSERT_TRUE(SaveFile(SaveAfterAKill(settings.dataDir)).Load() == game) << "step " << step;
        }
    }
}

// After another program changed the save, the game makes it anew to write it whole; the other program commits again
// to the new file in the moment before the game begins its whole write. That is kept aside as well, the game's state
// is written whole, and the player is told once.
TEST_F(PrefsTest, ACommitOfAnotherProgramsToTheSaveBeingMadeAnewIsKeptAsideAndThePlayerToldOnce) {
    sqlite3_vfs_register(&failing_disk::Disk(), 1);
    Relaunch();
    const fs::path folder = settings.dataDir, save = folder / "save.db";
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Flush());
    RunAsAnotherProgram(save, "DELETE FROM prefs WHERE key = 'a'");

    // The new file's index is first mapped as the game reads the count of commits on it, after setting it to write
    // ahead; the next read that SQLite begins on it is that of the game's whole write, which has not yet seen the log.
    int readsSinceMapped = -1;
    failing_disk::beforeMappingIndex = [&](const char* name) {
        if (name == save && readsSinceMapped < 0) readsSinceMapped = 0;
    };
    bool isCommitted = false;
    failing_disk::beforeLockingIndex = [&](const char* name, int, int, int flags) {
        if (name != save || readsSinceMapped < 0 || flags != (SQLITE_SHM_LOCK | SQLITE_SHM_SHARED)) return;
        if (++readsSinceMapped != 2 || std::exchange(isCommitted, true)) return;
        RunAsAnotherProgram(save,
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value); "
                            "INSERT INTO prefs(key, value) VALUES('cheat', 1)");
    };
    Prefs::SetInt("b", 2);
    EXPECT_TRUE(Prefs::Flush());
    failing_disk::beforeMappingIndex = {};
    failing_disk::beforeLockingIndex = {};
    ASSERT_TRUE(isCommitted);
    EXPECT_THAT(Prefs::TakeNotices(),
                testing::ElementsAre(SaveNotice{SaveNotice::Kind::Rewritten, "save.replaced-1.db"}));
    EXPECT_TRUE(Saved(folder / "save.replaced-1.db") == (PrefValues{}));
    EXPECT_TRUE(Saved(folder / "save.replaced-2.db") == (PrefValues{{"cheat", 1}}));
    for (int bill = 1; bill <= 2; ++bill) {
        Prefs::SetInt("money", bill);
        EXPECT_TRUE(Prefs::Flush());
    }
    EXPECT_THAT(Prefs::TakeNotices(), testing::IsEmpty());
    EXPECT_FALSE(fs::exists(folder / "save.replaced-3.db"));
    EXPECT_TRUE(SaveFile(SaveAfterAKill(folder)).Load() == (PrefValues{{"a", 1}, {"b", 2}, {"money", 2}}));
    sqlite3_vfs_unregister(&failing_disk::Disk());
}

// A flush that finds the disk full folds the log back into the file and tries again; another program commits as the
// fold begins. The game's own fold is not taken to hide that commit: it is noticed, kept aside, and the game's whole
// state written once it fits.
TEST_F(PrefsTest, ACommitOfAnotherProgramsAsTheLogIsFoldedBackForRoomIsNoticed) {
    sqlite3_vfs_register(&failing_disk::Disk(), 1);
    Relaunch();
    const fs::path folder = settings.dataDir, save = folder / "save.db";
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Flush());

    bool isCommitted = false;
    failing_disk::beforeLockingIndex = [&](const char* name, int offset, int, int flags) {
        const bool isFolding = offset == 1 && flags == (SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE);
        if (name != save || !isFolding || std::exchange(isCommitted, true)) return;
        RunAsAnotherProgram(save, "UPDATE prefs SET value = 0 WHERE key = 'a'");
    };
    Prefs::SetString("large", std::string(200'000, 'x'));
    {
        const FileSizeLimit fullDisk(50'000);
        EXPECT_FALSE(Prefs::Flush());
    }
    failing_disk::beforeLockingIndex = {};
    ASSERT_TRUE(isCommitted);
    EXPECT_THAT(Prefs::TakeNotices(),
                testing::ElementsAre(testing::Field(&SaveNotice::kind, SaveNotice::Kind::CannotWrite)));
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_THAT(Prefs::TakeNotices(),
                testing::ElementsAre(SaveNotice{SaveNotice::Kind::Rewritten, "save.replaced-1.db"}));
    EXPECT_TRUE(Saved(folder / "save.replaced-1.db") == (PrefValues{{"a", 0}}));
    Prefs::SetInt("money", 1);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_THAT(Prefs::TakeNotices(), testing::IsEmpty());
    EXPECT_EQ(Saved(SaveAfterAKill(folder) / "save.db").count("a"), 1u);
    Relaunch();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(Prefs::GetString("large").size(), 200'000u);
    sqlite3_vfs_unregister(&failing_disk::Disk());
}

struct Obstruction {
    const char* name;
    // Takes the save away and keeps the game from writing it again, until cleared.
    std::function<void(const fs::path& folder)> obstruct;
    std::function<void(const fs::path& folder)> clear;
    const char* why;  // in the notice
    // In the notice once written: what lay in the save's place and was kept aside.
    const char* keptAs = "";

    friend void PrintTo(const Obstruction& obstruction, std::ostream* out) { *out << obstruction.name; }
};

std::optional<FileSizeLimit> fullDisk;
std::optional<SaveFile> otherGame;

class PrefsObstructedTest : public PrefsTest, public testing::WithParamInterface<Obstruction> {
protected:
    void TearDown() override {
        fullDisk.reset();
        otherGame.reset();
        PrefsTest::TearDown();
    }
};

TEST_P(PrefsObstructedTest, TheSaveWaitsAndIsWrittenWholeOnceItCan) {
    const fs::path folder = settings.dataDir;
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Flush());

    GetParam().obstruct(folder);
    for (int bill = 1; bill <= 3; ++bill) {
        Prefs::SetInt("money", bill);
        EXPECT_FALSE(Prefs::Flush());
    }
    const std::vector<SaveNotice> notices = Prefs::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SaveNotice::Kind::CannotWrite);
    EXPECT_THAT(notices[0].detail, testing::HasSubstr(GetParam().why));

    GetParam().clear(folder);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_THAT(Prefs::TakeNotices(), testing::ElementsAre(SaveNotice{SaveNotice::Kind::Rewritten, GetParam().keptAs}));
    Relaunch();
    EXPECT_THAT(Prefs::Keys(), testing::ElementsAre("a", "money"));
    EXPECT_EQ(Prefs::GetInt("money"), 3);
}

INSTANTIATE_TEST_SUITE_P(, PrefsObstructedTest,
                         testing::Values(Obstruction{"AFileInPlaceOfTheFolder",
                                                     [](const fs::path& folder) {
                                                         fs::rename(folder, folder.string() + ".moved");
                                                         std::ofstream(folder) << "somebody's notes";
                                                     },
                                                     [](const fs::path& folder) {
                                                         EXPECT_EQ(Contents(folder), "somebody's notes");
                                                         fs::remove(folder);
                                                     },
                                                     "Cannot keep the save in"},
                                         Obstruction{"AFullDiskAfterTheFolderWasDeleted",
                                                     [](const fs::path& folder) {
                                                         fs::remove_all(folder);
                                                         fullDisk.emplace(0);
                                                     },
                                                     [](const fs::path&) { fullDisk.reset(); }, "disk I/O error"},
                                         Obstruction{"AnotherGameInTheNewFolder",
                                                     [](const fs::path& folder) {
                                                         MoveAsideAndMakeAnew(folder);
                                                         otherGame.emplace(folder).Load();
                                                     },
                                                     [](const fs::path& folder) {
                                                         EXPECT_THAT(Saved(folder / "save.db"), testing::IsEmpty());
                                                         otherGame.reset();
                                                     },
                                                     "Another game", "save.replaced-1.db"}),
                         [](const testing::TestParamInfo<Obstruction>& info) { return info.param.name; });

struct OtherProgram {
    const char* name;
    const char* locking;  // run on save.db, and held

    friend void PrintTo(const OtherProgram& program, std::ostream* out) { *out << program.name; }
};

// Another program has save.db open at the moment of launch, and keeps it locked for a while.
class PrefsLockedTest : public PrefsTest, public testing::WithParamInterface<OtherProgram> {
protected:
    using Clock = std::chrono::steady_clock;

    // The game has quit, with money in its save, when the other program takes its lock.
    void LockAfterQuitting(Clock::duration holding) {
        Prefs::SetInt("money", 1);
        ASSERT_TRUE(Prefs::Flush());
        Relaunch();
        int locked[2];
        ASSERT_EQ(pipe(locked), 0);
        other_ = fork();
        ASSERT_GE(other_, 0);
        if (other_ == 0) HoldLock(settings.dataDir / "save.db", GetParam().locking, holding, locked[1]);
        close(locked[1]);
        char nothing = 0;
        ASSERT_EQ(read(locked[0], &nothing, 1), 1);
        close(locked[0]);
    }

    // How long the launch took to open the save, and why it refused, if it did.
    static std::pair<Clock::duration, std::string> Launch() {
        const Clock::time_point start = Clock::now();
        std::string refusal;
        try {
            Prefs::Open();
        } catch (const SaveUnavailable& error) {
            refusal = error.what();
        }
        return {Clock::now() - start, refusal};
    }

    void WaitForTheOtherProgram() {
        int status = -1;
        if (other_ > 0) waitpid(std::exchange(other_, -1), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    void TearDown() override {
        if (other_ > 0) WaitForTheOtherProgram();
        PrefsTest::TearDown();
    }

private:
    [[noreturn]] static void HoldLock(const std::filesystem::path& file, const char* sql, Clock::duration holding,
                                      int locked) {
        sqlite3* database = nullptr;
        if (sqlite3_open(file.c_str(), &database) != SQLITE_OK ||
            sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK || write(locked, "", 1) != 1) {
            _exit(1);
        }
        std::this_thread::sleep_for(holding);
        sqlite3_close(database);
        _exit(0);
    }

    pid_t other_ = -1;
};

TEST_P(PrefsLockedTest, ALaunchWaitsForTheLockToBeReleased) {
    const Clock::duration holding = SaveFile::kBusyTimeout / 4;
    LockAfterQuitting(holding);

    const auto [waited, refusal] = Launch();
    EXPECT_EQ(refusal, "");
    EXPECT_GE(waited, holding / 2);
    EXPECT_EQ(Prefs::GetInt("money"), 1);
    WaitForTheOtherProgram();
}

TEST_P(PrefsLockedTest, ALaunchRefusesALockHeldLongerThanItWaits) {
    const Clock::duration holding = SaveFile::kBusyTimeout + std::chrono::seconds(2);
    LockAfterQuitting(holding);

    const auto [waited, refusal] = Launch();
    EXPECT_THAT(refusal, testing::HasSubstr("database is locked"));
    EXPECT_GE(waited, SaveFile::kBusyTimeout);
    EXPECT_LT(waited, holding);

    WaitForTheOtherProgram();
    EXPECT_EQ(Prefs::GetInt("money"), 1);
    EXPECT_FALSE(std::filesystem::exists(settings.dataDir / "save.damaged-1.db"));
}

// The save is written ahead, where only a program that keeps the file to itself shuts others out; a program may also
// have turned it back to a rollback journal, where a writer does.
INSTANTIATE_TEST_SUITE_P(
    , PrefsLockedTest,
    testing::Values(OtherProgram{"Reader", "PRAGMA locking_mode = EXCLUSIVE; BEGIN; SELECT count(*) FROM prefs"},
                    OtherProgram{"Writer", "PRAGMA locking_mode = EXCLUSIVE; BEGIN IMMEDIATE; DELETE FROM prefs"},
                    OtherProgram{"RollbackWriter", "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE"}),
    [](const testing::TestParamInfo<OtherProgram>& info) { return info.param.name; });

constexpr int kKeysPerGeneration = 300;

// Sets every key to one number, flushes, and goes on with the next number. Reports the first flush on the pipe.
[[noreturn]] void FlushUntilKilled(int pipe) {
    for (int generation = Prefs::GetInt("0") + 1;; ++generation) {
        for (int key = 0; key < kKeysPerGeneration; ++key) Prefs::SetInt(std::to_string(key), generation);
        if (!Prefs::Flush()) _exit(1);
        if (pipe >= 0) close(std::exchange(pipe, -1));
    }
}

TEST_F(PrefsTest, AProcessKilledWhileFlushingLeavesTheSaveWhollyOldOrWhollyNew) {
    Rng moments(7);
    int lastGeneration = 0;
    for (int round = 0; round < 20; ++round) {
        int firstFlush[2];
        ASSERT_EQ(pipe(firstFlush), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) FlushUntilKilled(firstFlush[1]);
        close(firstFlush[1]);
        char nothing = 0;
        EXPECT_EQ(read(firstFlush[0], &nothing, 1), 0);
        close(firstFlush[0]);
        usleep(moments.Range(0, 10'000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const PrefValues saved = SaveFile(settings.dataDir).Load();
        ASSERT_EQ(std::ssize(saved), kKeysPerGeneration);
        const int generation = std::get<int>(saved.at("0"));
        EXPECT_THAT(saved, testing::Each(testing::Pair(testing::_, PrefValue(generation))));
        EXPECT_GT(generation, lastGeneration);
        lastGeneration = generation;
    }
}

}  // namespace
}  // namespace mall
