/*
 * Holds typed preferences in memory and exchanges them with one JSON file. Key reads and writes go
 * through Loaded(), which loads the file at the first access; entries that parse land in `values`,
 * the others in `kept`, and `keptChanged` notes which kept keys were set or deleted since. Save
 * builds one object from both maps and passes it to an atomic write, unless read-only mode or a
 * blocking reason stops it. The store belongs to the current engine state, and a read-only flag
 * must be set before the first access if the load is to honour it.
 */
#include "engine/core/player_prefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/engine_state.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs_state.h"
#include "engine/core/storage_report.h"
#include "engine/core/stored_file.h"

namespace Engine {
namespace {

using Value = PlayerPrefsState::Value;
using KeptEntry = PlayerPrefsState::KeptEntry;
using Store = PlayerPrefsState;

// A settings file is a few kilobytes; anything near this is not one.
constexpr size_t kLargestFile = 16u << 20;

// Hands out the store without loading it, for callers that must act before the file is read or
// without reading it.
Store& TheStore() { return *CurrentEngineState().playerPrefs; }

// One entry of the file: {"int": 5}, {"float": 0.5} or {"string": "x"}. None when its shape is unknown.
std::optional<Value> ParseEntry(const nlohmann::json& entry) {
    // Exactly one member is required: {"int": 1, "float": 2} is ambiguous, so it is kept raw and
    // no type is picked.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto only = entry.begin();
    const std::string& type = only.key();
    const nlohmann::json& value = only.value();
    if (type == "int" && value.is_number_integer()) {
        // The parser holds non-negative integers as unsigned, so each sign gets its own
        // comparison. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range
        // check. As it is, 3000000000 yields none and the entry is kept, not wrapped.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                       : value.get<int64_t>() < std::numeric_limits<int>::min() ||
                                             value.get<int64_t>() > std::numeric_limits<int>::max())
            return std::nullopt;
        return Value(value.get<int>());
    }
    // Whole numbers are accepted too, so {"float": 2} reads as 2.0.
    if (type == "float" && value.is_number()) {
        const double number = value.get<double>();
        // Finiteness is tested after narrowing: 1e300 is a finite double but has no finite float,
        // so its entry is kept raw.
        if (!std::isfinite(static_cast<float>(number))) return std::nullopt;
        return Value(static_cast<float>(number));
    }
    if (type == "string" && value.is_string()) return Value(value.get<std::string>());
    return std::nullopt;
}

// Why the whole text cannot be used as the settings file, or empty; fills the store when it can.
std::string ParseFile(Store& store, const std::string& text) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return std::string("it is not valid JSON (") + e.what() + ")";
    }
    if (!json.is_object()) return "it is not a JSON object";
    // A bad entry does not fail the file; it goes to `kept` and its neighbours still load.
    for (const auto& [key, entry] : json.items()) {
        if (auto value = ParseEntry(entry))
            store.values[key] = std::move(*value);
        else
            store.kept[key] = {entry, "its value has an unknown shape"};
    }
    return {};
}

// The one line that says why nothing is saved, the same from the load and from every save (told once).
std::string BlockedLine(const Store& store) {
    return Str("The profile ", PlayerPrefs::FilePath(), " is not saved: ", store.blocked);
}

void TellKept(const Store& store) {
    for (const auto& [key, entry] : store.kept)
        StorageReport::Warning(Str(PlayerPrefs::FilePath(), ": the entry \"", key, "\" cannot be read (", entry.problem,
                                   "); it is kept as it is and its changes will not be saved"));
}

// Leaves `blocked` uncleared, so a reason given through BlockSaves before the first access still
// holds after the load.
void Load(Store& store) {
    // Set before anything can fail, so a bad folder or file is tried and reported once, not at
    // each access.
    store.loaded = true;
    store.values.clear();
    store.kept.clear();
    store.keptChanged.clear();
    store.fileProblem.clear();
    // A reader only looks: checking the folder could create it.
    if (const std::string problem = store.readOnly ? std::string() : DataFolder::Problem(); !problem.empty()) {
        store.blocked = problem;
        StorageReport::Failure(BlockedLine(store));
        return;
    }
    const std::string path = PlayerPrefs::FilePath();
    const StoredFileRead read = ReadStoredFile(path, kLargestFile);
    // No file is the normal first run: the store stays empty, getters return their fallbacks and
    // `fileProblem` stays empty.
    if (read.status == StoredFileRead::Status::Absent) return;
    if (read.status == StoredFileRead::Status::Read) {
        store.fileProblem = ParseFile(store, read.contents);
        if (store.fileProblem.empty()) {
            if (!store.readOnly) TellKept(store);
            return;
        }
        store.values.clear();
        store.kept.clear();
    } else {
        store.fileProblem = read.problem;
    }
    // `fileProblem` stays set for FileProblem() to return, while the file keeps its name and
    // place.
    if (store.readOnly) return;
    std::string why;
    // On success `blocked` stays empty, so the next Save can create a new file at the old path.
    if (const auto aside = SetAside(path, "unreadable", &why)) {
        StorageReport::Warning(Str(path, " could not be read (", store.fileProblem, "); it is kept as ",
                                   aside->string(), " and a fresh profile starts"));
        return;
    }
    // The unreadable file still sits at the path, and a save would replace its only copy, hence
    // the block.
    store.blocked = Str("it could not be read (", store.fileProblem, ") and could not be set aside (", why,
                        "), so it is left as it is and nothing is saved in this run");
    StorageReport::Failure(BlockedLine(store));
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) Load(store);
    return store;
}

// The stored type must match T exactly, with no conversion: a key holding int 5 gives GetFloat its
// fallback. A kept key has no value here until one is set, so it gives the fallback too.
template <class T>
T Get(const std::string& key, T fallback) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

// Replaces the old value along with its type. For a kept key the raw entry stays, and the mark
// makes Save report the change.
void Put(const std::string& key, Value value) {
    Store& store = Loaded();
    store.values[key] = std::move(value);
    if (store.kept.contains(key)) store.keptChanged.insert(key);
}

// The inverse of ParseEntry: int 5 becomes {"int": 5}. A finite float is widened to double, which
// is exact, so narrowing it on the next load restores the same float.
nlohmann::json EntryJson(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return {{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) return {{"float", *f}};
    return {{"string", std::get<std::string>(value)}};
}

}  // namespace

// Built anew at each call, so it follows the data folder; values already in memory stay until
// Unload.
std::string PlayerPrefs::FilePath() { return (DataFolder::Path() / "prefs.json").string(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }
// A kept entry counts as present until it is touched. After DeleteKey it reads as absent, and a
// later Set makes it present again through `values`.
bool PlayerPrefs::HasKey(const std::string& key) {
    const Store& store = Loaded();
    return store.values.contains(key) || (store.kept.contains(key) && !store.keptChanged.contains(key));
}
// Deletes a kept key only in memory: its raw entry remains and will be written back.
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = Loaded();
    store.values.erase(key);
    if (store.kept.contains(key)) store.keptChanged.insert(key);
}
void PlayerPrefs::DeleteAll() {
    Store& store = Loaded();
    store.values.clear();
    for (const auto& [key, entry] : store.kept) store.keptChanged.insert(key);
}
// Drops unsaved changes and any blocking reason; only the read-only flag is carried over.
void PlayerPrefs::Unload() {
    const bool readOnly = TheStore().readOnly;
    TheStore() = Store{};
    TheStore().readOnly = readOnly;
}

// Does not trigger a load. Save obeys the flag at once, but what an earlier load did is not
// undone.
void PlayerPrefs::SetReadOnly(bool readOnly) { TheStore().readOnly = readOnly; }

void PlayerPrefs::BlockSaves(const std::string& reason) { TheStore().blocked = reason; }

// Loads first, because the load itself may find the reason. The reference points into the store,
// so its text changes with it.
const std::string& PlayerPrefs::SavesBlocked() { return Loaded().blocked; }

const std::string& PlayerPrefs::FileProblem() { return Loaded().fileProblem; }

std::string PlayerPrefs::KeptEntryProblem(const std::string& key) {
    const Store& store = Loaded();
    const auto it = store.kept.find(key);
    return it == store.kept.end() ? std::string() : it->second.problem;
}

// Read-only is checked before the lock, so a reader takes none. A failed lock becomes the blocking
// reason, and later saves stop there without trying again until Unload clears it.
bool PlayerPrefs::Save() {
    Store& store = Loaded();
    if (store.readOnly) return false;
    if (store.blocked.empty()) {
        const DataFolder::LockResult lock = DataFolder::Lock();
        if (lock != DataFolder::LockResult::Taken) store.blocked = DataFolder::LockProblem();
    }
    if (!store.blocked.empty()) {
        StorageReport::Failure(BlockedLine(store));
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : store.values) json[key] = EntryJson(value);
    // Runs after the loop over `values` so that the raw entry wins: with "volume" kept as {"int":
    // 3000000000} and set to 5 in memory, the file still gets 3000000000.
    for (const auto& [key, entry] : store.kept) json[key] = entry.raw;  // written back as it was found
    std::string text, why;
    try {
        // The text is finished before the file is touched, so a failure here leaves the previous
        // file whole.
        text = json.dump(1) + "\n";
    } catch (const std::exception& e) {  // a string set in memory that is not UTF-8
        StorageReport::Failure(Str("The profile ", FilePath(), " was not saved: ", e.what()));
        return false;
    }
    if (!WriteFileAtomically(FilePath(), text, &why)) {
        StorageReport::Failure(Str("The profile ", FilePath(), " was not saved: ", why));
        return false;
    }
    // By now the other values are written. `keptChanged` holds only keys present in `kept`, so
    // at() finds each one. It is not cleared, so later saves also return false until the store is
    // reloaded.
    for (const std::string& key : store.keptChanged)
        StorageReport::Failure(Str(FilePath(), ": the entry \"", key, "\" is kept as it was found (",
                                   store.kept.at(key).problem, "), so its changes in this run are not saved"));
    return store.keptChanged.empty();
}

}  // namespace Engine
