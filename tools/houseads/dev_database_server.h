#pragma once
// DevDatabaseServer: a development stand-in for the promotion database. It serves a JSON file in the database's REST
// layout (GET /addtype/native.json answers the value at addtype/native, "null" where there is none) and the files of
// one folder under /videos/<file name>, on 127.0.0.1 at a given port (0: a free one).
//
// For trying failures it can hold the answer of chosen paths until released (a stalled server), answer 404 for
// chosen paths, and send an endless body for chosen paths.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace Tools {

class DevDatabaseServer {
public:
    /// Serves `database` (already parsed) and the files in `videoFolder`.
    DevDatabaseServer(nlohmann::json database, std::filesystem::path videoFolder);
    ~DevDatabaseServer();
    DevDatabaseServer(const DevDatabaseServer&) = delete;
    DevDatabaseServer& operator=(const DevDatabaseServer&) = delete;

    /// Replaces the database served (a sample written once the port is known).
    void SetDatabase(nlohmann::json database);
    /// Requests made for one path so far.
    int RequestsFor(const std::string& path) const;
    /// Starts listening on 127.0.0.1:port (0: any free port); returns the port, or 0 when it cannot listen.
    int Start(int port = 0);
    void Stop();
    /// "http://127.0.0.1:<port>".
    std::string Address() const;

    /// The answers of these request paths ("/native3/name.json") are held until ReleaseStalls or Stop.
    void StallPath(const std::string& path);
    void ReleaseStalls();
    /// These request paths answer 404.
    void MissingPath(const std::string& path);
    /// These request paths answer an endless stream of bytes (without a length).
    void EndlessPath(const std::string& path);
    /// Requests answered so far.
    int Requests() const { return _requests.load(); }

    /// The value at a "/"-separated path of `database` ("null" when there is none), as JSON text.
    static std::string ValueAt(const nlohmann::json& database, const std::string& path);

private:
    bool Held(const std::string& path) const;

    nlohmann::json _database;
    std::filesystem::path _videos;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::set<std::string> _stalled, _missing, _endless;
    bool _stopping = false;
    std::atomic<int> _requests{0};
    std::map<std::string, int> _requestsByPath;
};

}  // namespace Tools
