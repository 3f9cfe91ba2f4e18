#include "foundation/save_prefs_report.h"

#include <algorithm>
#include <map>
#include <type_traits>

#include "foundation/crypto.h"
#include "foundation/hex.h"

namespace Brimlark {
namespace {

using Crypto::Bytes;
using Crypto::Object;
using Crypto::PrefValue;

Object ToObject(const PrefValue& value) {
    return std::visit([](const auto& v) { return Object(std::in_place_type<std::decay_t<decltype(v)>>, v); }, value);
}

nlohmann::json Undecodable(const std::string& why) { return nlohmann::json{{"undecodable", why}}; }

// A dictionary inside a byte array inside a dictionary ... is shown this many levels deep. The game nests at most a
// dictionary written by Set<T> with values of its own; a damaged or forged file nested thousands of levels deep would
// otherwise hold a copy of its bytes per level (memory and time square in its size) and run the stack out.
constexpr int kMaxNesting = 16;

nlohmann::json ToJson(const Object& value, int depth);

// A byte array written by Set<T> holds one serialised value.
nlohmann::json SerializedToJson(const Bytes& bytes, int depth) {
    if (depth >= kMaxNesting)
        return Undecodable("serialised values nested more than " + std::to_string(kMaxNesting) + " levels deep");
    try {
        return ToJson(Crypto::DeserializeObject(bytes), depth + 1);
    } catch (const Crypto::DecodeError& e) {
        return Undecodable(e.what());
    }
}

nlohmann::json PlainToJson(const PrefValue& value, int depth) {
    if (const Bytes* bytes = std::get_if<Bytes>(&value)) return SerializedToJson(*bytes, depth);
    return ToJson(ToObject(value), depth);
}

nlohmann::json ProtectedToJson(const PrefValue& value) {
    const Bytes* bytes = std::get_if<Bytes>(&value);
    if (!bytes) return Undecodable("a protected entry holds a " + Crypto::TypeNameOf(ToObject(value)) + ", not bytes");
    try {
        return SerializedToJson(Crypto::Crypto::Decrypt(*bytes), 0);
    } catch (const Crypto::DecodeError& e) {
        return Undecodable(e.what());
    }
}

bool LooksHashed(const std::string& key) { return Crypto::IsLowerHex(key, 64); }

nlohmann::json ToJson(const Object& value, int depth) {
    return std::visit(
        [depth](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Bytes>) {
                return Crypto::ConvertToHex(v);
            } else if constexpr (std::is_same_v<T, Crypto::Dictionary>) {
                nlohmann::json object = nlohmann::json::object();
                for (const auto& [key, entry] : v) object[key] = PlainToJson(entry, depth);
                return object;
            } else {
                return nlohmann::json(v);
            }
        },
        value);
}

}  // namespace

nlohmann::json ObjectToJson(const Object& value) { return ToJson(value, 0); }

nlohmann::json SavePrefsReport(const Crypto::Dictionary& data, const std::vector<std::string>& knownProtectedKeys,
                               bool useCryptoToKeys) {
    // Entry key -> the name it was written under.
    std::map<std::string, std::string> protectedNames;
    const bool anyProtected = !useCryptoToKeys || std::any_of(data.begin(), data.end(), [](const auto& entry) {
        return LooksHashed(entry.first);
    });
    if (anyProtected)
        for (const std::string& name : knownProtectedKeys)
            protectedNames[useCryptoToKeys ? Crypto::Crypto::SHA256(name) : name] = name;

    nlohmann::json entries = nlohmann::json::object();
    nlohmann::json named = nlohmann::json::array();
    nlohmann::json unknown = nlohmann::json::array();
    for (const auto& [key, value] : data) {
        if (const auto it = protectedNames.find(key); it != protectedNames.end()) {
            entries[it->second] = ProtectedToJson(value);
            named.push_back(it->second);
        } else if (useCryptoToKeys && LooksHashed(key)) {
            unknown.push_back(key);
        } else {
            entries[key] = PlainToJson(value, 0);
        }
    }
    return nlohmann::json{{"entries", entries}, {"protected", named}, {"unknown_protected", unknown}};
}

}  // namespace Brimlark
