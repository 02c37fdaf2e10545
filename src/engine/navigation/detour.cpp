/*
 * Puts malloc and free under Recast and Detour, noting each failed request with Errors before the
 * null goes back to the library.
 */
#include "engine/navigation/detour.h"

#include <cstdlib>

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include "engine/errors.h"

namespace mall {
namespace {

template <class Hint>
void* Allocate(std::size_t size, Hint) {
    void* memory = std::malloc(size);
    if (!memory) Errors::NoteOutOfMemory();
    return memory;
}

void Free(void* memory) { std::free(memory); }

}  // namespace

void RouteNavigationAllocations() {
    // A static initialiser runs once, however often this is called.
    static const bool routed = [] {
        rcAllocSetCustom(Allocate<rcAllocHint>, Free);
        dtAllocSetCustom(Allocate<dtAllocHint>, Free);
        return true;
    }();
    (void)routed;
}

}  // namespace mall
