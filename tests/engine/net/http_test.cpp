/*
 * Sends requests to a loopback server owned by the fixture and checks what comes back through the
 * callback. Await turns the asynchronous call into a plain return value by stepping the engine
 * until no request is pending. A test therefore scripts the server's answers first, sends, and
 * then reads the response or the request the server recorded.
 */
#include "engine/net/http.h"

#include "support/engine/engine_test.h"
#include "support/engine/loopback_server.h"

namespace mall {
namespace {

class HttpTest : public EngineTest {
protected:
    // Fails the test if the callback runs before send returns, or more than once. With no answer
    // at all, at(0) throws instead of handing back an empty response.
    HttpResponse Await(void (*send)(HttpRequest, Http::Callback), HttpRequest request) {
        std::vector<HttpResponse> answers;
        send(std::move(request), [&](const HttpResponse& response) { answers.push_back(response); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        EXPECT_TRUE(StepUntilHttpIsIdle([this] { Step(); }));
        EXPECT_EQ(answers.size(), 1u);
        return answers.at(0);
    }

    LoopbackServer server;
};

TEST_F(HttpTest, PostsBodyAndHeadersWhileTheGameIsStopped) {
    // Game time stands still at scale zero, so an answer shows that requests do not wait for it.
    Time::SetScale(0);
    server.Answer("/events", {.status = 201, .body = "stored"});
    const HttpResponse response =
        Await(Http::Post, {.url = server.Url("/events"), .headers = {{"X-Key", "7"}}, .body = "{\"a\":1}"});
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "stored");
    EXPECT_EQ(response.error, "");
    const LoopbackServer::Request seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.headers.at("X-Key"), "7");
    EXPECT_EQ(seen.body, "{\"a\":1}");
}

TEST_F(HttpTest, OnlyGetFollowsRedirects) {
    server.Answer("/old", {.status = 302, .headers = {{"Location", "/new"}}});
    server.Answer("/new", {.body = "here"});
    EXPECT_EQ(Await(Http::Get, {.url = server.Url("/old")}).body, "here");
    // The post gets the 302 itself along with an error, and the body of /new is not fetched for
    // it.
    const HttpResponse posted = Await(Http::Post, {.url = server.Url("/old")});
    EXPECT_EQ(posted.status, 302);
    EXPECT_NE(posted.error, "");
}

TEST_F(HttpTest, EveryFailureIsAnsweredWithItsReason) {
    server.Answer("/silent", {.silent = true});
    // These fail by timeout, by a header value whose line break would start a second header, by a
    // refused connection, by a scheme other than HTTP and by an empty address. Status 0 tells them
    // from any answer of a server.
    const HttpRequest doomed[] = {
        {.url = server.Url("/silent"), .timeoutSeconds = 1},
        {.url = server.Url("/"), .headers = {{"X-Key", "7\r\nX-Other: 8"}}},
        {.url = "http://127.0.0.1:1/"},
        {.url = "file:///etc/passwd"},
        {.url = ""},
    };
    for (const HttpRequest& request : doomed) {
        const HttpResponse response = Await(Http::Get, request);
        EXPECT_EQ(response.status, 0) << request.url;
        EXPECT_NE(response.error, "") << request.url;
    }
}

TEST_F(HttpTest, ADownloadReportsTheShareReceivedUntilItIsAnswered) {
    server.Answer("/big", {.body = std::string(8 << 20, 'x')});
    server.Answer("/silent", {.silent = true});
    std::map<std::string, std::vector<float>> shares;
    for (const char* path : {"/big", "/silent"}) {
        const auto record = [&shares, path](float share) { shares[path].push_back(share); };
        Await(Http::Get, {.url = server.Url(path), .timeoutSeconds = 1, .onProgress = record});
        EXPECT_TRUE(std::ranges::is_sorted(shares[path])) << path;
        EXPECT_TRUE(std::ranges::all_of(shares[path], [](float share) { return share >= 0 && share <= 1; })) << path;
    }
    // Without a length, all that can be told is that the body has not come yet.
    EXPECT_GT(shares["/silent"].size(), 10u);
    // Reports keep coming for the whole second before the timeout, though no byte arrives.
    EXPECT_THAT(shares["/silent"], testing::Each(0.0f));
}

TEST_F(HttpTest, ARequestUnderWayIsDroppedWithTheRun) {
    server.Answer("/silent", {.silent = true});
    Http::Get({.url = server.Url("/silent")}, [](const HttpResponse&) { ADD_FAILURE(); });
    // Lets the request get under way, so that Relaunch has something to drop.
    Step(3);
    Relaunch();
    EXPECT_EQ(Http::PendingCount(), 0);
}

}  // namespace
}  // namespace mall
