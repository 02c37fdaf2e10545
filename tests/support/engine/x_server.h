// An X server of a test's own, for the tests that play in a real window and take it away. Xvfb, where it is installed.
#pragma once

#include <string>

#include <sys/types.h>

namespace mall {

// Started on a display number that it finds free, and ended with the object.
class XServer {
public:
    XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // Like ":1". Empty where no server could be started, or it did not answer within 10 s.
    const std::string& Display() const { return display_; }
    // At once, as a server that crashes.
    void Kill();

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace mall
