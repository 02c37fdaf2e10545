/*
 * Answers HTTP requests from a table of handlers by path, on threads apart from the test's. Serve
 * records each request and looks up its handler in one locked step, then runs the handler
 * unlocked. Tests change the table and read the requests under the same mutex. Destruction first
 * releases the replies held silent, then stops the server and joins its listener.
 */
#include "support/engine/loopback_server.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "engine/net/http.h"

namespace mall {

using namespace std::chrono_literals;

struct LoopbackServer::State {
    using Handler = std::function<Reply(const Request&)>;

    void Serve(const httplib::Request& received, httplib::Response& response) {
        const Request request{
            received.method, received.path, {received.headers.begin(), received.headers.end()}, received.body};
        // The handler is a copy and runs without the mutex, so it may call Requests or AnswerWith
        // without deadlock, and replacing it meanwhile does not disturb this call.
        const Handler handler = Record(request);
        const Reply reply = handler ? handler(request) : Reply{.status = 404};
        if (reply.silent) WaitUntilStopping();
        response.status = reply.status;
        response.body = reply.body;
        response.headers.insert(reply.headers.begin(), reply.headers.end());
    }

    Handler Record(const Request& request) {
        const std::lock_guard lock(mutex);
        requests.push_back(request);
        // An unknown path gets an empty handler inserted here, which Serve turns into a 404.
        return handlers[request.path];
    }

    void WaitUntilStopping() {
        std::unique_lock lock(mutex);
        // The predicate also covers a request that arrives here after the stop was signalled: it
        // does not wait at all.
        stopSignal.wait(lock, [this] { return stopping; });
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;

    std::mutex mutex;  // guards all below
    std::condition_variable stopSignal;
    bool stopping = false;
    std::map<std::string, Handler> handlers;
    std::vector<Request> requests;
};

LoopbackServer::LoopbackServer() : state_(std::make_unique<State>()) {
    httplib::Server& server = state_->server;
    const auto serve = [this](const auto& request, auto& response) { state_->Serve(request, response); };
    server.Get(".*", serve).Post(".*", httplib::Server::Handler(serve));
    server.set_keep_alive_max_count(1);  // an idle connection would hold up the stop

    // Bound before the thread starts, so the port is known to Url and a failure throws while there
    // is no thread to join.
    state_->port = server.bind_to_any_port("127.0.0.1");
    if (state_->port < 0) throw std::runtime_error("Cannot listen on the loopback interface");
    state_->listener = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the mutex, so a waiter cannot check the flag and then miss the notification.
        // This must come before stop and join, which would otherwise wait for handlers that never
        // return.
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->stopSignal.notify_all();
    state_->server.stop();
    state_->listener.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + path;
}

void LoopbackServer::Answer(const std::string& path, Reply reply) {
    AnswerWith(path, [reply](const Request&) { return reply; });
}

void LoopbackServer::AnswerWith(const std::string& path, std::function<Reply(const Request&)> handler) {
    const std::lock_guard lock(state_->mutex);
    state_->handlers[path] = std::move(handler);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

bool StepUntilHttpIsIdle(const std::function<void()>& stepFrame) {
    // Measured on the machine's clock, since the answers come from real threads however much game
    // time the frames add.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (Http::PendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        stepFrame();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace mall
