// A limit on the size of the files that this program writes, as `ulimit -f` sets: a write past it fails, as on a disk
// with only that much room. Needs no right that a test program may lack.
#pragma once

#include <csignal>
#include <functional>
#include <string>

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mall {

// While the object lives. The signal such a write raises is ignored meanwhile, whatever the game does about it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : usualHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &usual_);
        const rlimit limited{.rlim_cur = bytes, .rlim_max = usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &usual_);
        std::signal(SIGXFSZ, usualHandler_);
    }

private:
    rlimit usual_{};
    void (*usualHandler_)(int);
};

// Runs `play` in a child process started under the limit, with the signal as a program starts with it, so that only
// what the game itself does about it counts. `play` gives the child's exit status. Says how the child ended:
// "exited 0", or "killed by signal 25".
inline std::string PlayUnderAFileSizeLimit(rlim_t bytes, const std::function<int()>& play) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limited{.rlim_cur = bytes, .rlim_max = RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0) _exit(100);
        _exit(play());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return "not started";
    if (WIFSIGNALED(status)) return fmt::format("killed by signal {}", WTERMSIG(status));
    return fmt::format("exited {}", WEXITSTATUS(status));
}

}  // namespace mall
