#include "engine/core/resources.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/stored_file.h"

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

}  // namespace

const fs::path& Resources::Root() { return RootStorage(); }
void Resources::SetRoot(fs::path root) { RootStorage() = std::move(root); }
fs::path Resources::PathOf(const std::string& relative) { return Root() / relative; }

namespace {

// The game's data files are small; a file past this is not one of them.
constexpr size_t kLargestResource = 64u << 20;

std::optional<std::string> ReadResource(const fs::path& file) {
    StoredFileRead read = ReadStoredFile(file, kLargestResource);
    if (read.status == StoredFileRead::Status::Absent) return std::nullopt;
    if (read.status == StoredFileRead::Status::Unreadable)
        throw std::runtime_error(Str(file.string(), ": cannot be read: ", read.problem));
    return std::move(read.contents);
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& relative) { return ReadResource(PathOf(relative)); }

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    const fs::path file = PathOf(path + ".json");
    const std::optional<std::string> text = ReadResource(file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        throw std::runtime_error(Str(file.string(), ": not valid JSON: ", e.what()));
    }
}

fs::path Resources::ConfigDir() {
    if (const char* env = std::getenv("CROWD_CONFIG"); env && *env) return fs::path(env);
    fs::path beside = ExecutableDir() / "config";
    if (fs::is_directory(beside)) return beside;
    return fs::path(CROWD_CONFIG_DIR);
}

}  // namespace Engine
