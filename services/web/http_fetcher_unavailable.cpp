// The browser build's HttpFetcher until it has a client of its own: no request is made, each one is answered at once
// as failed, saying so, and no worker thread is started (the browser build has none).
#include <utility>

#include "services/http_fetcher.h"
#include "services/web_address.h"

namespace Services {

namespace {

HttpResult Unavailable(uint64_t id, std::string url) {
    HttpResult result;
    result.id = id;
    result.status = ParseWebAddress(url) ? HttpResult::Status::Failed : HttpResult::Status::Refused;
    result.error = result.status == HttpResult::Status::Refused ? "only http and https addresses are fetched"
                                                                : "fetching over http is not available in the browser";
    result.url = std::move(url);
    return result;
}

}  // namespace

HttpFetcher::HttpFetcher(HttpSettings settings) : _settings(std::move(settings)) {}

HttpFetcher::~HttpFetcher() { Stop(); }

uint64_t HttpFetcher::Get(std::string url, size_t /*maxBytes*/) {
    const std::lock_guard lock(_mutex);
    const uint64_t id = _nextId++;
    if (_stopping)
        _done.push_back(HttpResult{id, std::move(url), HttpResult::Status::Stopped, 0, {}, "the fetcher is stopped"});
    else
        _done.push_back(Unavailable(id, std::move(url)));
    return id;
}

uint64_t HttpFetcher::Download(std::string url, size_t maxBytes, std::filesystem::path /*file*/) {
    return Get(std::move(url), maxBytes);
}

void HttpFetcher::TakeCompleted(std::vector<HttpResult>& out) {
    const std::lock_guard lock(_mutex);
    out.clear();
    out.swap(_done);
}

size_t HttpFetcher::Outstanding() const { return 0; }

void HttpFetcher::Stop() {
    const std::lock_guard lock(_mutex);
    _stopping = true;
}

}  // namespace Services
