#pragma once
// HttpFetcher: GET requests made on a worker thread of its own, their results handed to the main thread through a
// queue the caller empties between frames. A slow or dead server never holds up a frame: every request has a connect
// time-out, a read time-out and an overall deadline, and Stop (also the destructor) cuts the request under way and
// joins the worker at once, so quitting never waits on the network.
//
//   HttpFetcher fetcher(settings);
//   const uint64_t id = fetcher.Get("https://example.org/a.json", 64 * 1024);
//   fetcher.TakeCompleted(results);   // main thread, once a frame: the results that have arrived since
//
// Only http and https addresses are fetched; a body larger than the request's limit is cut off and reported. In a
// browser the page makes the requests (emscripten_fetch, asynchronous, under the browser's CORS rules and its own
// certificates) and their answers arrive between frames; there is no worker thread.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Client;
}

namespace Services {

struct HttpSettings {
    /// A CA bundle for https (a test server's own certificate); empty: the system's certificates.
    std::string caFile;
    int connectTimeoutMs = 5000;
    /// The longest wait for the next bytes of an answer.
    int readTimeoutMs = 10000;
    /// The longest a whole request may take, body included.
    int deadlineMs = 120000;
};

struct HttpResult {
    enum class Status {
        Ok,         // a 2xx answer; body holds it
        HttpError,  // the server answered with another status (httpStatus)
        Refused,    // the address is not http or https
        Failed,     // no answer: connection, time-out, certificate (error says which)
        TooLarge,   // the body was longer than the request's limit
        Stopped,    // the fetcher was stopped first
    };
    uint64_t id = 0;
    std::string url;
    Status status = Status::Failed;
    int httpStatus = 0;
    std::string body;
    /// One line for the log ("404", "the connection timed out", "the answer is over 52428800 bytes").
    std::string error;
};

class HttpFetcher {
public:
    explicit HttpFetcher(HttpSettings settings = {});
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    /// Queues a GET of `url` whose body may be at most `maxBytes`; returns the request's id (never 0).
    uint64_t Get(std::string url, size_t maxBytes);
    /// Queues a GET of `url` whose body (at most `maxBytes`) is written to `file`: into a new temporary file beside
    /// it (never a link), flushed and renamed over `file` only once complete; on any failure nothing is left behind
    /// and `file` is untouched. The result's body stays empty.
    uint64_t Download(std::string url, size_t maxBytes, std::filesystem::path file);
    /// Replaces `out` with every result that has arrived, oldest first (main thread).
    void TakeCompleted(std::vector<HttpResult>& out);
    /// Requests queued or under way.
    size_t Outstanding() const;
    /// Cuts the request under way, drops the queued ones (each reported Stopped) and joins the worker. Idempotent.
    void Stop();

private:
    struct Job {
        uint64_t id;
        std::string url;
        size_t maxBytes;
        std::filesystem::path file;  // empty: the body is kept in the result
    };
    void Run();
    HttpResult Fetch(const Job& job);

    const HttpSettings _settings;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    std::vector<HttpResult> _done;
    httplib::Client* _active = nullptr;  // the client of the request under way, to cut it on Stop
    bool _stopping = false;
    size_t _outstanding = 0;
    uint64_t _nextId = 1;
    std::thread _worker;
#if defined(__EMSCRIPTEN__)
    // The browser's requests under way (services/web/http_fetcher.cpp): the page fetches them, no thread does.
    struct WebRequest;
    std::vector<std::unique_ptr<WebRequest>> _requests;
#endif
};

/// "Ok", "HttpError", ... for log lines and tests.
const char* StatusName(HttpResult::Status status);

}  // namespace Services
