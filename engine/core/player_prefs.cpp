#include "engine/core/player_prefs.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    std::map<std::string, Value> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The file: {"key": {"int": 5}, "other": {"float": 0.5}, "name": {"string": "x"}}.
void Load(Store& store) {
    store.loaded = true;
    store.values.clear();
    const fs::path path = PlayerPrefs::FilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const auto json = nlohmann::json::parse(text.str());
        for (const auto& [key, entry] : json.items()) {
            if (entry.contains("int")) store.values[key] = entry["int"].get<int>();
            else if (entry.contains("float")) store.values[key] = entry["float"].get<float>();
            else if (entry.contains("string")) store.values[key] = entry["string"].get<std::string>();
        }
    } catch (const std::exception& e) {
        // Keep the unreadable file aside rather than overwrite it with an empty one.
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        const fs::path aside = path.string() + ".unreadable-" + std::to_string(stamp);
        std::error_code ec;
        fs::rename(path, aside, ec);
        Log::Warning(Str("Preferences file ", path.string(), " could not be read (", e.what(), "); kept as ",
                         aside.string(), " and starting empty."));
        store.values.clear();
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) Load(store);
    return store;
}

template <class T>
T Get(const std::string& key, T fallback) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return (Resources::DataDir() / "prefs.json").string(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Loaded().values[key] = value; }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Loaded().values[key] = value; }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Loaded().values[key] = value; }
bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.count(key) != 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Loaded().values.erase(key); }
void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }
void PlayerPrefs::Unload() { TheStore() = Store{}; }

bool PlayerPrefs::Save() {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : Loaded().values) {
        if (auto* i = std::get_if<int>(&value)) json[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) json[key] = {{"float", *f}};
        else json[key] = {{"string", std::get<std::string>(value)}};
    }
    return WriteFileAtomically(FilePath(), json.dump(1) + "\n");
}

}  // namespace Engine
