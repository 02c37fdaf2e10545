// How failures are contained: an exception ends the callback or coroutine it came from, and nothing else.
//
// Running out of memory is the exception to that. Whatever failed to get memory may have left its state half made, and
// whatever comes next is as likely to fail, so it ends the run: caught anywhere, it is only noted, and the engine
// throws std::bad_alloc to whoever runs it once the call in progress is over. Nothing more is saved in that run.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace mall {

// Thrown out of a wait whose token was cancelled, or whose routine was stopped. It ends a coroutine silently.
// Not a std::exception, so that a handler for failures lets it pass.
struct Cancelled {};

// What a program says when memory has run out.
inline constexpr std::string_view kNotEnoughMemory = "There is not enough memory to run the game.";

// The class's name without its namespaces.
std::string TypeName(const std::type_info& type);

class Errors {
public:
    // Logs and counts an exception that left a callback.
    static void ReportUncaught(const std::exception_ptr& error);
    // The same for a coroutine, where using a destroyed target only counts as abandoning it.
    static void ReportFromCoroutine(const std::exception_ptr& error);

    static int UncaughtCount();
    static int AbandonedCount();
    // Since the engine began. Not counted among the uncaught.
    static bool RanOutOfMemory();
    static void NoteOutOfMemory() noexcept;
    static void ForgetOutOfMemory() noexcept;
};

// Runs a callback and reports whatever it throws.
template <class Callback>
void Guarded(Callback&& callback) noexcept {
    try {
        std::forward<Callback>(callback)();
    } catch (...) {
        Errors::ReportUncaught(std::current_exception());
    }
}

// Runs its action however the scope is left, including when the coroutine around it is stopped.
template <class Action>
class [[nodiscard]] Finally {
public:
    explicit Finally(Action action) : action_(std::move(action)) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

    ~Finally() {
        try {
            action_();
        } catch (...) {
            Errors::ReportFromCoroutine(std::current_exception());
        }
    }

private:
    Action action_;
};

}  // namespace mall
