#pragma once
// The binary object serialisation of the preferences store: a self-describing stream that carries one value with its
// type, so that reading it back gives a value of the same type. Protected keys are hashed over the serialised form of
// a string, so the single-string stream is fixed byte for byte; the other types use this game's own records.
//
// Stream layout (all integers little-endian; "7bit" is an unsigned count in 7-bit groups, low group first, the high bit
// set on every byte but the last, 1 to 5 bytes, at most 2^31 - 1):
//
//   stream    := header record end
//   header    := 0x00  rootId:i32 = 1  headerId:i32 = -1  major:i32 = 1  minor:i32 = 0
//   record    := tag:u8  objectId:i32 = 1  body(tag)
//   end       := 0x0B
//
//   tag   type                  body
//   0x06  string                length:7bit  UTF-8 bytes
//   0x40  bool                  u8, 0 or 1
//   0x41  32-bit integer        i32
//   0x42  64-bit integer        i64
//   0x43  32-bit float          IEEE binary32 bits as u32
//   0x44  byte array            count:7bit  bytes
//   0x45  32-bit integer array  count:7bit  i32 x count
//   0x46  string array          count:7bit  (length:7bit  UTF-8 bytes) x count
//   0x47  dictionary            count:7bit  (keyLength:7bit  key UTF-8  valueTag:u8  body(valueTag)) x count
//                               valueTag is one of 0x06, 0x41, 0x42, 0x43, 0x44; keys are unique.
//
// So "abc" serialises to 00 01000000 ffffffff 01000000 00000000 06 01000000 03 616263 0b (27 bytes). A stream is read
// strictly: a wrong header, an unknown tag, a count past the end of the data, a duplicate key or a byte after the end
// record is a DecodeError. Strings are carried as bytes; they are expected to be UTF-8 and are not validated.
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Brimlark::Crypto {

using Bytes = std::vector<uint8_t>;

/// A value of the preferences dictionary: 32-bit integer, 64-bit integer, 32-bit float, string or byte array.
using PrefValue = std::variant<int32_t, int64_t, float, std::string, Bytes>;
/// The preferences dictionary. Ordered by key, so that a saved store is the same bytes for the same entries.
using Dictionary = std::map<std::string, PrefValue>;

/// Any value the serialisation carries.
using Object = std::variant<bool, int32_t, int64_t, float, std::string, Bytes, std::vector<int32_t>,
                            std::vector<std::string>, Dictionary>;

/// Stored data that cannot be decoded: bad hexadecimal text, a damaged stream, a ciphertext that does not decrypt.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value read back as another type than the one that was written.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The serialised stream of one value (layout above).
Bytes SerializeObject(const Object& value);
/// Reads one stream; throws DecodeError when the bytes are not exactly one well-formed stream.
Object DeserializeObject(std::span<const uint8_t> bytes);

/// The name of the value's type as error messages give it: "string", "int32[]", "dictionary", ...
std::string TypeNameOf(const Object& value);

}  // namespace Brimlark::Crypto
