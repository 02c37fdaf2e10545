#include "support/engine/x_server.h"

#include <csignal>
#include <cstring>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mall {
namespace {

constexpr const char* kXServer = "/usr/bin/Xvfb";

}  // namespace

XServer::XServer() {
    if (access(kXServer, X_OK) != 0) return;
    int toldNumber[2];
    if (pipe(toldNumber) != 0) return;
    // Made before the fork: in a process with threads, the child may only make async-signal-safe calls.
    const std::string fd = std::to_string(toldNumber[1]);
    const int quiet = open("/dev/null", O_WRONLY);
    pid_ = fork();
    if (pid_ == 0) {
        close(toldNumber[0]);
        dup2(quiet, STDERR_FILENO);
        execl(kXServer, kXServer, "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(quiet);
    close(toldNumber[1]);
    char number[16] = {};
    const ssize_t length = read(toldNumber[0], number, sizeof number - 1);
    close(toldNumber[0]);
    if (length <= 0) return;
    // It tells its number a moment before it answers there.
    const std::string display = ":" + std::string(number, std::strcspn(number, "\n"));
    for (int tries = 0; tries < 200; ++tries, usleep(50'000)) {
        if (::Display* answers = XOpenDisplay(display.c_str())) {
            XCloseDisplay(answers);
            display_ = display;
            return;
        }
    }
}

XServer::~XServer() { Kill(); }

void XServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace mall
