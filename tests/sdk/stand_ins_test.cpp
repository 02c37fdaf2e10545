#include <fstream>
#include <sstream>

#include "engine/storage/prefs.h"
#include "engine/storage/spare_room.h"
#include "engine/storage/text_assets.h"
#include "engine/text/json.h"
#include "sdk/analytics.h"
#include "sdk/app_backend.h"
#include "sdk/consent.h"
#include "sdk/device.h"
#include "sdk/local/answers.h"
#include "sdk/network.h"
#include "sdk/notifications.h"
#include "support/engine/file_size_limit.h"
#include "support/engine/obstacles.h"
#include "support/engine/shot.h"
#include "support/engine/small_disk.h"
#include "support/kit/kit_test.h"

namespace mall::sdk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Gathers the outcome of each call in the order of arrival, so that one list shows whether an
// answer came, how often and with what failure.
class StandIns : public KitTest {
protected:
    // A completion without a failure is noted as "ok". The callback captures the fixture, so it
    // can be called on any later frame of the test, even after a relaunch.
    Completion Note() {
        return [this](const Failure& failure) { answers.push_back(failure.value_or("ok")); };
    }

    // Makes the call and lets one step pass, since answers come on a later frame and not inside
    // the call. A call with a scripted delay would need Run instead.
    void Await(void (IRemoteValues::*call)(Completion)) {
        (Get<IRemoteValues>().*call)(Note());
        Step();
    }

    // Gives "absent" for a null pointer, which keeps a missing value apart from an empty one.
    static std::string Remote(std::string_view key) {
        const std::string* value = Get<IRemoteValues>().GetValue(key);
        return value ? *value : "absent";
    }

    std::vector<std::string> answers;
};

TEST_F(StandIns, AnswerOnALaterFrameAsScriptedWhateverTheTimeScale) {
    Time::SetScale(0);
    Script("slow.delay", 1);
    Script("slow.failure", "late");
    Script("twice.answers", 2);
    Script("never.answers", 0);
    // After one step the list holds the two answers of "twice" alone. The failure of "slow" joins
    // them once its second has passed, although game time stands still, and "never" adds nothing.
    for (const char* call : {"slow", "twice", "never"}) Answer(call, Note());
    EXPECT_THAT(answers, IsEmpty());
    Step();
    EXPECT_THAT(answers, ElementsAre("ok", "ok"));
    Run(2);
    EXPECT_THAT(answers, ElementsAre("ok", "ok", "late"));
}

TEST_F(StandIns, AnswersOutliveASceneLoadButNotTheRun) {
    engine->AddScene("Empty", [](Node&) {});
    Later(0.5, [this] { answers.push_back("across the load"); });
    Later(5, [this] { answers.push_back("across the run"); });
    // The load comes before either answer is due. The first arrives at 0.5 s, within the second
    // that is run; the other, due at 5 s, is dropped by the relaunch, and the 6 s after it would
    // show it if it were not.
    Scene::Load(0);
    Run(1);
    Relaunch();
    Run(6);
    EXPECT_THAT(answers, ElementsAre("across the load"));
}

TEST_F(StandIns, RemoteValuesShowOnceActivatedAndSurviveAnOfflineRelaunch) {
    ServeRemote("carry", 5);
    Await(&IRemoteValues::Fetch);
    // A fetched value stays hidden until Activate, so a fetch alone changes nothing that the game
    // reads.
    EXPECT_EQ(Remote("carry"), "absent");
    Await(&IRemoteValues::Activate);
    EXPECT_EQ(Remote("carry"), "5");

    // The server now holds 9, but the fetch fails offline. Activating after a failed fetch must
    // leave the 5 from the run before in place.
    Script("online", Profile::Setting(false));
    ServeRemote("carry", 9);
    Relaunch();
    Await(&IRemoteValues::Fetch);
    Await(&IRemoteValues::Activate);
    EXPECT_EQ(Get<IRemoteValues>().LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(Remote("carry"), "5");
}

TEST_F(StandIns, TheProbeFollowsTheOnlineSwitchAndCompletesExactlyOnce) {
    const auto probe = [&] {
        // Runs 2 s for a timeout of 1 s, so that each probe has ended before the next begins and a
        // second answer to it would show up in the list.
        Get<INetwork>().Probe("https://probe.invalid", 1, Note());
        Run(2);
    };
    probe();
    SetOnline(false);
    probe();
    // The switch is still off here, yet the outcome is a timeout and not a missing connection: a
    // probe scripted to give no answer is ended by its own time limit.
    Script("network.probe.answers", 0);
    probe();
    EXPECT_FALSE(Get<INetwork>().IsReachable());
    EXPECT_THAT(answers, ElementsAre("ok", "No network connection", "Request timeout"));
}

TEST_F(StandIns, IdsLastForTheInstallUnlessTheirFileIsDamaged) {
    const std::string id = Get<IDevice>().UniqueId();
    // Changes the seed, so that an equal id after the relaunch must have been read from the file
    // and not drawn again.
    ++settings.seed;
    Relaunch();
    EXPECT_EQ(Get<IDevice>().UniqueId(), id);

    // This is not valid JSON. The id is lost with the file, and a new one of the same form, 32
    // characters, takes its place.
    std::ofstream(settings.dataDir / "services.json") << "[{";
    Relaunch();
    EXPECT_EQ(Get<IDevice>().UniqueId().size(), 32u);
    EXPECT_NE(Get<IDevice>().UniqueId(), id);
}

TEST_F(StandIns, TheConsentFormWaitsForThePlayer) {
    Script("consent.required", Profile::Setting(true));
    // The answer "ask" puts up a form that waits for a tap. The status therefore stays Required
    // through the whole second that it is on screen.
    Script("consent.answer", "ask");
    IConsent& consent = Get<IConsent>();
    consent.Update(false, [](auto) {});
    Step();
    consent.ShowForm([this] { answers.push_back("on screen"); }, [this](auto) { answers.push_back("dismissed"); });
    Run(1);
    Shot("consent_form");
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);

    Tap("RefuseConsent");
    Step();
    EXPECT_THAT(answers, ElementsAre("on screen", "dismissed"));
    // Obtained means that the question has been answered, not that the player agreed: after a
    // refusal ads still cannot be requested.
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
    EXPECT_FALSE(consent.CanRequestAds());
    EXPECT_FALSE(Scene::FindNode("ConsentForm"));
}

// Follows the permission through four launches. A pending prompt belongs to its own run and goes
// back to NotRequested at the next, while a given answer is stored and saves the player another
// prompt.
TEST_F(StandIns, APermissionPromptLeftPendingIsPutUpAgainAtTheNextLaunch) {
    const auto ask = [] {
        Get<INotifications>().RequestPermission();
        return Get<INotifications>().Permission();
    };
    Script("notifications.answer", "Pending");
    EXPECT_EQ(ask(), PermissionStatus::Pending);
    Run(1);
    EXPECT_EQ(Get<INotifications>().Permission(), PermissionStatus::Pending);

    Script("notifications.answer", "Denied");
    Relaunch();
    EXPECT_EQ(Get<INotifications>().Permission(), PermissionStatus::NotRequested);
    EXPECT_EQ(ask(), PermissionStatus::Pending);
    Step();
    EXPECT_EQ(Get<INotifications>().Permission(), PermissionStatus::Denied);
    // Sent counts the calls of the current run, so the prompt of the first launch is not among
    // them.
    EXPECT_EQ(Sent("notifications", "prompt").size(), 1u);

    Relaunch();
    // A stored refusal is returned at once, with no pending state in between and no prompt.
    EXPECT_EQ(ask(), PermissionStatus::Denied);
    EXPECT_THAT(Sent("notifications", "prompt"), IsEmpty());

    // An older build kept the prompt's pending state.
    std::ofstream(settings.dataDir / "services.json") << R"({"notifications.permission": "Pending"})";
    Script("notifications.answer", "Allowed");
    Relaunch();
    EXPECT_EQ(Get<INotifications>().Permission(), PermissionStatus::NotRequested);
    EXPECT_EQ(ask(), PermissionStatus::Pending);
    Step();
    EXPECT_EQ(Get<INotifications>().Permission(), PermissionStatus::Allowed);
    EXPECT_EQ(Sent("notifications", "prompt").size(), 1u);
}

TEST_F(StandIns, TheProfileIsReadWithDotsAndABadOneIsIgnored) {
    // Each part between dots is an object's name or an index into an array, so "a.b.1" leads to
    // 2.5. A value of another type gives the caller's fallback, as if it were not there.
    const Profile profile = Profile::Parse(R"({"a": {"b": [true, 2.5, "x"]}})");
    EXPECT_TRUE(profile.Flag("a.b.0"));
    EXPECT_EQ(profile.Number("a.b.1"), 2.5);
    EXPECT_EQ(profile.Text("a.b.1", "wrong type"), "wrong type");

    TextAssets::Override("config/profile.json", "{oops");
    // With the text unreadable the built-in settings apply, under which the game is online, and
    // there is one complaint.
    EXPECT_TRUE(IsOnline());
    EXPECT_THAT(Complaints(), ElementsAre(HasSubstr("Ignoring profile.json")));
}

TEST_F(StandIns, TheJournalHoldsOneJsonObjectALineAndStaysBounded) {
    // The line break inside the name must be written as an escape. Written raw it would split the
    // entry over two lines, and the file could no longer be read line by line.
    Get<IEventAnalytics>().LogEvent("line\nbreak", {{"level", 3}, {"name", "x"}});
    EXPECT_EQ(JournalFile(), R"({"time":"2026-01-31T12:00:00.000Z","service":"analytics","call":"event",)"
                             R"("name":"line\nbreak","fields":{"level":3,"name":"x"}})"
                             "\n");

    const std::filesystem::path file = settings.dataDir / "small.jsonl";
    for (int launch = 0; launch < 20; ++launch) {
        // Three entries alone stay well under 500 bytes, so the bound holds over twenty launches
        // only if a new journal counts what the earlier ones left in the file.
        Journal journal(file, 500);
        for (int entry = 0; entry < 3; ++entry) journal.Append({"service", "call"});
    }
    EXPECT_LE(file_size(file), 500u);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".old"), 500u);
}

// Reads the file in binary, so that comparisons see the bytes exactly as they are on disk.
std::string Text(const std::filesystem::path& file) {
    std::ifstream read(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(read), {}};
}

// Its file and the old one, each bounded, are made in the folder; whatever else was at their names is kept aside as
// it was, but for a hard link at the file, which goes on as a copy of its own, and a file of somebody else's that a
// link led to is not written, emptied or replaced.
TEST_F(StandIns, TheJournalWritesOnlyItsOwnFilesWhateverLiesAtTheirNames) {
    // Each case names what lies at the journal's file and at its old file before the journal
    // opens. All but the last place a single obstacle, which shows at which of the two names a
    // case fails.
    const struct {
        const char* name;
        Obstacle atFile, atOld;
    } cases[] = {
        {"link", Obstacle::LinkToTheirs, Obstacle::None},
        {"dangling link", Obstacle::DanglingLink, Obstacle::None},
        {"pipe", Obstacle::Pipe, Obstacle::None},
        {"folder", Obstacle::Folder, Obstacle::None},
        {"hard link", Obstacle::HardLinkToTheirs, Obstacle::None},
        {"old link", Obstacle::None, Obstacle::LinkToTheirs},
        {"old dangling link", Obstacle::None, Obstacle::DanglingLink},
        {"old pipe", Obstacle::None, Obstacle::Pipe},
        {"old folder", Obstacle::None, Obstacle::Folder},
        {"old hard link", Obstacle::None, Obstacle::HardLinkToTheirs},
        {"link and old folder", Obstacle::LinkToTheirs, Obstacle::Folder},
    };
    std::string theirLines;
    for (int line = 0; line < 3; ++line) theirLines += fmt::format("their line {}\n", line);  // well within the bound
    for (const auto& [name, atFile, atOld] : cases) {
        SCOPED_TRACE(name);
        // Their file lies outside the journal's folder, under a name of its own for each case, so
        // no case can disturb the file of another.
        const std::filesystem::path folder = settings.dataDir / name, file = folder / "events.jsonl",
                                    old = folder / "events.jsonl.old",
                                    theirs = settings.dataDir / (std::string(name) + ".txt");
        std::filesystem::create_directory(folder);
        std::ofstream(theirs) << theirLines;
        Put(atFile, file, theirs);
        Put(atOld, old, theirs);

        {
            Journal journal(file, 500);
            // A line here is about 87 bytes and five of them fill the 500, so a hundred entries
            // move the file to the old name many times over and both names are really used.
            for (int entry = 0; entry < 100; ++entry)
                journal.Append({"service", "call", fmt::format("entry{}", entry)});
            // symlink_status looks at the name itself and does not follow it. A link left in place
            // would fail here even if it led to a regular file.
            EXPECT_TRUE(is_regular_file(symlink_status(file)) && is_regular_file(symlink_status(old)));
            EXPECT_LE(file_size(file), 500u);
            EXPECT_THAT(Text(file), testing::EndsWith("\"name\":\"entry99\"}\n"));
            while (SpareRoom::FreeSome()) continue;
        }
        // By now the journal has written, given up its room and been closed. Emptying a file
        // through a link to theirs would show here just as writing through it would.
        EXPECT_TRUE(Text(theirs) == theirLines) << "their file is as it was";
        for (const auto& [obstacle, at] : {std::pair{atFile, file}, std::pair{atOld, old}}) {
            const std::filesystem::path keptAs = at.string() + ".set-aside-1";
            // A hard link at the file is the one obstacle that leaves nothing set aside, because
            // the journal gives up that name for a copy. One at the old name is moved aside like
            // the rest.
            const bool isCopied = at == file && obstacle == Obstacle::HardLinkToTheirs;
            EXPECT_TRUE(isCopied ? !exists(symlink_status(keptAs)) : IsStill(obstacle, keptAs, theirs))
                << at.filename();
        }
    }
}

// A name given to the open file from elsewhere makes it somebody else's as well: the journal goes on in a copy of its
// own, and the other name keeps the file as it was.
TEST_F(StandIns, TheJournalLeavesItsFileOnceTheFileIsGivenAnotherName) {
    const std::filesystem::path file = settings.dataDir / "named.jsonl", theirs = settings.dataDir / "theirs.jsonl";
    Journal journal(file);
    journal.Append({"service", "call", "before"});
    // The journal already has the file open, and this second name raises its link count to 2. The
    // next entry has to notice that, though nothing at the journal's own path has changed.
    std::filesystem::create_hard_link(file, theirs);
    const std::string theirLines = Text(theirs);

    journal.Append({"service", "call", "after"});
    EXPECT_TRUE(Text(theirs) == theirLines) << "their file is as it was";
    EXPECT_THAT(Text(file),
                testing::AllOf(testing::HasSubstr("\"name\":\"before\""), testing::EndsWith("\"name\":\"after\"}\n")));
    // A count of 1 shows that the path now holds a separate file, with the earlier line copied
    // into it.
    EXPECT_EQ(hard_link_count(file), 1u);
}

// Where the old name cannot be moved, here a mount on it, the full file keeps only its newer half instead.
TEST_F(StandIns, TheJournalKeepsToItsBoundWhereTheOldNameCannotBeTaken) {
    const std::filesystem::path file = settings.dataDir / "events.jsonl", old = file.string() + ".old";
    // A mount point can be neither renamed nor removed while it is mounted, so the full file has
    // nowhere to go and must be shortened where it is.
    const std::unique_ptr<SmallDisk> mounted = SmallDisk::Mount(old, 1 << 16);
    if (!mounted) GTEST_SKIP() << "A small disk cannot be mounted here";
    // Remembers how many complaints there were already, so that the check at the end looks at
    // those made by this journal alone.
    const int complaintsBefore = std::ssize(Complaints());

    Journal journal(file, 500);
    int wraps = 0;
    for (int entry = 0; entry < 100; ++entry) {
        const std::uintmax_t sizeBefore = std::filesystem::exists(file) ? file_size(file) : 0;
        journal.Append({"service", "call", fmt::format("entry{}", entry)});
        // The file grows with each entry except when it is cut down, so a smaller size marks a
        // wrap.
        if (file_size(file) >= sizeBefore) continue;
        ++wraps;
        // The entry before the wrap is the newest of the older lines. If entry5 makes the file
        // shrink, entry4 must still be in it; a file that was simply emptied would have lost it.
        EXPECT_THAT(Text(file), HasSubstr(fmt::format("\"entry{}\"", entry - 1)))
            << "the newer half of a full file stays";
    }
    EXPECT_GT(wraps, 0);
    EXPECT_LE(file_size(file), 500u);
    EXPECT_THAT(Text(file), testing::EndsWith("\"name\":\"entry99\"}\n"));
    const std::vector<std::string> complaints = Complaints();
    EXPECT_THAT(std::vector(complaints.begin() + complaintsBefore, complaints.end()),
                testing::Contains(HasSubstr("keeps only its newer half")));
    EXPECT_TRUE(std::filesystem::is_directory(old));
}

TEST_F(StandIns, TheJournalGivesUpItsRoomTheOldFileFirst) {
    while (SpareRoom::FreeSome()) continue;  // what the run's own journal holds
    const std::filesystem::path file = settings.dataDir / "room.jsonl", old = file.string() + ".old";
    Journal journal(file, 500);
    // Twenty entries pass the bound of 500 bytes several times, so an old file is sure to exist
    // beside the current one.
    for (int entry = 0; entry < 20; ++entry) journal.Append({"service", "call", fmt::format("entry{}", entry)});
    ASSERT_TRUE(std::filesystem::exists(old));

    // Each call frees one thing and tells whether it found any: first the old file is deleted,
    // then the current one is emptied, and the third call finds nothing left. The oldest lines are
    // lost first.
    EXPECT_TRUE(SpareRoom::FreeSome());
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_GT(file_size(file), 0u);
    EXPECT_TRUE(SpareRoom::FreeSome());
    EXPECT_EQ(file_size(file), 0u);
    EXPECT_FALSE(SpareRoom::FreeSome());
    EXPECT_EQ(CountLogged("gives up its older lines"), 1);

    // Giving up its room does not end the journal; it goes on writing in the emptied file.
    journal.Append({"service", "call", "after"});
    std::ifstream written(file);
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(written), {}), HasSubstr("\"after\""));

    // A folder of that name is somebody else's.
    std::filesystem::create_directory(old);
    std::ofstream(old / "mine.txt") << "not the game's";
    // The one call that succeeds empties the file, which holds a line again. The folder at the old
    // name is not counted as room, or the next call would succeed as well.
    EXPECT_TRUE(SpareRoom::FreeSome());
    EXPECT_FALSE(SpareRoom::FreeSome());
    EXPECT_TRUE(std::filesystem::exists(old / "mine.txt"));
}

// The size of the file that this process still has open under a name now deleted; nothing if it has none.
std::optional<std::uintmax_t> SizeOfDeleted(const std::string& name) {
    // On Linux each entry here is a link to an open file, and the target of a deleted one ends in
    // " (deleted)". The size is read through the descriptor, since the path no longer leads
    // anywhere.
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a descriptor that closes during the walk gives an empty target and
        // is passed over instead of throwing.
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(descriptor.path(), error).string();
        if (target.find(name + " (deleted)") != std::string::npos) return std::filesystem::file_size(descriptor);
    }
    return std::nullopt;
}

TEST_F(StandIns, TheJournalGivesUpTheRoomOfAFileDeletedUnderItAndWritesAnewAtItsPath) {
    while (SpareRoom::FreeSome()) continue;  // what the run's own journal holds
    const std::filesystem::path folder = settings.dataDir / "gone", file = folder / "room.jsonl";
    // The bound is far above twenty lines, so there is no old file and the room in question is
    // that of the open file alone.
    Journal journal(file, 100'000);
    for (int entry = 0; entry < 20; ++entry) journal.Append({"service", "call", fmt::format("entry{}", entry)});
    // Deleting the folder does not free the space while the journal holds the file open; just the
    // journal itself can give it back.
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(SpareRoom::FreeSome());
    // Either way of freeing the room will do: closing the file, which leaves nothing to find, or
    // cutting it to 0 bytes.
    EXPECT_THAT(SizeOfDeleted(file.string()), testing::AnyOf(std::optional<std::uintmax_t>(), 0u));
    journal.Append({"service", "call", "after"});
    EXPECT_THAT(Text(file), HasSubstr("\"after\""));
    // Once the journal writes at its path again, with the folder made anew, it must have let go of
    // the deleted file.
    EXPECT_EQ(SizeOfDeleted(file.string()), std::nullopt);
}

// A full disk or a file size limit takes what part of a line fits: the journal keeps only whole lines all the same.
TEST_F(StandIns, TheJournalWritesWholeLinesOrNone) {
    const std::filesystem::path file = settings.dataDir / "whole.jsonl";
    {
        // Declared before the journal and so destroyed after it, which keeps the limit on while
        // the journal closes. The 200 lines come to some 17,500 bytes, well past 10,000, while the
        // journal's own bound is too high to matter.
        const FileSizeLimit disk(10'000);
        Journal journal(file, 1 << 20);
        for (int entry = 0; entry < 200; ++entry) journal.Append({"service", "call", fmt::format("entry{}", entry)});
    }  // as the run ends, the limit still on
    EXPECT_GT(file_size(file), 9'000u);
    // Opens the file again with the limit gone. Had part of a line been left at its end, this
    // entry would be joined to it, and that line would not parse below.
    Journal(file, 1 << 20).Append({"service", "call", "after"});
    std::istringstream lines(Text(file));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(Json::Parse(line)) << line;
    }
    EXPECT_THAT(Text(file), testing::EndsWith("\"name\":\"after\"}\n"));
}

// The journal, bounded at twice the size of this disk, fills it long before the save would.
TEST_F(StandIns, OnAFullDiskTheJournalMakesWayForTheSave) {
    constexpr std::size_t kDiskBytes = 1 << 20;
    const std::filesystem::path disk = settings.dataDir / "disk";
    const std::unique_ptr<SmallDisk> mounted = SmallDisk::Mount(disk, kDiskBytes);
    if (!mounted) GTEST_SKIP() << "A small disk cannot be mounted here";
    // The data folder is changed before the relaunch, so that the new run opens both its save and
    // its journal on the small disk.
    settings.dataDir = disk;
    Relaunch();
    // Less than 4096 bytes free counts as full, because space is handed out in blocks and may not
    // reach exactly 0.
    const auto isFull = [&] { return std::filesystem::space(disk).available < 4096; };
    const std::string line(1000, 'x');
    for (int entry = 0; entry < 2000 && !isFull(); ++entry) Record("analytics", "event", "filler", {{"text", line}});
    ASSERT_TRUE(isFull());

    Prefs::SetString("progress", std::string(100'000, 'p'));
    // The 100,000 bytes of progress cannot fit in what is left, so this succeeds only if the
    // journal gives up its lines. The player is told nothing, as nothing was lost.
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_THAT(Prefs::TakeNotices(), IsEmpty());
    Record("analytics", "event", "after");
    EXPECT_THAT(JournalFile(), HasSubstr("\"after\""));

    // Nothing else is the game's to give up: the save waits for room, and misses nothing when it comes.
    std::ofstream theirs(disk / "theirs.bin", std::ios::binary);
    while (theirs.write(line.data(), static_cast<std::streamsize>(line.size())).flush()) continue;
    theirs.close();
    const std::uintmax_t theirSize = file_size(disk / "theirs.bin");
    Prefs::SetString("more progress", std::string(200'000, 'q'));
    // The journal now holds too little to help and their file must not be touched, so the save
    // fails and leaves one notice.
    EXPECT_FALSE(Prefs::Flush());
    const std::vector<SaveNotice> notices = Prefs::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SaveNotice::Kind::CannotWrite);
    EXPECT_EQ(file_size(disk / "theirs.bin"), theirSize);

    std::filesystem::remove(disk / "theirs.bin");
    // Nothing is set again before this flush: the value that could not be written is still held in
    // memory and goes out now. The relaunch then reads it from the disk.
    EXPECT_TRUE(Prefs::Flush());
    Relaunch();
    EXPECT_EQ(Prefs::GetString("progress").size(), 100'000u);
    EXPECT_EQ(Prefs::GetString("more progress").size(), 200'000u);
}

// The same, where no small disk can be mounted: under a limit on the size of each file, as `ulimit -f` sets, which the
// game itself must survive. The journal reaches the limit first, and the save then asks it for room, as on a full disk.
TEST_F(StandIns, UnderAFileSizeLimitTheJournalMakesWayForTheSave) {
    constexpr rlim_t kLimit = 200 * 1024;
    const std::filesystem::path folder = settings.dataDir / "limited", file = folder / "events.jsonl";
    // The game played in here gives its result as an exit code, with a different number for each
    // step, so "exited 3" would mean that the oversized save was written after all.
    const std::string ended = PlayUnderAFileSizeLimit(kLimit, [&] {
        settings.dataDir = folder;  // which the game of this process does not hold
        Relaunch();
        Prefs::SetString("progress", std::string(50'000, 'p'));
        if (!Prefs::Flush()) return 1;
        const std::string line(1000, 'x');
        // These 400 lines of over 1000 bytes would come to twice the limit of 204,800, so the file
        // must stop within about one line of it.
        for (int entry = 0; entry < 400; ++entry) Record("analytics", "event", "filler", {{"text", line}});
        if (file_size(file) + 1100 < kLimit) return 2;

        // Past the limit whatever is given up: the player is told, and the journal has made way all the same.
        Prefs::SetString("more progress", std::string(300'000, 'q'));
        if (Prefs::Flush()) return 3;
        const std::vector<SaveNotice> notices = Prefs::TakeNotices();
        if (notices.size() != 1 || notices[0].kind != SaveNotice::Kind::CannotWrite) return 4;
        // The save asked for room before it failed, so the journal is empty although its lines
        // could not have helped: 300,000 bytes are past the limit for any single file.
        if (file_size(file) != 0 || CountLogged("gives up its older lines") != 1) return 5;
        Record("analytics", "event", "after");
        return JournalFile().find("\"after\"") != std::string::npos ? 0 : 6;
    });
    EXPECT_EQ(ended, "exited 0");

    // The change of folder made in the limited game did not reach this process, so it is made
    // again here to read what that game left on disk.
    settings.dataDir = folder;
    Relaunch();
    EXPECT_EQ(Prefs::GetString("progress").size(), 50'000u);
    // The failed save left nothing of the second value behind, and the first is still whole.
    EXPECT_FALSE(Prefs::HasKey("more progress"));
}

}  // namespace
}  // namespace mall::sdk
