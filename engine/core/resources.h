#pragma once
// Built-in resources: the data the game loads by resource path ("Data/Users" is resources/Data/Users.json). The
// user data folder is data_folder.h.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class Resources {
public:
    /// The folder holding the game's data: $CROWD_RESOURCES, else resources/ next to the program, else the source tree.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    /// resources/<relative>.
    static std::filesystem::path PathOf(const std::string& relative);
    /// Loads resources/<path>.json. nullopt when the file does not exist. A file that exists but cannot be read (not
    /// a regular file, no permission) or is not valid JSON throws std::runtime_error naming the file and the cause.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    /// Reads a whole text file under resources/ ("translations.txt"); nullopt when missing. Throws std::runtime_error
    /// naming the file when it exists but cannot be read.
    static std::optional<std::string> LoadText(const std::string& relative);

    /// The folder of the build's configuration files: $CROWD_CONFIG, else config/ next to the program, else the
    /// source tree's.
    static std::filesystem::path ConfigDir();
};

}  // namespace Engine
