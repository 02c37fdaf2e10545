/*
 * Turns a named call into timed completions, each waiting in a coroutine of its own. The failure
 * text, the count and the delay are fixed when the call is made; the online switch is read anew as
 * each answer arrives.
 */
#include "sdk/local/answers.h"

#include "engine/routines/waits.h"
#include "engine/text/numbers.h"
#include "sdk/profile.h"

namespace mall::sdk {
namespace {

Job RunLater(double seconds, std::function<void()> action) {
    co_await WaitRealSeconds(seconds);
    Guarded(action);
}

}  // namespace

void Later(double seconds, std::function<void()> action) { RunLater(seconds, std::move(action)); }

void Answer(std::string_view call, Completion answer) {
    if (!answer) return;
    const Profile& profile = CurrentProfile();
    const std::string script = std::string(call) + '.';
    const std::string reason = profile.Text(script + "failure");
    const Failure failure = reason.empty() ? Failure() : reason;
    for (int left = SaturateToInt(profile.Number(script + "answers", 1)); left > 0; --left) {
        Later(profile.Number(script + "delay"), [answer, failure] { answer(failure); });
    }
}

void AnswerOverNetwork(std::string_view call, Completion answer) {
    if (!answer) return;
    // Being offline also replaces a scripted failure, so the caller then sees the network text and
    // not the profile's.
    Answer(call, [answer](const Failure& failure) { answer(IsOnline() ? failure : "No network connection"); });
}

}  // namespace mall::sdk
