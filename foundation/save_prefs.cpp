#include "foundation/save_prefs.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "foundation/json_fields.h"

namespace Brimlark {
namespace fs = std::filesystem;
using Crypto::Bytes;
using Crypto::Dictionary;
using Crypto::PrefValue;

namespace {

struct State {
    std::optional<Dictionary> data;
    SavePrefs::Preferences preferences;
    bool initialized = false;
};

State& TheState() {
    static State state;
    return state;
}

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

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Copies text that cannot be decoded beside the engine's preferences file, so that the next Save does not lose it.
void KeepAside(const SavePrefs::Preferences& preferences, const SavePrefs::StoredData& stored) {
    const fs::path folder = fs::path(Engine::PlayerPrefs::FilePath()).parent_path();
    const std::string stem = preferences.StorageKey + ".unreadable-" + UtcStamp();
    fs::path aside = folder / (stem + ".txt");
    for (int n = 2; fs::exists(aside); ++n) aside = folder / (stem + "-" + std::to_string(n) + ".txt");
    if (!Engine::WriteFileAtomically(aside, stored.text + "\n")) {
        Engine::Log::Error(Engine::Str("The stored preferences (", preferences.StorageKey, ") could not be read (",
                                       stored.error, ") and could not be kept aside; starting empty."));
        return;
    }
    Engine::Log::Warning(Engine::Str("The stored preferences (", preferences.StorageKey, ") could not be read (",
                                     stored.error, "); kept as ", aside.string(), " and starting empty."));
}

const Bytes& StoredBytes(const std::string& key, const PrefValue& value) {
    if (const Bytes* bytes = std::get_if<Bytes>(&value)) return *bytes;
    throw Crypto::TypeError("\"" + key + "\" was not written by Set<T> or as a protected value");
}

template <class T>
T TypedValue(const std::string& key, const PrefValue& value, const char* getter) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw Crypto::TypeError("\"" + key + "\" cannot be read with " + getter + ": it was written by another setter");
}

void Put(const std::string& entryKey, PrefValue value) {
    Entries()[entryKey] = std::move(value);
    SavePrefs::VersionIncr();
}

}  // namespace

bool SavePrefs::Initialized() { return TheState().initialized; }

const SavePrefs::Preferences& SavePrefs::Settings() { return TheState().preferences; }

int64_t SavePrefs::Version() {
    const Dictionary& data = Entries();
    const auto it = data.find(Settings().VersionKey);
    if (it == data.end()) return 0;
    if (const int64_t* v = std::get_if<int64_t>(&it->second)) return *v;
    if (const int32_t* v = std::get_if<int32_t>(&it->second)) return *v;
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
        return Preferences{};
    }
}

SavePrefs::StoredData SavePrefs::ReadStored(const Preferences& preferences) {
    StoredData stored;
    stored.present = Engine::PlayerPrefs::HasKey(preferences.StorageKey);
    if (!stored.present) return stored;
    stored.text = Engine::PlayerPrefs::GetString(preferences.StorageKey);
    try {
        const Bytes bytes = Crypto::ConvertFromHex(stored.text);
        stored.data = Crypto::Crypto::DeserializeFromBytes<Dictionary>(bytes);
    } catch (const std::exception& e) {
        stored.error = e.what();
    }
    return stored;
}

void SavePrefs::Init() {
    State& state = TheState();
    if (state.initialized) return;
    state.preferences = LoadPreferences();
    StoredData stored = ReadStored(state.preferences);
    if (stored.data) {
        state.data = std::move(stored.data);  // used as it is, without adding the counter entries
    } else {
        if (stored.present) KeepAside(state.preferences, stored);
        state.data = FreshDictionary(state.preferences);
    }
    state.initialized = true;
}

bool SavePrefs::Save() {
    const Bytes bytes = Crypto::SerializeObject(Crypto::Object(std::in_place_type<Dictionary>, Entries()));
    Engine::PlayerPrefs::SetString(Settings().StorageKey, Crypto::ConvertToHex(bytes));
    return Engine::PlayerPrefs::Save();
}

void SavePrefs::DeleteAll() {
    Dictionary& data = Entries();
    Engine::PlayerPrefs::DeleteAll();
    data = FreshDictionary(Settings());
}

std::string SavePrefs::ResolveKey(const std::string& key, bool useCrypto) {
    if (useCrypto && Settings().UseCryptoToKeys) return Crypto::Crypto::SHA256(key);
    return key;
}

void SavePrefs::DeleteKey(const std::string& key, bool useCrypto) {
    Entries().erase(ResolveKey(key, useCrypto));
    VersionIncr();
}

bool SavePrefs::HasKey(const std::string& key, bool useCrypto) {
    return Entries().contains(ResolveKey(key, useCrypto));
}

void SavePrefs::VersionIncr() { Entries()[Settings().VersionKey] = Version() + 1; }

std::optional<Bytes> SavePrefs::ReadSerialized(const std::string& key, bool useCrypto) {
    const Dictionary& data = Entries();
    const auto it = data.find(ResolveKey(key, useCrypto));
    if (it == data.end()) return std::nullopt;
    const Bytes& stored = StoredBytes(key, it->second);
    if (!useCrypto) return stored;
    try {
        return Crypto::Crypto::Decrypt(stored);
    } catch (...) {
        RethrowFor(key);
    }
}

void SavePrefs::WriteSerialized(const std::string& key, Bytes serialized, bool useCrypto) {
    if (useCrypto) serialized = Crypto::Crypto::Encrypt(serialized);
    Put(ResolveKey(key, useCrypto), std::move(serialized));
}

void SavePrefs::RethrowFor(const std::string& key) {
    try {
        throw;
    } catch (const Crypto::TypeError& e) {
        throw Crypto::TypeError("\"" + key + "\": " + e.what());
    } catch (const Crypto::DecodeError& e) {
        throw Crypto::DecodeError("\"" + key + "\": " + e.what());
    }
}

int32_t SavePrefs::GetInt(const std::string& key, int32_t defaultValue, bool useCrypto) {
    if (useCrypto) return Get<int32_t>(key, defaultValue, true);
    const Dictionary& data = Entries();
    const auto it = data.find(key);
    return it == data.end() ? defaultValue : TypedValue<int32_t>(key, it->second, "GetInt");
}

float SavePrefs::GetFloat(const std::string& key, float defaultValue, bool useCrypto) {
    if (useCrypto) return Get<float>(key, defaultValue, true);
    const Dictionary& data = Entries();
    const auto it = data.find(key);
    return it == data.end() ? defaultValue : TypedValue<float>(key, it->second, "GetFloat");
}

std::string SavePrefs::GetString(const std::string& key, const std::string& defaultValue, bool useCrypto) {
    if (useCrypto) return Get<std::string>(key, defaultValue, true);
    const Dictionary& data = Entries();
    const auto it = data.find(key);
    return it == data.end() ? defaultValue : TypedValue<std::string>(key, it->second, "GetString");
}

void SavePrefs::SetInt(const std::string& key, int32_t value, bool useCrypto) {
    if (useCrypto) return Set<int32_t>(key, value, true);
    Put(key, value);
}

void SavePrefs::SetFloat(const std::string& key, float value, bool useCrypto) {
    if (useCrypto) return Set<float>(key, value, true);
    Put(key, value);
}

void SavePrefs::SetString(const std::string& key, const std::string& value, bool useCrypto) {
    if (useCrypto) return Set<std::string>(key, value, true);
    Put(key, value);
}

const Dictionary& SavePrefs::Data() { return Entries(); }

void SavePrefs::Unload() { TheState() = State{}; }

void PreferencesSO::LoadFromJson(const nlohmann::json& json) {
    const JsonFields root(json);
    if (!root.Has("Preferences")) return;
    const JsonFields fields = root.Object("Preferences");
    fields.String("StorageKey", Preferences.StorageKey, false);
    fields.String("VersionKey", Preferences.VersionKey, false);
    fields.String("GlobalVersionKey", Preferences.GlobalVersionKey, false);
    fields.Bool("UseCryptoToKeys", Preferences.UseCryptoToKeys);
    if (Preferences.GlobalVersionKey == Preferences.VersionKey)
        fields.Fail("GlobalVersionKey", "must differ from VersionKey");
}

}  // namespace Brimlark
