// The store's binary serialisation and hexadecimal text: the fixed single-string layout that key hashing depends on,
// round trips of every type the store keeps, and damaged streams that must fail cleanly.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "foundation/binary_serializer.h"
#include "foundation/crypto.h"
#include "foundation/hex.h"

using namespace Brimlark::Crypto;

namespace {

// Gives the test bodies a short name for the decoder. It raises the decoder's own errors too, so
// an odd number of digits in a test string ends in DecodeError before any stream is parsed.
Bytes FromHex(const std::string& hex) { return ConvertFromHex(hex); }

// The literal is split because a hexadecimal escape takes in as many hex digits as follow it: \xaf
// directly before "code" would swallow the c. The embedded nul means the text must be built with
// an explicit length, sizeof minus one for the closing terminator.
constexpr char kOddText[] =
    "with\0nul and \xc3\xbc"
    "n\xc3\xaf"
    "code";

TEST(HexTest, BytesAndDigitsConvertBothWays) {
    EXPECT_EQ(ConvertToHex(Bytes{0, 171}), "00ab");
    EXPECT_EQ(ConvertFromHex("00ab"), (Bytes{0, 171}));
    EXPECT_EQ(ConvertToHex(Bytes{}), "");
    EXPECT_EQ(ConvertFromHex(""), Bytes{});
    EXPECT_EQ(ConvertFromHex("ff10"), (Bytes{255, 16}));
}

TEST(HexTest, AnOddNumberOfDigitsFailsWithItsMessage) {
    // A try block is used instead of EXPECT_THROW because the wording of the message is checked as
    // well as the type.
    try {
        ConvertFromHex("abc");
        FAIL() << "no error";
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "The binary key cannot have an odd number of digits");
    }
}

// The stream is a 17-byte header (a zero byte and four little-endian integers: 1, -1, 1, 0), then
// record type 06, object id 1, the length, the text and the end record 0b. For "abc" the length
// byte is 03. An empty string keeps the same frame with length 00 and no text bytes. Any change
// here also changes the hashes of stored keys.
TEST(SerializerTest, AStringHasTheFixedLayout) {
    EXPECT_EQ(ConvertToHex(Crypto::SerializeToBytes(std::string("abc"))),
              "00"
              "01000000"
              "ffffffff"
              "01000000"
              "00000000"
              "06"
              "01000000"
              "03"
              "616263"
              "0b");
    EXPECT_EQ(ConvertToHex(Crypto::SerializeToBytes(std::string())),
              "00"
              "01000000"
              "ffffffff"
              "01000000"
              "00000000"
              "06"
              "01000000"
              "00"
              "0b");
}

// The length is written seven bits at a time, lowest group first, with the top bit set on every
// byte but the last. 200 is 1 * 128 + 72, so it becomes 72 + 128 = c8 and then 01. 127 is the
// largest length that fits one byte, and 16384 the smallest that needs three.
TEST(SerializerTest, LongStringLengthsUseSevenBitGroups) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    for (const Case& c : {Case{127, "7f"}, Case{128, "8001"}, Case{200, "c801"}, Case{16384, "808001"}}) {
        const Bytes bytes = Crypto::SerializeToBytes(std::string(c.length, 'x'));
        const std::string hex = ConvertToHex(bytes);
        // The length starts after 17 header bytes, one record type byte and a four-byte object id,
        // which is 22 bytes or 44 hex digits. The size check below adds the prefix, the text and
        // one end byte to the same 22.
        EXPECT_EQ(hex.substr(44, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), 22 + c.prefix.size() / 2 + c.length + 1) << c.length;
        EXPECT_EQ(Crypto::DeserializeFromBytes<std::string>(bytes).size(), c.length);
    }
}

// The values sit at the edges of each type: extreme integers, empty arrays, text with a nul
// inside, a 300-character string whose length takes two bytes, and a dictionary with an empty key.
TEST(SerializerTest, EveryStoredTypeRoundTrips) {
    const std::vector<Object> values = {
        true,
        false,
        int32_t{std::numeric_limits<int32_t>::min()},
        int32_t{-1},
        int64_t{std::numeric_limits<int64_t>::max()},
        float{-0.0f},
        float{3.25f},
        std::string(kOddText, sizeof kOddText - 1),
        Bytes{},
        Bytes{0, 1, 255},
        std::vector<int32_t>{},
        std::vector<int32_t>{5, -7, std::numeric_limits<int32_t>::max()},
        std::vector<std::string>{"", "a", std::string(300, 'b')},
        Dictionary{{"version", int64_t{3}},
                   {"globalversion", int32_t{0}},
                   {"f", 0.5f},
                   {"s", std::string("x")},
                   {"b", Bytes{9, 8}},
                   {"", std::string()}},
    };
    for (const Object& value : values) {
        const Bytes bytes = SerializeObject(value);
        EXPECT_EQ(DeserializeObject(bytes), value) << TypeNameOf(value);
    }
}

TEST(SerializerTest, FloatsKeepTheirBits) {
    // A NaN never compares equal to itself, so the bit patterns are compared instead of the
    // floats.
    const float nan = std::bit_cast<float>(0x7fc01234u);
    const float back = Crypto::DeserializeFromBytes<float>(Crypto::SerializeToBytes(nan));
    EXPECT_EQ(std::bit_cast<uint32_t>(back), 0x7fc01234u);
}

// These streams are well formed, so the error is TypeError and not DecodeError. Nothing is
// converted on the way: the text "5" is not parsed as a number, and an int32_t is not widened to
// int64_t.
TEST(SerializerTest, AValueOfAnotherTypeIsATypeError) {
    const Bytes text = Crypto::SerializeToBytes(std::string("5"));
    EXPECT_THROW(Crypto::DeserializeFromBytes<int32_t>(text), TypeError);
    EXPECT_THROW(Crypto::DeserializeFromBytes<Dictionary>(text), TypeError);
    const Bytes number = Crypto::SerializeToBytes(int32_t{1});
    EXPECT_THROW(Crypto::DeserializeFromBytes<bool>(number), TypeError);
    EXPECT_THROW(Crypto::DeserializeFromBytes<int64_t>(number), TypeError);
}

TEST(SerializerTest, DamagedStreamsAreDecodeErrors) {
    // The same 17 header bytes as in the fixed layout, so that the cases built on it are damaged
    // in the record that follows.
    const std::string header = "0001000000ffffffff0100000000000000";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"header only", header},
        {"no end record", header + "0601000000016162"},
        {"truncated text", header + "06010000000561620b"},
        {"byte after the end", header + "060100000001610b00"},
        {"unknown record", header + "ff010000000b"},
        {"wrong object id", header + "0602000000016161"},
        {"wrong header id", "0001000000feffffff01000000000000000601000000016a0b"},
        {"length over five bytes", header + "0601000000ffffffffff010b"},
        {"length above 2^31-1", header + "0601000000ffffffff0f0b"},
        {"bool that is 2", header + "4001000000020b"},
        {"array count past the end", header + "4501000000ffffff7f0b"},
        {"duplicate key", header + "47"
                                   "01000000"
                                   "02"
                                   "016b"
                                   "41"
                                   "01000000"
                                   "016b"
                                   "41"
                                   "02000000"
                                   "0b"},
        {"unknown value type in a dictionary", header + "470100000001016b400b"},
    };
    // The hex text is decoded inside the same statement, and an odd number of digits throws
    // DecodeError there as well. A new case must have an even number of digits, or it passes
    // without reaching DeserializeObject.
    for (const auto& [name, hex] : cases) EXPECT_THROW(DeserializeObject(FromHex(hex)), DecodeError) << name;
}

}  // namespace
