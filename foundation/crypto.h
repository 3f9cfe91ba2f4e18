#pragma once
// Crypto: the hashing, encryption, serialisation and hexadecimal helpers of the preferences store.
//
//   SHA256("Users_Local_Experience")  64 lowercase digits: SHA-256 of the serialised string key + A_KEY
//   Encrypt(bytes) / Decrypt(bytes)   AES-256-CBC with PKCS#7 padding, key B_KEY, initialisation vector A_KEY
//
// The vector is the same for every value, so equal values give equal ciphertexts; the ciphertext is the bare cipher
// output (no vector, length or checksum). Keys come from settings (security_key.h), read once a run and cached.
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "foundation/binary_serializer.h"
#include "foundation/hex.h"

namespace Brimlark::Crypto {

/// A key setting is missing or malformed; protected entries cannot be used until it is fixed.
class KeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The types the binary object serialisation carries (the alternatives of Object).
template <class T>
concept Serializable =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, Bytes> || std::is_same_v<T, std::vector<int32_t>> ||
    std::is_same_v<T, std::vector<std::string>> || std::is_same_v<T, Dictionary>;

class Crypto {
public:
    /// The salt of key hashing and the cipher's vector: KEY of the SecurityKey asset, loaded on first read and cached.
    /// Throws KeyError when the asset is missing or invalid (the asset loader has logged which).
    static const std::string& A_KEY();
    /// The cipher key: B_KEY of config/crypto.json, read on first use and cached. Throws KeyError when it is missing
    /// or not 64 lowercase hexadecimal digits.
    static const std::string& B_KEY();

    /// See hex.h.
    static int GetHexVal(char c) { return ::Brimlark::Crypto::GetHexVal(c); }
    static Bytes ConvertFromHex(std::string_view hex) { return ::Brimlark::Crypto::ConvertFromHex(hex); }
    static std::string ConvertToHex(std::span<const uint8_t> bytes) { return ::Brimlark::Crypto::ConvertToHex(bytes); }

    /// The serialised stream of the value (layout in binary_serializer.h).
    template <Serializable T>
    static Bytes SerializeToBytes(const T& value) {
        return SerializeObject(Object(std::in_place_type<T>, value));
    }
    /// Reads one serialised value. Throws DecodeError for a damaged stream, TypeError for a value of another type.
    template <Serializable T>
    static T DeserializeFromBytes(std::span<const uint8_t> bytes) {
        Object object = DeserializeObject(bytes);
        if (T* value = std::get_if<T>(&object)) return std::move(*value);
        throw TypeError("expected a value of type " + TypeNameOf(Object(std::in_place_type<T>)) + ", found " +
                        TypeNameOf(object));
    }

    /// 40 lowercase digits: SHA-1 of the serialised string s + A_KEY. Not used by the store.
    static std::string SHA1(const std::string& s);
    /// 64 lowercase digits: SHA-256 of the serialised string s + A_KEY. The protected key of s.
    static std::string SHA256(const std::string& s);

    /// AES-256-CBC with PKCS#7 padding; empty input is returned unchanged. 1 to 15 bytes give 16, 16 bytes give 32.
    /// Throws KeyError when a key setting is unusable.
    static Bytes Encrypt(std::span<const uint8_t> plain);
    /// The inverse of Encrypt; empty input is returned unchanged. Throws DecodeError when the bytes do not decrypt
    /// (a length that is not a whole number of blocks, bad padding), KeyError when a key setting is unusable.
    static Bytes Decrypt(std::span<const uint8_t> cipher);
};

}  // namespace Brimlark::Crypto
