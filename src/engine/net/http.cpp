/*
 * Runs HTTP requests on one libcurl multi handle, driven by coroutines that resume once a frame.
 * Get and Post start a Send, which keeps a Transfer in a list, polls until it has a result and
 * then passes the response to the callback. Any waiting Send moves all transfers on, so the one
 * that collects a result may not be the one that asked for it. libcurl holds raw pointers into a
 * Transfer, which must therefore stay at one address until it is destroyed.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <list>
#include <memory>
#include <optional>
#include <utility>

#include <curl/curl.h>

#include "engine/per_run.h"
#include "engine/routines/waits.h"

namespace mall {

namespace {

// A long, because curl_easy_setopt is variadic and reads numeric options as long.
constexpr long kMostRedirects = 10;
constexpr std::size_t kLargestBodyBytes = 32 << 20;

enum class Method { Get, Post };

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Free(handle); })>;

// One request, from the moment it is handed to libcurl until its answer has been read.
class Transfer {
public:
    std::optional<CURLcode> result;

    // The member initialisers have run by now, so curl_ is either made or null. A failure here
    // only sets the result; Send still delivers it on a later frame.
    Transfer(CURLM* multi, Method method, HttpRequest request) : multi_(multi), request_(std::move(request)) {
        if (!curl_ || !AddHeaders()) {
            result = CURLE_BAD_FUNCTION_ARGUMENT;
            return;
        }
        Configure(method);
        if (curl_multi_add_handle(multi_, curl_.get()) != CURLM_OK) result = CURLE_FAILED_INIT;
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // Detaches the handle while it still exists; the members, curl_ first, are freed after this.
    ~Transfer() { curl_multi_remove_handle(multi_, curl_.get()); }

    void ReportProgress() const {
        if (!request_.onProgress) return;
        curl_off_t received = 0;
        curl_off_t expected = -1;
        curl_easy_getinfo(curl_.get(), CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(curl_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        // 512 bytes of 2048 give 0.25. An unknown length is reported by libcurl as -1 and gives 0.
        request_.onProgress(expected > 0 ? std::min(1.0f, static_cast<float>(received) / expected) : 0.0f);
    }

    // Needs a result, and moves the body out, so it is called once. A failed transfer leaves
    // status 0 and no body, while a 404 keeps its body and gets the error "HTTP 404".
    HttpResponse TakeResponse() {
        if (*result != CURLE_OK) return {.error = curl_easy_strerror(*result)};
        long status = 0;
        curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        HttpResponse response{.status = static_cast<int>(status), .body = std::move(body_)};
        if (!response.Succeeded()) response.error = "HTTP " + std::to_string(status);
        return response;
    }

private:
    // False for a header with a line break, which would smuggle in another.
    bool AddHeaders() {
        for (const auto& [name, value] : request_.headers) {
            const std::string line = name + ": " + value;
            if (line.find_first_of("\r\n") != std::string::npos) return false;
            // Appending returns the head of the list, so ownership is let go for the call and
            // taken back from its return value.
            headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
        }
        return true;
    }

    void Configure(Method method) {
        CURL* curl = curl_.get();
        curl_easy_setopt(curl, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers_.get());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request_.timeoutSeconds));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PRIVATE, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body_);
        if (method == Method::Post) {
            // With the size given, the body may contain zero bytes. libcurl does not copy it:
            // request_ keeps it alive.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request_.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request_.body.data());
        } else {
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
        }
    }

    // Taking fewer bytes than were offered fails the transfer.
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* destination) {
        auto& body = *static_cast<std::string*>(destination);
        // A body of exactly 32 MiB is still accepted; one byte more ends the transfer with an
        // error.
        if (body.size() + count > kLargestBodyBytes) return 0;
        body.append(bytes, count);
        return count;
    }

    CURLM* multi_;
    HttpRequest request_;
    std::string body_;
    Owned<curl_slist, curl_slist_free_all> headers_;
    // Declared last so that it is destroyed first, while the headers, body and request that it
    // points to still exist.
    Owned<CURL, curl_easy_cleanup> curl_{curl_easy_init()};
};

class Client : public Object {
public:
    Job Send(Method method, HttpRequest request, Http::Callback onDone) {
        const auto transfer = transfers_.emplace(transfers_.end(), multi_.get(), method, std::move(request));
        do {
            // Waiting before the first check keeps even a request that failed at once from being
            // answered within the call that made it.
            co_await NextFrame();
            MakeProgress();
            if (!transfer->result) transfer->ReportProgress();
        } while (!transfer->result);

        const HttpResponse response = transfer->TakeResponse();
        // Erased before the callback, which thus finds this request no longer counted as pending.
        // Erasing from a list leaves the iterators of other waiting Sends valid.
        transfers_.erase(transfer);
        if (onDone) onDone(response);
    }

    int PendingCount() const { return static_cast<int>(transfers_.size()); }

private:
    void MakeProgress() {
        int remaining = 0;
        curl_multi_perform(multi_.get(), &remaining);
        while (const CURLMsg* done = curl_multi_info_read(multi_.get(), &remaining)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(done->easy_handle, CURLINFO_PRIVATE, &transfer);
            // This may belong to another Send, which finds it when it next resumes.
            transfer->result = done->data.result;
        }
    }

    // Declared before the transfers so that it outlives them: each one's destructor still uses it.
    Owned<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
    std::list<Transfer> transfers_;
};

PerRun<Client> client;

}  // namespace

void Http::Get(HttpRequest request, Callback onDone) {
    client->Send(Method::Get, std::move(request), std::move(onDone));
}

void Http::Post(HttpRequest request, Callback onDone) {
    client->Send(Method::Post, std::move(request), std::move(onDone));
}

int Http::PendingCount() { return client->PendingCount(); }

}  // namespace mall
