#pragma once
// A readable picture of the preferences store for tools (`crowd prefs show`): every entry as JSON, protected entries
// decrypted under the names they were written with.
//
//   {"entries": {"Users_Local_Skin": "Crimson", "Users_Local_Experience": 250, "version": 12, ...},
//    "protected": ["Users_Local_Experience"],
//    "unknown_protected": ["<64 digits of a hashed key no known name gives>"]}
//
// Byte-array values written by Set<T> are shown decoded (bools, numbers, arrays); a value that cannot be decoded is
// shown as {"undecodable": "<why>"}. Serialised values inside serialised values are shown 16 levels deep; a deeper one
// (only a damaged or forged file has them) is shown as undecodable.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/binary_serializer.h"

namespace Brimlark {

/// The report of `data`. `knownProtectedKeys` are the names protected entries are written under; `useCryptoToKeys`
/// as in the store's settings. Throws Crypto::KeyError when protected entries exist but the key settings are unusable.
nlohmann::json SavePrefsReport(const Crypto::Dictionary& data, const std::vector<std::string>& knownProtectedKeys,
                               bool useCryptoToKeys);

/// The JSON form of one decoded value (a byte array is shown as lowercase hexadecimal text).
nlohmann::json ObjectToJson(const Crypto::Object& value);

}  // namespace Brimlark
