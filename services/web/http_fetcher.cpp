// HttpFetcher in a browser: each GET is the page's own request (emscripten_fetch, asynchronous), answered on the main
// thread between frames, so nothing waits on the network and no thread is needed. The browser applies its CORS rules
// (a server that does not allow this page is, to the game, an answer that never came) and its own certificates; the
// request's deadline is the settings' deadline.
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/stored_file.h"
#include "services/http_fetcher.h"
#include "services/web_address.h"

namespace Services {

struct HttpFetcher::WebRequest {
    HttpFetcher* owner = nullptr;
    Job job;
    emscripten_fetch_t* request = nullptr;  // the browser's request, until it is closed
    bool closing = false;                   // Stop closes it: whatever the browser reports now is not an answer

    static void Done(emscripten_fetch_t* fetch);
    HttpResult Result(const emscripten_fetch_t& answer) const;
};

HttpResult HttpFetcher::WebRequest::Result(const emscripten_fetch_t& answer) const {
    HttpResult result;
    result.id = job.id;
    result.url = job.url;
    result.httpStatus = answer.status;
    if (answer.status == 0) {
        result.status = HttpResult::Status::Failed;
        result.error = "no answer within " + std::to_string(owner->_settings.deadlineMs / 1000) +
                       " seconds, or the server does not let this page read it (CORS)";
        return result;
    }
    if (answer.status < 200 || answer.status > 299) {
        result.status = HttpResult::Status::HttpError;
        result.error = "the server answered " + std::to_string(answer.status);
        return result;
    }
    if (answer.numBytes > job.maxBytes) {
        result.status = HttpResult::Status::TooLarge;
        result.error = "the answer is over " + std::to_string(job.maxBytes) + " bytes";
        return result;
    }
    std::string body(answer.data ? answer.data : "", answer.data ? static_cast<size_t>(answer.numBytes) : 0);
    if (!job.file.empty()) {
        std::string why;
        if (!Engine::WriteFileAtomically(job.file, body, &why)) {
            result.status = HttpResult::Status::Failed;
            result.error = why;
            return result;
        }
    } else {
        result.body = std::move(body);
    }
    result.status = HttpResult::Status::Ok;
    return result;
}

void HttpFetcher::WebRequest::Done(emscripten_fetch_t* fetch) {
    auto* request = static_cast<WebRequest*>(fetch->userData);
    if (request->closing) return;
    HttpFetcher& owner = *request->owner;
    {
        const std::lock_guard lock(owner._mutex);
        owner._done.push_back(request->Result(*fetch));
    }
    emscripten_fetch_close(fetch);
    const auto it = std::find_if(owner._requests.begin(), owner._requests.end(),
                                 [&](const std::unique_ptr<WebRequest>& r) { return r.get() == request; });
    if (it != owner._requests.end()) owner._requests.erase(it);
}

HttpFetcher::HttpFetcher(HttpSettings settings) : _settings(std::move(settings)) {}

HttpFetcher::~HttpFetcher() { Stop(); }

uint64_t HttpFetcher::Get(std::string url, size_t maxBytes) { return Download(std::move(url), maxBytes, {}); }

uint64_t HttpFetcher::Download(std::string url, size_t maxBytes, std::filesystem::path file) {
    const uint64_t id = _nextId++;
    if (_stopping) {
        const std::lock_guard lock(_mutex);
        _done.push_back(HttpResult{id, std::move(url), HttpResult::Status::Stopped, 0, {}, "the fetcher is stopped"});
        return id;
    }
    if (!ParseWebAddress(url)) {
        const std::lock_guard lock(_mutex);
        _done.push_back(HttpResult{
            id, std::move(url), HttpResult::Status::Refused, 0, {}, "only http and https addresses are fetched"});
        return id;
    }
    auto request = std::make_unique<WebRequest>();
    request->owner = this;
    request->job = Job{id, std::move(url), maxBytes, std::move(file)};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::max(1, _settings.deadlineMs));
    attr.onsuccess = &WebRequest::Done;
    attr.onerror = &WebRequest::Done;
    attr.userData = request.get();
    WebRequest* const started = request.get();
    _requests.push_back(std::move(request));
    emscripten_fetch_t* const fetch = emscripten_fetch(&attr, started->job.url.c_str());
    // A request that failed at once has been answered (and forgotten) already.
    for (const std::unique_ptr<WebRequest>& r : _requests)
        if (r.get() == started) r->request = fetch;
    return id;
}

void HttpFetcher::TakeCompleted(std::vector<HttpResult>& out) {
    const std::lock_guard lock(_mutex);
    out.clear();
    out.swap(_done);
}

size_t HttpFetcher::Outstanding() const { return _requests.size(); }

void HttpFetcher::Stop() {
    _stopping = true;
    for (const std::unique_ptr<WebRequest>& request : _requests) {
        request->closing = true;
        if (request->request) {
            // Closing alone would leave the browser's request running into memory already given back: end it first.
            EM_ASM(
                {
                    var xhr = Fetch.xhrs[$0 - 1];
                    if (xhr) xhr.abort();
                },
                request->request->id);
            emscripten_fetch_close(request->request);
        }
        const std::lock_guard lock(_mutex);
        _done.push_back(HttpResult{
            request->job.id, request->job.url, HttpResult::Status::Stopped, 0, {}, "the fetcher was stopped"});
    }
    _requests.clear();
}

}  // namespace Services
#endif
