#pragma once
// The engine's stored preferences: int, float and string values by key, kept in one JSON file in the user data folder
// ("prefs.json"). Values are held in memory and written (atomically) by Save(); the file is read on first use.
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the file now. Returns false when it could not be written (the error is logged).
    static bool Save();
    /// Forgets what is in memory; the next access reads the file again (after a data folder change, in tests).
    static void Unload();
    /// The file's path: <data dir>/prefs.json.
    static std::string FilePath();
};

}  // namespace Engine
