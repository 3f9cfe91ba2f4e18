#pragma once
// The engine's stored preferences: int, float and string values by key, kept in one JSON file in the user data folder
// ("prefs.json"). Values are held in memory and written (atomically) by Save(); the file is read on first use.
//
// Nothing the file held is ever lost. A file that cannot be read as a whole (it cannot be opened, is not a regular
// file, is a link, is not JSON) is set aside under a new name and a fresh file starts; if it cannot be set aside,
// nothing is saved in this run. An entry of unknown shape is kept as it was found and written back unchanged by
// every save; a value set under its key lives in memory only, and the save that leaves it out says so.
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
    /// Writes the file now (taking the data folder's lock first if this process does not hold it). Returns false,
    /// with the reason told once through StorageReport, when anything held could not be written: the file, or a
    /// change to a kept entry, or any save at all when saving is blocked.
    static bool Save();
    /// Forgets what is in memory; the next access reads the file again (after a data folder change, in tests).
    static void Unload();
    /// The file's path: <data dir>/prefs.json.
    static std::string FilePath();

    /// Read-only use (`crowd prefs show`): from the next load on, an unreadable file is reported but never set aside,
    /// and nothing is locked or written; Save fails.
    static void SetReadOnly(bool readOnly);
    /// Saving stops for the rest of the run with this reason (another copy of the game holds the profile).
    static void BlockSaves(const std::string& reason);
    /// Why saves are blocked, or empty.
    static const std::string& SavesBlocked();
    /// Why the file as a whole could not be read at the last load, or empty (it was read, or there was none).
    static const std::string& FileProblem();
    /// Why the entry under key is kept as it was found, or empty when it is not kept.
    static std::string KeptEntryProblem(const std::string& key);
};

}  // namespace Engine
