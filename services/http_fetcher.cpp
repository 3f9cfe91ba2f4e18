/*
 * Fetches http and https addresses one after another on a worker thread and keeps the results
 * until they are collected. Download and Get queue a job and return its id; Run takes the jobs in
 * order, has Fetch carry them out and puts the results in _done, which TakeCompleted empties. The
 * queue, the results, the counters and _active are shared under _mutex, which is released while a
 * request is under way. After Stop, jobs that were still waiting get a result too, with the status
 * Stopped.
 */
#include "services/http_fetcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <utility>

#include <httplib.h>

#include "services/web_address.h"

namespace Services {

namespace {

/// A download's temporary file beside its target: made exclusively (never a link), mode 600, removed unless Finish
/// renames it into place.
struct PartFile {
    int fd = -1;
    std::filesystem::path path;

    bool Open(const std::filesystem::path& target, uint64_t id) {
        path = target;
        // The part file sits in the target's folder so that Finish can rename it within one file
        // system.
        path += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(id);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd >= 0;
    }
    // write may take fewer bytes than offered, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    bool Write(const char* data, size_t length) {
        while (length > 0) {
            const ssize_t written = ::write(fd, data, length);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            data += written;
            length -= static_cast<size_t>(written);
        }
        return true;
    }
    bool Finish(const std::filesystem::path& target) {
        // The data is forced to disk before the rename, so the target's name does not come to
        // stand for contents still unwritten.
        if (::fsync(fd) != 0 || ::close(fd) != 0) {
            fd = -1;
            return false;
        }
        fd = -1;
        if (::rename(path.c_str(), target.c_str()) != 0) return false;
        path.clear();
        return true;
    }
    ~PartFile() {
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
    }
};

}  // namespace

// The thread may enter Run before the constructor is done, so the members it uses must be declared
// ahead of _worker.
HttpFetcher::HttpFetcher(HttpSettings settings) : _settings(std::move(settings)), _worker([this] { Run(); }) {}

HttpFetcher::~HttpFetcher() { Stop(); }

uint64_t HttpFetcher::Download(std::string url, size_t maxBytes, std::filesystem::path file) {
    const std::lock_guard lock(_mutex);
    const uint64_t id = _nextId++;
    // Once stopping, Run takes no more jobs, so the result is made here and the job does not count
    // as outstanding.
    if (_stopping) {
        _done.push_back(HttpResult{id, std::move(url), HttpResult::Status::Stopped, 0, {}, "the fetcher is stopped"});
        return id;
    }
    _queue.push_back(Job{id, std::move(url), maxBytes, std::move(file)});
    ++_outstanding;
    _wake.notify_one();
    return id;
}

uint64_t HttpFetcher::Get(std::string url, size_t maxBytes) {
    const std::lock_guard lock(_mutex);
    const uint64_t id = _nextId++;
    if (_stopping) {
        _done.push_back(HttpResult{id, std::move(url), HttpResult::Status::Stopped, 0, {}, "the fetcher is stopped"});
        return id;
    }
    _queue.push_back(Job{id, std::move(url), maxBytes, {}});
    ++_outstanding;
    _wake.notify_one();
    return id;
}

void HttpFetcher::TakeCompleted(std::vector<HttpResult>& out) {
    // Emptied first, so that the swap leaves _done empty and results are not handed out twice.
    out.clear();
    const std::lock_guard lock(_mutex);
    out.swap(_done);
}

size_t HttpFetcher::Outstanding() const {
    const std::lock_guard lock(_mutex);
    return _outstanding;
}

void HttpFetcher::Stop() {
    {
        const std::lock_guard lock(_mutex);
        // A second call, such as the destructor's after an explicit Stop, finds the thread already
        // joined.
        if (!_worker.joinable()) return;
        _stopping = true;
        if (_active) _active->stop();
        _wake.notify_all();
    }
    // Joined without the lock, which Run needs to record its last result and leave.
    _worker.join();
}

void HttpFetcher::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) break;
        const Job job = std::move(_queue.front());
        _queue.pop_front();
        // Fetch locks _mutex itself and can take long, so the lock must not be held across it.
        lock.unlock();
        HttpResult result = Fetch(job);
        lock.lock();
        // A fetch that completed in spite of the stop stays Ok, since its file may already be in
        // place.
        if (_stopping && result.status != HttpResult::Status::Ok) {
            result.status = HttpResult::Status::Stopped;
            result.error = "the fetcher was stopped";
        }
        _done.push_back(std::move(result));
        --_outstanding;
    }
    for (Job& job : _queue)
        _done.push_back(
            HttpResult{job.id, std::move(job.url), HttpResult::Status::Stopped, 0, {}, "the fetcher was stopped"});
    _outstanding -= _queue.size();
    _queue.clear();
}

HttpResult HttpFetcher::Fetch(const Job& job) {
    HttpResult result;
    result.id = job.id;
    result.url = job.url;
    const std::optional<WebAddress> address = ParseWebAddress(job.url);
    if (!address) {
        result.status = HttpResult::Status::Refused;
        result.error = "only http and https addresses are fetched";
        return result;
    }
    httplib::Client client(address->origin);
    if (!_settings.caFile.empty()) client.set_ca_cert_path(_settings.caFile);
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(std::chrono::milliseconds(_settings.connectTimeoutMs));
    client.set_read_timeout(std::chrono::milliseconds(_settings.readTimeoutMs));
    client.set_write_timeout(std::chrono::milliseconds(_settings.connectTimeoutMs));
    // A redirect ends as an HttpError, like the other statuses outside 200 to 299.
    client.set_follow_location(false);
    {
        // Stop sets _stopping and reads _active under this same lock, so a Stop that came earlier
        // is noticed here and one that comes later finds the client.
        const std::lock_guard lock(_mutex);
        if (_stopping) {
            result.status = HttpResult::Status::Stopped;
            result.error = "the fetcher was stopped";
            return result;
        }
        _active = &client;
    }
    // Bounds the request as a whole, which the read timeout does not, as that starts over with
    // each wait for data. It is tested when a piece of the body arrives.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(_settings.deadlineMs);
    bool tooLarge = false, late = false, unwritable = false;
    size_t received = 0;
    PartFile part;
    if (!job.file.empty() && !part.Open(job.file, job.id)) {
        {
            const std::lock_guard lock(_mutex);
            _active = nullptr;
        }
        result.status = HttpResult::Status::Failed;
        result.error = "cannot write " + part.path.string() + ": " + std::strerror(errno);
        return result;
    }
    const httplib::Result answer = client.Get(
        address->path, httplib::Headers{},
        [&](const httplib::Response& response) {
            result.httpStatus = response.status;
            if (response.has_header("Content-Length")) {
                const std::string length = response.get_header_value("Content-Length");
                unsigned long long declared = 0;
                const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), declared);
                // A length that is not a number counts as too large. With maxBytes at 1000, a
                // declared 1000 passes and 1001 is refused before the body is read.
                if (error != std::errc{} || declared > job.maxBytes) {
                    tooLarge = true;
                    return false;
                }
            }
            return true;
        },
        [&](const char* data, size_t length) {
            if (std::chrono::steady_clock::now() > deadline) {
                late = true;
                return false;
            }
            // The declared length may be absent or wrong, so arriving bytes are counted too, and
            // tested before they are stored.
            if (received + length > job.maxBytes) {
                tooLarge = true;
                return false;
            }
            received += length;
            if (part.fd < 0) {
                result.body.append(data, length);
            } else if (!part.Write(data, length)) {
                unwritable = true;
                return false;
            }
            return true;
        });
    {
        // client ends with this function, so Stop must no longer find it in _active.
        const std::lock_guard lock(_mutex);
        _active = nullptr;
    }
    // The flags are tested before answer, because after a handler returns false httplib reports a
    // cancelled request, not the reason.
    if (unwritable) {
        result.status = HttpResult::Status::Failed;
        result.error = "cannot write " + part.path.string() + ": " + std::strerror(errno);
        return result;
    }
    if (tooLarge) {
        result.status = HttpResult::Status::TooLarge;
        result.error = "the answer is over " + std::to_string(job.maxBytes) + " bytes";
        result.body.clear();
        return result;
    }
    if (late) {
        result.status = HttpResult::Status::Failed;
        result.error = "the answer took over " + std::to_string(_settings.deadlineMs / 1000) + " seconds";
        result.body.clear();
        return result;
    }
    if (!answer) {
        result.status = HttpResult::Status::Failed;
        result.error = httplib::to_string(answer.error());
        if (answer.error() == httplib::Error::SSLServerVerification)
            result.error += " (the certificate is not trusted)";
        result.body.clear();
        return result;
    }
    result.httpStatus = answer->status;
    // For a download the error page went to the part file, which is removed on return, and the
    // target is untouched.
    if (answer->status < 200 || answer->status >= 300) {
        result.status = HttpResult::Status::HttpError;
        result.error = "the server answered " + std::to_string(answer->status);
        result.body.clear();
        return result;
    }
    if (part.fd >= 0) {
        if (unwritable || !part.Finish(job.file)) {
            result.status = HttpResult::Status::Failed;
            result.error = "cannot write " + job.file.string() + ": " + std::strerror(errno);
            return result;
        }
    }
    result.status = HttpResult::Status::Ok;
    return result;
}

}  // namespace Services
