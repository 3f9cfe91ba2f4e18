#include "foundation/save_prefs.h"

#include <filesystem>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "engine/core/storage_report.h"
#include "engine/core/stored_file.h"
#include "foundation/game_state.h"
#include "foundation/json_fields.h"

namespace Brimlark {
namespace fs = std::filesystem;
using Crypto::Bytes;
using Crypto::Dictionary;
using Crypto::PrefValue;

namespace {

// An entry whose stored value cannot be read (it does not decrypt, or does not decode, or not as what its reader
// expects) is kept exactly as it was found: every save writes it back unchanged, and what the game sets under its key
// lives in `change` only, in memory.
struct KeptEntry {
    std::string problem;
    std::string name;                 // the key as the game names it, once an accessor has used it
    bool changed = false;             // set or deleted since the load
    std::optional<PrefValue> change;  // the value in memory (none: deleted)
    bool operator==(const KeptEntry&) const = default;
};

// The store in memory: a slot of the game state, so each run reads the stored profile again.
struct StoreState {
    std::optional<Dictionary> data;
    SavePrefs::Preferences preferences;
    bool initialized = false;
    std::map<std::string, KeptEntry> kept;  // by entry key
    std::string blocked;                    // why nothing of the store may be saved in this run
    bool operator==(const StoreState&) const = default;
};

StoreState& TheState() { return GameSlot<StoreState>(); }

// The braces fix the integer width, which matters because PrefValue remembers the type: a plain 0
// would make the change counter 32-bit.
Dictionary FreshDictionary(const SavePrefs::Preferences& preferences) {
    Dictionary data;
    data[preferences.GlobalVersionKey] = int32_t{0};
    data[preferences.VersionKey] = int64_t{0};
    return data;
}

// The store with Init run first, so that no operation before Init can overwrite the stored data with an empty store.
Dictionary& Entries() {
    SavePrefs::Init();
    return *TheState().data;
}

// Copies text that cannot be decoded beside the engine's preferences file, so that the next Save does not lose it.
// When no copy can be made, the text stays where it is and nothing of the store is saved in this run.
void KeepAside(StoreState& state, const SavePrefs::StoredData& stored) {
    const SavePrefs::Preferences& preferences = state.preferences;
    const fs::path folder = fs::path(Engine::PlayerPrefs::FilePath()).parent_path();
    std::string why;
    if (const auto aside = Engine::WriteAside(folder / (preferences.StorageKey + ".txt"), stored.text + "\n", &why)) {
        Engine::StorageReport::Warning(Engine::Str("The stored profile (", preferences.StorageKey, " in ",
                                                   Engine::PlayerPrefs::FilePath(), ") could not be read (",
                                                   stored.error, "); it is kept as ", aside->string(),
                                                   " and a fresh profile starts"));
        return;
    }
    state.blocked = Engine::Str("the stored profile (", preferences.StorageKey, " in ", Engine::PlayerPrefs::FilePath(),
                                ") could not be read (", stored.error, ") and no copy could be kept (", why,
                                "), so it is left as it is and nothing of the profile is saved in this run");
    Engine::StorageReport::Failure("The profile cannot be saved: " + state.blocked);
}

// Why a stored value cannot be read at all, or empty: a byte array must decode as a serialised value, or decrypt
// and then decode.
std::string Unreadable(const PrefValue& value) {
    // Integers, floats and strings are held directly in the variant, so only byte arrays can fail
    // to decode.
    const Bytes* bytes = std::get_if<Bytes>(&value);
    if (!bytes) return {};
    try {
        (void)Crypto::DeserializeObject(*bytes);
        return {};
    } catch (const std::exception&) {
    }
    // The value itself does not say whether it is protected, so the plain form is tried first and
    // the encrypted one second. If both fail, the message comes from this second attempt.
    try {
        (void)Crypto::DeserializeObject(Crypto::Crypto::Decrypt(*bytes));
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

void FindUnreadableEntries(StoreState& state) {
    for (const auto& [key, value] : *state.data) {
        std::string problem = Unreadable(value);
        if (problem.empty()) continue;
        Engine::StorageReport::Warning(Engine::Str("The stored profile entry \"", key, "\" in ",
                                                   Engine::PlayerPrefs::FilePath(), " cannot be read (", problem,
                                                   "); it is kept as it is and its changes will not be saved"));
        state.kept[key] = {std::move(problem), {}, false, std::nullopt};
    }
}

// The value under an entry key as the game sees it: a kept entry's change once there is one.
const PrefValue* Find(const std::string& entryKey) {
    SavePrefs::Init();
    StoreState& state = TheState();
    if (const auto kept = state.kept.find(entryKey); kept != state.kept.end() && kept->second.changed)
        return kept->second.change ? &*kept->second.change : nullptr;
    const auto it = state.data->find(entryKey);
    return it == state.data->end() ? nullptr : &it->second;
}

// A read of an entry failed: from now on it is kept as it was found.
void Keep(const std::string& key, const std::string& entryKey, const std::string& problem) {
    StoreState& state = TheState();
    auto [kept, added] = state.kept.try_emplace(entryKey);
    if (kept->second.name.empty()) kept->second.name = key;
    if (!added) return;
    kept->second.problem = problem;
    Engine::StorageReport::Warning(Engine::Str("The stored profile entry \"", key, "\" in ",
                                               Engine::PlayerPrefs::FilePath(), " cannot be read (", problem,
                                               "); it is kept as it is and its changes will not be saved"));
}

// Returns a reference into `value`, so it lasts only as long as that entry is left alone. A number
// from SetInt read with Get<int> ends here with a TypeError.
const Bytes& StoredBytes(const std::string& key, const std::string& entryKey, const PrefValue& value) {
    if (const Bytes* bytes = std::get_if<Bytes>(&value)) return *bytes;
    const std::string problem = "it was not written by Set<T> or as a protected value";
    Keep(key, entryKey, problem);
    throw Crypto::TypeError("\"" + key + "\": " + problem);
}

// Serves unprotected reads only, so the key is also the entry key. Example: after SetInt("Gold",
// 5), GetFloat("Gold") keeps the entry and throws. A later SetInt("Gold", 6) then lives in the
// overlay: GetInt gives 6, but Save writes 5 and returns false.
template <class T>
T TypedValue(const std::string& key, const PrefValue& value, const char* getter) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    const std::string problem = std::string("it cannot be read with ") + getter + ": it was written by another setter";
    Keep(key, key, problem);
    throw Crypto::TypeError("\"" + key + "\": " + problem);
}

void Put(const std::string& key, const std::string& entryKey, std::optional<PrefValue> value) {
    SavePrefs::Init();
    StoreState& state = TheState();
    if (const auto kept = state.kept.find(entryKey); kept != state.kept.end()) {
        if (kept->second.name.empty()) kept->second.name = key;
        kept->second.changed = true;
        kept->second.change = std::move(value);
    } else if (value) {
        (*state.data)[entryKey] = std::move(*value);
    } else {
        state.data->erase(entryKey);
    }
    SavePrefs::VersionIncr();
}

}  // namespace

bool SavePrefs::Initialized() { return TheState().initialized; }

const SavePrefs::Preferences& SavePrefs::Settings() { return TheState().preferences; }

int64_t SavePrefs::Version() {
    // The key is passed as a reference into the state, so if Find has to run Init first, the
    // lookup uses the key Init has just loaded.
    const PrefValue* value = Find(Settings().VersionKey);
    if (!value) return 0;
    if (const int64_t* v = std::get_if<int64_t>(value)) return *v;
    if (const int32_t* v = std::get_if<int32_t>(value)) return *v;
    return 0;
}

SavePrefs::Preferences SavePrefs::LoadPreferences() {
    const std::string file = Engine::Resources::PathOf(std::string(PreferencesSO::kAssetPath) + ".json").string();
    try {
        const auto json = Engine::Resources::LoadJson(PreferencesSO::kAssetPath);
        if (!json) return Preferences{};
        PreferencesSO asset;
        asset.LoadFromJson(*json);
        return asset.Preferences;
    } catch (const std::exception& e) {
        const std::string what = e.what();
        Engine::Log::Error((what.rfind(file, 0) == 0 ? what : file + ": " + what) +
                           " (the store uses its default settings)");
        // The asset is a local object, so fields read before the failure are dropped with it and
        // the defaults apply as a whole.
        return Preferences{};
    }
}

SavePrefs::StoredData SavePrefs::ReadStored(const Preferences& preferences) {
    StoredData stored;
    stored.present = Engine::PlayerPrefs::HasKey(preferences.StorageKey);
    if (!stored.present) return stored;
    // The engine could not read this entry itself, so there is no text to decode. The flag tells
    // Init not to make a copy.
    if (std::string problem = Engine::PlayerPrefs::KeptEntryProblem(preferences.StorageKey); !problem.empty()) {
        stored.error = std::move(problem);
        stored.keptByEngine = true;
        return stored;
    }
    stored.text = Engine::PlayerPrefs::GetString(preferences.StorageKey);
    try {
        const Bytes bytes = Crypto::ConvertFromHex(stored.text);
        // Assigned only when both conversions succeed, so `data` without a value is the sign of
        // failure that Init tests.
        stored.data = Crypto::Crypto::DeserializeFromBytes<Dictionary>(bytes);
    } catch (const std::exception& e) {
        stored.error = e.what();
    }
    return stored;
}

void SavePrefs::Init() {
    StoreState& state = TheState();
    if (state.initialized) return;
    state.preferences = LoadPreferences();
    StoredData stored = ReadStored(state.preferences);
    state.kept.clear();
    state.blocked.clear();
    if (stored.data) {
        state.data = std::move(stored.data);  // used as it is, without adding the counter entries
        FindUnreadableEntries(state);
    } else {
        // An entry the engine's preferences keep as they found it is never written over (they say so): the store
        // starts fresh in memory. Undecodable text is copied aside first.
        if (stored.present && !stored.keptByEngine) KeepAside(state, stored);
        state.data = FreshDictionary(state.preferences);
    }
    state.initialized = true;
}

bool SavePrefs::Save() {
    Init();
    StoreState& state = TheState();
    if (!state.blocked.empty()) {
        Engine::StorageReport::Failure("The profile cannot be saved: " + state.blocked);
        return false;
    }
    const Bytes bytes = Crypto::SerializeObject(Crypto::Object(std::in_place_type<Dictionary>, *state.data));
    Engine::PlayerPrefs::SetString(Settings().StorageKey, Crypto::ConvertToHex(bytes));
    bool saved = Engine::PlayerPrefs::Save();
    for (const auto& [entryKey, kept] : state.kept) {
        if (!kept.changed) continue;
        Engine::StorageReport::Failure(Engine::Str("The stored profile entry \"",
                                                   kept.name.empty() ? entryKey : kept.name, "\" in ",
                                                   Engine::PlayerPrefs::FilePath(), " cannot be read (", kept.problem,
                                                   "), so its changes in this run are not saved"));
        saved = false;
    }
    return saved;
}

std::vector<SavePrefs::KeptEntryInfo> SavePrefs::KeptEntries() {
    Init();
    std::vector<KeptEntryInfo> entries;
    for (const auto& [entryKey, kept] : TheState().kept) entries.push_back({entryKey, kept.name, kept.problem});
    return entries;
}

const std::string& SavePrefs::SavesBlocked() {
    Init();
    return TheState().blocked;
}

void SavePrefs::DeleteAll() {
    // Runs Init first, so the settings name the right counter entries and no later Init replaces
    // the emptied store.
    Dictionary& data = Entries();
    Engine::PlayerPrefs::DeleteAll();
    data = FreshDictionary(Settings());
    // Without this, Find would go on returning overlay changes for entries that are gone.
    TheState().kept.clear();
}

// With hashing on, SetInt("a", 1) and SetInt("a", 2, true) fill two entries. With it off both use
// "a", and the second replaces the first.
std::string SavePrefs::ResolveKey(const std::string& key, bool useCrypto) {
    if (useCrypto && Settings().UseCryptoToKeys) return Crypto::Crypto::SHA256(key);
    return key;
}

void SavePrefs::DeleteKey(const std::string& key, bool useCrypto) {
    Put(key, ResolveKey(key, useCrypto), std::nullopt);
}

// An unreadable entry counts as present until it is deleted; after that it counts as absent, even
// though its stored value remains in the dictionary.
bool SavePrefs::HasKey(const std::string& key, bool useCrypto) { return Find(ResolveKey(key, useCrypto)) != nullptr; }

void SavePrefs::VersionIncr() {
    const int64_t version = Version();
    // Stops at the largest 64-bit value, since adding 1 there would overflow. A counter found as
    // 32-bit 7 becomes 64-bit 8, and a missing one becomes 1.
    Entries()[Settings().VersionKey] = version == std::numeric_limits<int64_t>::max() ? version : version + 1;
}

std::optional<Bytes> SavePrefs::ReadSerialized(const std::string& key, bool useCrypto) {
    const std::string entryKey = ResolveKey(key, useCrypto);
    const PrefValue* value = Find(entryKey);
    if (!value) return std::nullopt;
    // Outside the try block because StoredBytes already keeps the entry and names the key;
    // RethrowFor would put the key in the message twice.
    const Bytes& stored = StoredBytes(key, entryKey, *value);
    if (!useCrypto) return stored;
    try {
        return Crypto::Crypto::Decrypt(stored);
    } catch (...) {
        RethrowFor(key, entryKey);
    }
}

void SavePrefs::WriteSerialized(const std::string& key, Bytes serialized, bool useCrypto) {
    // Encryption comes before Put, so an exception from it leaves both the entry and the counter
    // as they were.
    if (useCrypto) serialized = Crypto::Crypto::Encrypt(serialized);
    Put(key, ResolveKey(key, useCrypto), std::move(serialized));
}

// Call it only from inside a catch block: the bare `throw` needs a current exception and ends the
// program without one. A KeyError keeps its own message, and types not listed pass through without
// the entry being kept.
void SavePrefs::RethrowFor(const std::string& key, const std::string& entryKey) {
    try {
        throw;
    } catch (const Crypto::TypeError& e) {
        Keep(key, entryKey, e.what());
        throw Crypto::TypeError("\"" + key + "\": " + e.what());
    } catch (const Crypto::DecodeError& e) {
        Keep(key, entryKey, e.what());
        throw Crypto::DecodeError("\"" + key + "\": " + e.what());
    } catch (const Crypto::KeyError& e) {
        Keep(key, entryKey, e.what());
        throw;
    }
}

int32_t SavePrefs::GetInt(const std::string& key, int32_t defaultValue, bool useCrypto) {
    if (useCrypto) return Get<int32_t>(key, defaultValue, true);
    const PrefValue* value = Find(key);
    return value ? TypedValue<int32_t>(key, *value, "GetInt") : defaultValue;
}

float SavePrefs::GetFloat(const std::string& key, float defaultValue, bool useCrypto) {
    if (useCrypto) return Get<float>(key, defaultValue, true);
    const PrefValue* value = Find(key);
    return value ? TypedValue<float>(key, *value, "GetFloat") : defaultValue;
}

std::string SavePrefs::GetString(const std::string& key, const std::string& defaultValue, bool useCrypto) {
    if (useCrypto) return Get<std::string>(key, defaultValue, true);
    const PrefValue* value = Find(key);
    return value ? TypedValue<std::string>(key, *value, "GetString") : defaultValue;
}

void SavePrefs::SetInt(const std::string& key, int32_t value, bool useCrypto) {
    if (useCrypto) return Set<int32_t>(key, value, true);
    Put(key, key, value);
}

void SavePrefs::SetFloat(const std::string& key, float value, bool useCrypto) {
    if (useCrypto) return Set<float>(key, value, true);
    Put(key, key, value);
}

void SavePrefs::SetString(const std::string& key, const std::string& value, bool useCrypto) {
    if (useCrypto) return Set<std::string>(key, value, true);
    Put(key, key, value);
}

// Shows the dictionary that Save writes, so a kept entry appears with its stored value and not
// with the change the getters return.
const Dictionary& SavePrefs::Data() { return Entries(); }

void SavePrefs::Unload() { TheState() = StoreState{}; }

void PreferencesSO::LoadFromJson(const nlohmann::json& json) {
    const JsonFields root(json);
    if (!root.Has("Preferences")) return;
    const JsonFields fields = root.Object("Preferences");
    fields.String("StorageKey", Preferences.StorageKey, false);
    fields.String("VersionKey", Preferences.VersionKey, false);
    fields.String("GlobalVersionKey", Preferences.GlobalVersionKey, false);
    fields.Bool("UseCryptoToKeys", Preferences.UseCryptoToKeys);
    // Both counters start as separate entries; under one shared key, FreshDictionary's 64-bit 0
    // would replace the 32-bit 0. The check follows the reads so that it also catches one custom
    // key equal to the other's default.
    if (Preferences.GlobalVersionKey == Preferences.VersionKey)
        fields.Fail("GlobalVersionKey", "must differ from VersionKey");
}

}  // namespace Brimlark
