#pragma once
// SavePrefs: the preferences store that keeps the player's profile. One dictionary in memory for the run, written as
// one lowercase hexadecimal string of its binary serialisation under "SavePrefsData" in the engine's stored
// preferences. Each read or write names a key and says whether the value is protected: a protected value is encrypted
// on its own and its key is replaced by Crypto::SHA256(key). The "version" entry counts changes.
//
//   SavePrefs::Init();
//   SavePrefs::SetInt("Experiment_PreSpawnAll", 1);                  // plain 32-bit integer
//   SavePrefs::Set<int>("Users_Local_Experience", 250, true);        // protected
//   SavePrefs::Save();                                               // nothing reaches the disk before this
//
// A key must be read with the accessor form that wrote it (SetInt with GetInt, Set<T> with Get<T> of the same T, the
// same useCrypto); any other pairing throws Crypto::TypeError. A protected value that does not decrypt or deserialise
// throws Crypto::DecodeError; a missing key setting throws Crypto::KeyError. Getters never fall back to the default
// on an error. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/binary_serializer.h"
#include "foundation/crypto.h"
#include "foundation/singleton_asset.h"

namespace Brimlark {

class SavePrefs {
public:
    /// The settings of the store, from the Brimlark/SavePreferences asset when the build carries one.
    struct Preferences {
        /// Key of the engine's stored preferences under which the whole dictionary is written.
        std::string StorageKey = "SavePrefsData";
        /// Entry holding the change counter (64-bit integer).
        std::string VersionKey = "version";
        /// Entry holding a 32-bit integer created as 0 and never changed afterwards.
        std::string GlobalVersionKey = "globalversion";
        /// When true, protected entries are stored under the hash of their key instead of the key itself.
        bool UseCryptoToKeys = true;
        bool operator==(const Preferences&) const = default;
    };

    /// True once Init has completed.
    static bool Initialized();
    /// The change counter: the VersionKey entry (0 when it is absent or not an integer).
    static int64_t Version();
    /// The settings in force (set by Init).
    static const Preferences& Settings();

    /// Loads the store once; a second call does nothing. Stored text that cannot be decoded is copied beside the
    /// engine's preferences file (<StorageKey>.unreadable-<UTC time>-<n>.txt) with a warning, and the store starts
    /// empty with "globalversion" = 0 (32-bit) and "version" = 0 (64-bit); when no copy can be made, the text is left
    /// where it is and nothing of the store is saved in this run. A single entry that cannot be read (it does not
    /// decrypt or decode; or later, not as its reader expects) is kept as it was found: saves write it back unchanged
    /// and what is set under its key lives in memory only. Every such case is told once (Engine::StorageReport).
    static void Init();
    /// Writes the whole dictionary under StorageKey and saves the engine's stored preferences to disk. Does not change
    /// Version. Returns false, told once through Engine::StorageReport, when anything could not be written: the file,
    /// a change to a kept entry, or the whole store when its saves are blocked.
    static bool Save();
    /// Empties the dictionary, deletes every key of the engine's stored preferences (other owners' too), then adds
    /// the two counter entries. Does not save.
    static void DeleteAll();
    /// Removes the entry if present; raises Version by 1 either way.
    static void DeleteKey(const std::string& key, bool useCrypto = false);
    static bool HasKey(const std::string& key, bool useCrypto = false);

    /// The value written by SetInt (or, protected, by SetInt/Set<int>), or defaultValue when absent.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0, bool useCrypto = false);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f, bool useCrypto = false);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "", bool useCrypto = false);
    /// The value written by Set<T> with the same T, or defaultValue when absent.
    template <Crypto::Serializable T>
    static T Get(const std::string& key, const T& defaultValue, bool useCrypto = false) {
        std::optional<Crypto::Bytes> serialized = ReadSerialized(key, useCrypto);
        if (!serialized) return defaultValue;
        return Deserialize<T>(key, ResolveKey(key, useCrypto), *serialized);
    }

    /// Adds or replaces the entry; raises Version by 1. Setters only change memory until Save.
    static void SetInt(const std::string& key, int32_t value, bool useCrypto = false);
    static void SetFloat(const std::string& key, float value, bool useCrypto = false);
    static void SetString(const std::string& key, const std::string& value, bool useCrypto = false);
    template <Crypto::Serializable T>
    static void Set(const std::string& key, const T& value, bool useCrypto = false) {
        WriteSerialized(key, Crypto::Crypto::SerializeToBytes(value), useCrypto);
    }

    /// Replaces the VersionKey entry with Version + 1 as a 64-bit integer.
    static void VersionIncr();

    // ---- tools and tests ----

    /// The entry key of a key: Crypto::SHA256(key) when useCrypto and UseCryptoToKeys, else the key.
    static std::string ResolveKey(const std::string& key, bool useCrypto);
    /// Every entry, by entry key (Init runs first if needed).
    static const Crypto::Dictionary& Data();
    /// Forgets everything in memory, as if the program had restarted; the next use runs Init again.
    static void Unload();

    /// An entry kept as it was found because its value cannot be read.
    struct KeptEntryInfo {
        std::string entryKey;
        std::string name;  // the key as the game names it, empty until an accessor has used it
        std::string problem;
    };
    static std::vector<KeptEntryInfo> KeptEntries();
    /// Why nothing of the store may be saved in this run (undecodable stored text that no copy could keep), or empty.
    static const std::string& SavesBlocked();

    /// What the engine's stored preferences hold under StorageKey, decoded without changing anything.
    struct StoredData {
        bool present = false;                    // the engine's preferences have the key
        std::string text;                        // the stored text
        std::optional<Crypto::Dictionary> data;  // the decoded dictionary, or none when it cannot be decoded
        std::string error;                       // why it cannot be decoded
        bool keptByEngine = false;               // the engine's preferences keep the entry as they found it
    };
    static StoredData ReadStored(const Preferences& preferences);
    /// The settings of the Brimlark/SavePreferences asset, or the defaults when there is none. A bad asset is logged
    /// (file and field) and the defaults are used.
    static Preferences LoadPreferences();

private:
    static std::optional<Crypto::Bytes> ReadSerialized(const std::string& key, bool useCrypto);
    static void WriteSerialized(const std::string& key, Crypto::Bytes serialized, bool useCrypto);
    /// Keeps the entry as it was found, then rethrows the error being handled with the key named in its message,
    /// keeping its type.
    [[noreturn]] static void RethrowFor(const std::string& key, const std::string& entryKey);

    template <Crypto::Serializable T>
    static T Deserialize(const std::string& key, const std::string& entryKey, const Crypto::Bytes& serialized) {
        try {
            return Crypto::Crypto::DeserializeFromBytes<T>(serialized);
        } catch (...) {
            RethrowFor(key, entryKey);
        }
    }
};

/// The data asset at Brimlark/SavePreferences: {"Preferences": {"StorageKey": ..., "VersionKey": ...,
/// "GlobalVersionKey": ..., "UseCryptoToKeys": ...}}; fields left out keep their defaults.
class PreferencesSO : public DataAsset {
public:
    static constexpr const char* kAssetPath = "Brimlark/SavePreferences";
    SavePrefs::Preferences Preferences;
    /// Throws std::runtime_error naming the field: the keys must be non-empty and the two counter keys different.
    void LoadFromJson(const nlohmann::json& json) override;
};

}  // namespace Brimlark
