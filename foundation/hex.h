#pragma once
// Lowercase hexadecimal text of bytes, as the preferences store writes it: two digits per byte, high digit first.
#include <string>
#include <string_view>

#include "foundation/binary_serializer.h"

namespace Brimlark::Crypto {

/// The value of one digit: code - 48 for codes below 58 ("0".."9"), else code - 87 ("a".."f"). Other characters give
/// meaningless values; the store only ever writes lowercase digits.
int GetHexVal(char c);
/// Bytes from hexadecimal text: byte i = 16 x digit(hex[2i]) + digit(hex[2i+1]), kept to 8 bits. Throws DecodeError
/// "The binary key cannot have an odd number of digits" for an odd length.
Bytes ConvertFromHex(std::string_view hex);
/// Each byte as two lowercase digits, in order: {0, 171} gives "00ab".
std::string ConvertToHex(std::span<const uint8_t> bytes);
/// True when the text is exactly `digits` lowercase hexadecimal digits (key settings are checked with it).
bool IsLowerHex(std::string_view text, size_t digits);

}  // namespace Brimlark::Crypto
