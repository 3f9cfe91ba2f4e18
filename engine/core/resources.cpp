#include "engine/core/resources.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path& RootStorage() {
    static fs::path root = [] {
        if (const char* env = std::getenv("CROWD_RESOURCES"); env && *env) return fs::path(env);
        fs::path beside = ExecutableDir() / "resources";
        if (fs::is_directory(beside)) return beside;
        return fs::path(CROWD_RESOURCE_DIR);
    }();
    return root;
}

fs::path& DataDirStorage() {
    static fs::path dir;
    return dir;
}

}  // namespace

const fs::path& Resources::Root() { return RootStorage(); }
void Resources::SetRoot(fs::path root) { RootStorage() = std::move(root); }
fs::path Resources::PathOf(const std::string& relative) { return Root() / relative; }

std::optional<std::string> Resources::LoadText(const std::string& relative) {
    std::ifstream in(PathOf(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    const fs::path file = PathOf(path + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(Str(file.string(), ": not valid JSON: ", e.what()));
    }
}

const fs::path& Resources::DataDir() {
    fs::path& dir = DataDirStorage();
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = fs::path(xdg) / "crowd";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = fs::path(home) / ".local" / "share" / "crowd";
        else
            dir = fs::temp_directory_path() / "crowd";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void Resources::SetDataDir(fs::path dir) { DataDirStorage() = std::move(dir); }

fs::path Resources::ConfigDir() {
    fs::path beside = ExecutableDir() / "config";
    if (fs::is_directory(beside)) return beside;
    return fs::path(CROWD_CONFIG_DIR);
}

bool WriteFileAtomically(const fs::path& path, const std::string& contents) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(Str("Cannot write ", temp.string(), ": ", std::strerror(errno)));
        return false;
    }
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error(Str("Cannot write ", temp.string(), ": ", std::strerror(errno)));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error(Str("Cannot replace ", path.string(), ": ", std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace Engine
