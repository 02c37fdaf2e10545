/*
 * Sorts exceptions by rethrowing them inside a try block, where the order of the handlers decides
 * whether one is dropped, logged and counted, or noted as memory running out. The coroutine path
 * takes out destroyed references first and hands the rest to the general path.
 */
#include "engine/errors.h"

#include <cstdlib>
#include <memory>
#include <new>

#include <cxxabi.h>

#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/ref.h"

namespace mall {

namespace {

PerRun<int> uncaughtCount;
PerRun<int> abandonedCount;
// Not kept with the run's state, which takes memory to make.
bool ranOutOfMemory = false;

}  // namespace

std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, so it must go back through free; on failure
    // it is null and the raw name serves.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = demangled ? demangled.get() : type.name();
    // Searching backwards from the first '<' ignores scopes inside template arguments:
    // "mall::Box<mall::Item>" gives "Box<mall::Item>". Without a '<' the search starts at the end.
    const std::size_t lastScope = name.rfind("::", name.find('<'));
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

void Errors::ReportUncaught(const std::exception_ptr& error) {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const Cancelled&) {
            return;
        } catch (const std::bad_alloc&) {
            // Leaves the inner handlers for the outer one, which also catches a bad_alloc thrown
            // by logging or counting.
            throw;
        } catch (const std::exception& known) {
            Log::Exception(known);
        } catch (...) {
            Log::Write(LogLevel::Exception, "An exception of an unknown kind");
        }
        ++*uncaughtCount;
    } catch (const std::bad_alloc&) {
        // The failure itself, or the memory that telling of another took.
        NoteOutOfMemory();
    }
}

void Errors::ReportFromCoroutine(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const DestroyedReference&) {
        // Handlers beside this one do not catch what it throws, so the counter's allocation needs
        // its own try.
        try {
            ++*abandonedCount;
        } catch (const std::bad_alloc&) {
            NoteOutOfMemory();
        }
    } catch (...) {
        ReportUncaught(error);
    }
}

int Errors::UncaughtCount() { return *uncaughtCount; }

int Errors::AbandonedCount() { return *abandonedCount; }

bool Errors::RanOutOfMemory() { return ranOutOfMemory; }

void Errors::NoteOutOfMemory() noexcept { ranOutOfMemory = true; }

void Errors::ForgetOutOfMemory() noexcept { ranOutOfMemory = false; }

}  // namespace mall
