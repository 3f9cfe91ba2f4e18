/*
 * Converts between bytes and lowercase hexadecimal text, one byte to two digits; empty input gives
 * empty output.
 */
#include "foundation/hex.h"

namespace Brimlark::Crypto {

int GetHexVal(char c) {
    const int code = static_cast<unsigned char>(c);
    // '7' is code 55 and gives 7; 'a' is code 97 and gives 10.
    return code - (code < 58 ? 48 : 87);
}

Bytes ConvertFromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) throw DecodeError("The binary key cannot have an odd number of digits");
    Bytes bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(16 * GetHexVal(hex[2 * i]) + GetHexVal(hex[2 * i + 1]));
    return bytes;
}

std::string ConvertToHex(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(bytes.size() * 2, '0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The high four bits come first: 171 splits into 10 and 11, written "ab", which
        // ConvertFromHex turns back into 16 x 10 + 11.
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return text;
}

bool IsLowerHex(std::string_view text, size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace Brimlark::Crypto
