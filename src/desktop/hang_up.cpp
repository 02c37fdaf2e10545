/*
 * SIGHUP is redirected only if it still has its default action, and the destructor restores that
 * default only if the redirection was installed.
 */
#include "desktop/hang_up.h"

#include <csignal>

namespace mall {
namespace {

// Calls nothing but raise, which is allowed inside a signal handler.
void PassOnAsTerminate(int) { std::raise(SIGTERM); }

}  // namespace

HangUpAsTerminate::HangUpAsTerminate() {
    struct sigaction present{};
    if (sigaction(SIGHUP, nullptr, &present) != 0 || present.sa_handler != SIG_DFL) return;
    struct sigaction passOn{};
    passOn.sa_handler = PassOnAsTerminate;
    sigemptyset(&passOn.sa_mask);
    installed_ = sigaction(SIGHUP, &passOn, nullptr) == 0;
}

HangUpAsTerminate::~HangUpAsTerminate() {
    if (installed_) std::signal(SIGHUP, SIG_DFL);
}

}  // namespace mall
