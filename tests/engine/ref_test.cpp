/*
 * Creates objects until there is no room left and checks that the error names the largest input
 * noted in the current run.
 */
#include "engine/ref.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/per_run.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::HasSubstr;

// What running out of room says.
std::string OutOfRoom() {
    // Owns the objects, so leaving the function frees their slots again. The loop tries at most
    // one object more than there are slots, so it ends even if no limit is met.
    std::vector<std::unique_ptr<Object>> objects;
    try {
        while (objects.size() <= detail::kObjectSlotCount) objects.push_back(std::make_unique<Object>());
    } catch (const std::length_error& error) {
        return error.what();
    }
    ADD_FAILURE() << "more objects lived at once than there is room for";
    return {};
}

TEST(Objects, RunningOutOfRoomNamesTheLargestInputReadInThisRun) {
    NoteInputSize("tables/Small.csv", 10);
    NoteInputSize("tables/Huge.csv", 2'000'000);
    NoteInputSize("tables/Medium.csv", 500);
    const std::string first = OutOfRoom();
    EXPECT_THAT(first, HasSubstr("Too many live objects"));
    EXPECT_THAT(first, HasSubstr("the largest input read is tables/Huge.csv, of 2000000 rows"));
    EXPECT_NO_THROW(Object());

    // Forgets the noted sizes; otherwise Huge.csv would still be named below instead of the
    // smaller Medium.csv.
    detail::EndRun();
    NoteInputSize("tables/Medium.csv", 500);
    EXPECT_THAT(OutOfRoom(), HasSubstr("the largest input read is tables/Medium.csv, of 500 rows"));
    detail::EndRun();
}

}  // namespace
}  // namespace mall
