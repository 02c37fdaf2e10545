#include "engine/ref.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/errors.h"
#include "engine/per_run.h"

namespace mall {

namespace detail {

ObjectSlot objectSlots[kObjectSlotCount];

void ThrowMissingReference(std::uint64_t id, const std::type_info& type) {
    if (id == 0) throw MissingReference("A reference to " + TypeName(type) + " was never set");
    throw DestroyedReference("The " + TypeName(type) + " was used after it was destroyed");
}

}  // namespace detail

namespace {

// Slot 0 is where empty Refs look, and is never given out. A free slot's id is the index of the next free one,
// which no Ref can match because it has no serial number.
std::uint64_t firstFreeSlot = 0;
std::uint64_t firstUnusedSlot = 1;
std::uint64_t lastSerial = 0;

struct InputSize {
    std::string name;
    std::size_t rows = 0;
};
// Of this run only: a later run in the same process names its own.
PerRun<InputSize> largestInput;

std::string TooManyObjectsMessage() {
    std::string message = fmt::format("Too many live objects ({} at once)", detail::kObjectSlotCount - 1);
    if (largestInput->rows == 0) return message;
    return message + fmt::format("; the largest input read is {}, of {} rows", largestInput->name, largestInput->rows);
}

std::uint64_t TakeSlot() {
    if (firstFreeSlot != 0) return std::exchange(firstFreeSlot, detail::objectSlots[firstFreeSlot].id);
    if (firstUnusedSlot == detail::kObjectSlotCount) throw std::length_error(TooManyObjectsMessage());
    return firstUnusedSlot++;
}

}  // namespace

void NoteInputSize(std::string_view name, std::size_t rows) {
    if (rows > largestInput->rows) *largestInput = {std::string(name), rows};
}

Object::Object() {
    const std::uint64_t slot = TakeSlot();
    id_ = ++lastSerial * detail::kObjectSlotCount + slot;
    detail::objectSlots[slot] = {id_, this};
}

Object::~Object() { Expire(); }

void Object::Expire() {
    if (!detail::FindObject(id_)) return;
    const std::uint64_t slot = id_ % detail::kObjectSlotCount;
    detail::objectSlots[slot] = {std::exchange(firstFreeSlot, slot), nullptr};
}

}  // namespace mall
