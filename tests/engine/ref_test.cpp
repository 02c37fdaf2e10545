#include "engine/ref.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::HasSubstr;

TEST(Objects, RunningOutOfRoomNamesTheLargestInputRead) {
    NoteInputSize("tables/Small.csv", 10);
    NoteInputSize("tables/Huge.csv", 2'000'000);
    NoteInputSize("tables/Medium.csv", 500);
    std::vector<std::unique_ptr<Object>> objects;
    try {
        while (objects.size() <= detail::kObjectSlotCount) objects.push_back(std::make_unique<Object>());
        ADD_FAILURE() << "more objects lived at once than there is room for";
    } catch (const std::length_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Too many live objects"));
        EXPECT_THAT(error.what(), HasSubstr("the largest input read is tables/Huge.csv, of 2000000 rows"));
    }
    objects.clear();
    EXPECT_NO_THROW(Object());
}

}  // namespace
}  // namespace mall
