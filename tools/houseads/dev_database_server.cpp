#include "dev_database_server.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <httplib.h>

namespace Tools {

namespace fs = std::filesystem;

DevDatabaseServer::DevDatabaseServer(nlohmann::json database, fs::path videoFolder)
    : _database(std::move(database)), _videos(std::move(videoFolder)), _server(std::make_unique<httplib::Server>()) {
    _server->Get(R"(/videos/([A-Za-z0-9_.-]+))", [this](const httplib::Request& request, httplib::Response& response) {
        ++_requests;
        {
            const std::lock_guard lock(_mutex);
            ++_requestsByPath[request.path];
        }
        const std::string file = request.matches[1];
        if (file.find("..") != std::string::npos) {
            response.status = 404;
            return;
        }
        std::ifstream in(_videos / file, std::ios::binary);
        if (!in) {
            response.status = 404;
            return;
        }
        std::stringstream bytes;
        bytes << in.rdbuf();
        response.set_content(bytes.str(), "video/mp4");
    });
    _server->Get(R"(/(.*)\.json)", [this](const httplib::Request& request, httplib::Response& response) {
        ++_requests;
        std::string value;
        {
            std::unique_lock lock(_mutex);
            ++_requestsByPath[request.path];
            if (_missing.count(request.path)) {
                response.status = 404;
                return;
            }
            _released.wait(lock, [&] { return _stopping || !_stalled.count(request.path); });
            if (_stopping) return;
            if (_endless.count(request.path)) {
                response.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                    static const std::string block(size_t{64} * 1024, ' ');
                    return !_stopping && sink.write(block.data(), block.size());
                });
                return;
            }
            value = ValueAt(_database, request.matches[1]);
        }
        response.set_content(value, "application/json");
    });
}

DevDatabaseServer::~DevDatabaseServer() { Stop(); }

void DevDatabaseServer::SetDatabase(nlohmann::json database) {
    const std::lock_guard lock(_mutex);
    _database = std::move(database);
}

int DevDatabaseServer::RequestsFor(const std::string& path) const {
    const std::lock_guard lock(_mutex);
    const auto it = _requestsByPath.find(path);
    return it == _requestsByPath.end() ? 0 : it->second;
}

int DevDatabaseServer::Start(int port) {
    _port = port == 0 ? _server->bind_to_any_port("127.0.0.1") : (_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (_port <= 0) return _port = 0;
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Stop only reaches a server that is already listening.
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _port;
}

void DevDatabaseServer::Stop() {
    {
        // Held handlers must wake before the join below: the listening thread ends only once its
        // running handlers have returned. A repeated call, such as the destructor's after an
        // explicit Stop, finds no joinable thread and skips the join.
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _released.notify_all();
    }
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

std::string DevDatabaseServer::Address() const { return "http://127.0.0.1:" + std::to_string(_port); }

void DevDatabaseServer::StallPath(const std::string& path) {
    const std::lock_guard lock(_mutex);
    _stalled.insert(path);
}

void DevDatabaseServer::ReleaseStalls() {
    const std::lock_guard lock(_mutex);
    _stalled.clear();
    _released.notify_all();
}

void DevDatabaseServer::MissingPath(const std::string& path) {
    const std::lock_guard lock(_mutex);
    _missing.insert(path);
}

void DevDatabaseServer::EndlessPath(const std::string& path) {
    const std::lock_guard lock(_mutex);
    _endless.insert(path);
}

std::string DevDatabaseServer::ValueAt(const nlohmann::json& database, const std::string& path) {
    const nlohmann::json* at = &database;
    std::stringstream parts(path);
    std::string part;
    // With {"addtype":{"native":"6"}}, the path addtype/native takes two steps and returns "6"
    // with its quotes, since dump writes JSON. Empty parts are skipped, so an empty path gives the
    // whole database. Arrays are not entered.
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        if (!at->is_object() || !at->contains(part)) return "null";
        at = &(*at)[part];
    }
    return at->dump();
}

}  // namespace Tools
