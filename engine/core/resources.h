#pragma once
// Built-in resources: the data the game loads by resource path ("Data/Users" is resources/Data/Users.json). The
// user data folder is data_folder.h.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

/// Where the game's shipped data lives: the resources folder and the configuration folder beside it.
struct ResourceLocation {
    std::filesystem::path resources;
    std::filesystem::path config;
};

/// What a look for the shipped data found, and every resources folder it looked in, in order.
struct ResourceSearch {
    std::optional<ResourceLocation> found;
    std::vector<std::filesystem::path> looked;
};

/// What the look for the shipped data goes by. Empty paths are skipped.
struct ResourceSearchInputs {
    std::filesystem::path chosen;      // --resources DIR: taken alone, with no fallback when it is missing
    std::filesystem::path fromEnv;     // $CROWD_RESOURCES: likewise
    std::filesystem::path executable;  // the running program (/proc/self/exe)
    std::filesystem::path builtFrom;   // the source tree's resources/ (development builds only)
};

class Resources {
public:
    /// The folder holding the game's data (see Search); SetRoot replaces it, Use replaces it and the config folder.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    static void Use(const ResourceLocation& location);

    /// Looks for the shipped data: the chosen folder, else $CROWD_RESOURCES, else the installed place relative to the
    /// program (<prefix>/games/crowd reads <prefix>/share/games/crowd/resources), else resources/ beside the program,
    /// else the source tree the program was built from (not compiled into package builds). An explicitly given
    /// folder is final. The config folder is the config/ beside the resources folder found.
    static ResourceSearch Search(const ResourceSearchInputs& inputs);
    /// Search with this program's environment and executable.
    static ResourceSearch SearchFrom(const std::filesystem::path& chosen);

    /// resources/<relative>.
    static std::filesystem::path PathOf(const std::string& relative);
    /// Loads resources/<path>.json. nullopt when the file does not exist. A file that exists but cannot be read (not
    /// a regular file, no permission) or is not valid JSON throws std::runtime_error naming the file and the cause.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    /// Reads a whole text file under resources/ ("translations.txt"); nullopt when missing. Throws std::runtime_error
    /// naming the file when it exists but cannot be read.
    static std::optional<std::string> LoadText(const std::string& relative);

    /// The folder of the build's configuration files: $CROWD_CONFIG, else the config/ beside the resources found.
    static std::filesystem::path ConfigDir();
};

}  // namespace Engine
