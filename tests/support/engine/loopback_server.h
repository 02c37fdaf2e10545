// A real HTTP server on 127.0.0.1 and a free port, for as long as the object lives. It records every request.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mall {

class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        bool silent = false;  // holds the connection open without answering, until the server stops
    };

    LoopbackServer();
    ~LoopbackServer();

    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path = "") const;

    // Sets how requests for `path` are answered from now on. Other paths get 404.
    void Answer(const std::string& path, Reply reply);
    // The handler runs on one of the server's threads.
    void AnswerWith(const std::string& path, std::function<Reply(const Request&)> handler);

    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Calls `stepFrame` until every HTTP request has been answered; false if that takes 20 s of the machine's time.
bool StepUntilHttpIsIdle(const std::function<void()>& stepFrame);

}  // namespace mall
