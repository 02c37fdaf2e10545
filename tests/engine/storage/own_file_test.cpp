#include "engine/storage/own_file.h"

#include "support/engine/engine_test.h"
#include "support/engine/obstacles.h"

namespace mall {
namespace {

using OwnFileTest = EngineTest;

std::string Text(const std::filesystem::path& file) {
    std::ifstream read(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(read), {}};
}

// As the services' memory and the quest timer keep their files: read at launch, then replaced whole.
TEST_F(OwnFileTest, AFileIsReadAndReplacedOnlyAsARegularFileOfItsFolder) {
    const std::filesystem::path theirs = settings.dataDir / "theirs.txt";
    std::ofstream(theirs) << "their text";
    for (const char* at : {"file", "draft"}) {
        for (const Obstacle obstacle : {Obstacle::LinkToTheirs, Obstacle::DanglingLink, Obstacle::Pipe,
                                        Obstacle::Folder, Obstacle::HardLinkToTheirs}) {
            // At the file itself, a hard link is copied, as the next test shows.
            if (at == std::string("file") && obstacle == Obstacle::HardLinkToTheirs) continue;
            SCOPED_TRACE(testing::Message() << Describe(obstacle) << " at the " << at);
            const std::filesystem::path folder = settings.dataDir / fmt::format("{} {}", at, Describe(obstacle)),
                                        file = folder / "memory.json", draft = file.string() + ".new",
                                        obstacleAt = at == std::string("file") ? file : draft;
            std::filesystem::create_directory(folder);
            Put(obstacle, obstacleAt, theirs);

            EXPECT_EQ(ReadOwnFile(file), std::nullopt);
            EXPECT_TRUE(ReplaceOwnFile(file, "ours"));
            EXPECT_EQ(ReadOwnFile(file), "ours");
            EXPECT_TRUE(ReplaceOwnFile(file, "ours again"));
            EXPECT_EQ(Text(file), "ours again");
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(draft)));

            EXPECT_EQ(Text(theirs), "their text");
            EXPECT_TRUE(IsStill(obstacle, obstacleAt.string() + ".set-aside-1", theirs));
            EXPECT_TRUE(Logged(obstacleAt.filename().string() + ".set-aside-1"));
        }
    }
}

// A file with another name as well, perhaps outside the folder, is read, and goes on as a copy of its own: their file
// is never written, and a copy of one they alone may read is no easier to read.
TEST_F(OwnFileTest, AFileWithAnotherNameAsWellGoesOnAsACopyOfItsOwn) {
    const std::filesystem::path theirs = settings.dataDir / "theirs.txt", file = settings.dataDir / "memory.json";
    std::ofstream(theirs) << "their text";
    std::filesystem::permissions(theirs, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_hard_link(theirs, file);

    EXPECT_EQ(ReadOwnFile(file), "their text");
    EXPECT_EQ(std::filesystem::hard_link_count(file), 1u);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(Logged("memory.json had another name as well"));
    EXPECT_TRUE(ReplaceOwnFile(file, "ours"));
    EXPECT_EQ(Text(file), "ours");
    EXPECT_EQ(Text(theirs), "their text");
    EXPECT_EQ(std::filesystem::hard_link_count(theirs), 1u);

    // Replaced whole before it is read, it is unnamed, and their file is left as it was.
    std::filesystem::remove(file);
    std::filesystem::create_hard_link(theirs, file);
    EXPECT_TRUE(ReplaceOwnFile(file, "ours again"));
    EXPECT_EQ(Text(file), "ours again");
    EXPECT_EQ(Text(theirs), "their text");
}

// A write cut short leaves a draft of the game's own, which the next write replaces without a word.
TEST_F(OwnFileTest, ADraftLeftByAWriteCutShortGoesWithoutAWord) {
    const std::filesystem::path file = settings.dataDir / "memory.json", draft = file.string() + ".new";
    std::ofstream(draft) << "half a wri";
    EXPECT_TRUE(ReplaceOwnFile(file, "ours"));
    EXPECT_EQ(Text(file), "ours");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(draft)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(draft.string() + ".set-aside-1")));
    EXPECT_THAT(Complaints(), testing::IsEmpty());
}

}  // namespace
}  // namespace mall
