/*
 * Locates the shipped data and loads text and JSON by paths relative to it. The location is one
 * function-local static, filled by a search on first use; the root, the config folder and every
 * load are read from it, so a replaced location takes effect on the next load. Loads tell a
 * missing file, returned as nullopt, from an unreadable one, which throws. Nothing here locks the
 * stored location.
 */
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

// A failed read of the link gives an empty path, which makes Search skip the places relative to
// the program.
fs::path Executable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

fs::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? fs::path(value) : fs::path();
}

fs::path BuiltFrom() {
#ifdef CROWD_RESOURCE_DIR
    return fs::path(CROWD_RESOURCE_DIR);
#else
    return {};
#endif
}

// The config folder beside a resources folder; "DIR/" (as a shell completes it) is DIR.
ResourceLocation At(const fs::path& resources) {
    // "data/resources/" has no filename part, so its parent, "data/resources", is the folder.
    // Without this step the config folder would come out as data/resources/config.
    const fs::path folder = resources.has_filename() ? resources : resources.parent_path();
    return {folder, folder.parent_path() / "config"};
}

ResourceLocation& LocationStorage() {
    // The search runs once, on the first call, even when that call comes from SetRoot or Use.
    static ResourceLocation location = [] {
        const ResourceSearch search = Resources::SearchFrom({});
        if (search.found) return *search.found;
        // Nothing found: the first place looked, so that a load names a path the player can check.
        return At(search.looked.empty() ? fs::path("resources") : search.looked.front());
    }();
    return location;
}

}  // namespace

ResourceSearch Resources::Search(const ResourceSearchInputs& inputs) {
    ResourceSearch search;
    const auto tryFolder = [&search](const fs::path& folder) {
        // Recorded before the test, so looked also lists the folders that were missing.
        search.looked.push_back(folder);
        std::error_code ec;
        if (fs::is_directory(folder, ec)) search.found = At(folder);
        return search.found.has_value();
    };
    // A folder named by the player is the one meant: falling back to another would hide the mistake.
    if (!inputs.chosen.empty()) {
        tryFolder(inputs.chosen);
        return search;
    }
    if (!inputs.fromEnv.empty()) {
        tryFolder(inputs.fromEnv);
        return search;
    }
    if (!inputs.executable.empty()) {
        const fs::path bin = inputs.executable.parent_path();
        // Normalised as text only: ".." parts are folded without touching the disk, so symbolic
        // links are not resolved.
        if (tryFolder((bin / CROWD_DATA_FROM_BIN / "resources").lexically_normal())) return search;
        if (tryFolder(bin / "resources")) return search;
    }
    if (!inputs.builtFrom.empty()) tryFolder(inputs.builtFrom);
    return search;
}

ResourceSearch Resources::SearchFrom(const fs::path& chosen) {
    return Search({chosen, EnvPath("CROWD_RESOURCES"), Executable(), BuiltFrom()});
}

const fs::path& Resources::Root() { return LocationStorage().resources; }
// The config folder stays as it was; Use changes both.
void Resources::SetRoot(fs::path root) { LocationStorage().resources = std::move(root); }
void Resources::Use(const ResourceLocation& location) { LocationStorage() = location; }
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
    // The suffix is appended to the string, so a dot in the name survives: "a.b" loads "a.b.json".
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
    // Read on every call and returned without checking that the folder exists.
    if (fs::path env = EnvPath("CROWD_CONFIG"); !env.empty()) return env;
    return LocationStorage().config;
}

}  // namespace Engine
