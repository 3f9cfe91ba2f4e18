/*
 * Turns one Object into a byte stream and back, with both directions built on the same tags and
 * constants, so a change to one side needs the matching change to the other. SerializeObject
 * frames a single record between header and end tag; WriteRecord picks the layout by type and
 * shares WritePrefBody between plain values and dictionary entries. DeserializeObject mirrors this
 * through ReadRecord and ReadPrefBody. Reader checks that enough bytes remain before it takes
 * them, and reports damage by throwing DecodeError with the current byte position.
 */
#include "foundation/binary_serializer.h"

#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace Brimlark::Crypto {
namespace {

enum Tag : uint8_t {
    kHeader = 0x00,
    kString = 0x06,
    kEnd = 0x0B,
    kBool = 0x40,
    kInt32 = 0x41,
    kInt64 = 0x42,
    kFloat = 0x43,
    kBytes = 0x44,
    kInt32Array = 0x45,
    kStringArray = 0x46,
    kDictionary = 0x47,
};

// A float's bits as stored (IEEE 754 single precision), and back.
uint32_t BitsOf(float value) {
    uint32_t bits;
    // Copying the bytes keeps the exact bit pattern, negative zero included; 1.0f gives
    // 0x3F800000, which U32 stores as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float FloatOf(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// These values are written into each stream and demanded again on reading, so changing one makes
// streams already stored unreadable.
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
constexpr int32_t kObjectId = 1;
constexpr uint32_t kMaxCount = std::numeric_limits<int32_t>::max();

// ---- writing ----

class Writer {
public:
    explicit Writer(Bytes& out) : _out(out) {}

    void U8(uint8_t v) { _out.push_back(v); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) _out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I64(int64_t v) {
        // Shifting the unsigned form brings in zeros from the top and keeps the two's complement
        // bits, so -2 is stored as FE followed by seven FF bytes.
        const auto u = static_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) _out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void Count(size_t n) {
        // The count is narrowed to 32 bits here, so callers run CheckCount first; a larger size
        // would lose its high bits.
        auto v = static_cast<uint32_t>(n);
        while (v >= 0x80) {
            // Emits the low seven bits with the continuation bit set. For 300 (0x12C) this writes
            // AC, the shift leaves 2, and the loop ends with 02.
            _out.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        _out.push_back(static_cast<uint8_t>(v));
    }
    void Text(const std::string& s) {
        Count(s.size());
        _out.insert(_out.end(), s.begin(), s.end());
    }

private:
    Bytes& _out;
};

void CheckCount(size_t n, const char* what) {
    if (n > kMaxCount) throw std::length_error(std::string(what) + " is too long to serialise");
}

uint8_t TagOf(const PrefValue& value) {
    // Indexed by the variant's alternative, so the order must follow PrefValue's declaration: a
    // string is index 3 and gets kString.
    static constexpr uint8_t tags[] = {kInt32, kInt64, kFloat, kString, kBytes};
    return tags[value.index()];
}

// Writes the value without tag or object id, because those differ by place: a top-level record has
// both, a dictionary entry has only the tag.
void WritePrefBody(Writer& w, const PrefValue& value) {
    std::visit(
        [&w](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                w.I32(v);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                w.I64(v);
            } else if constexpr (std::is_same_v<T, float>) {
                w.U32(BitsOf(v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                CheckCount(v.size(), "a string");
                w.Text(v);
            } else {
                CheckCount(v.size(), "a byte array");
                w.Count(v.size());
                for (uint8_t b : v) w.U8(b);
            }
        },
        value);
}

void WriteRecord(Writer& w, const Object& value) {
    std::visit(
        [&w](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                w.U8(kBool);
                w.I32(kObjectId);
                w.U8(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                CheckCount(v.size(), "an integer array");
                w.U8(kInt32Array);
                w.I32(kObjectId);
                w.Count(v.size());
                for (int32_t i : v) w.I32(i);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                CheckCount(v.size(), "a string array");
                w.U8(kStringArray);
                w.I32(kObjectId);
                w.Count(v.size());
                for (const auto& s : v) {
                    CheckCount(s.size(), "a string");
                    w.Text(s);
                }
            } else if constexpr (std::is_same_v<T, Dictionary>) {
                CheckCount(v.size(), "a dictionary");
                w.U8(kDictionary);
                w.I32(kObjectId);
                w.Count(v.size());
                for (const auto& [key, entry] : v) {
                    CheckCount(key.size(), "a key");
                    w.Text(key);
                    w.U8(TagOf(entry));
                    WritePrefBody(w, entry);
                }
            } else {
                // Copies the value into a PrefValue so that TagOf and WritePrefBody serve
                // top-level values too. Naming the type keeps the alternative exact, with no
                // converting choice between the number types.
                const PrefValue pref(std::in_place_type<T>, v);
                w.U8(TagOf(pref));
                w.I32(kObjectId);
                WritePrefBody(w, pref);
            }
        },
        value);
}

// ---- reading ----

class Reader {
public:
    explicit Reader(std::span<const uint8_t> in) : _in(in) {}

    // Cannot wrap below zero, since _at moves only after a check that the bytes are there.
    size_t Remaining() const { return _in.size() - _at; }
    size_t Position() const { return _at; }

    uint8_t U8() {
        Need(1);
        return _in[_at++];
    }
    uint32_t U32() {
        Need(4);
        uint32_t v = 0;
        // The byte is widened to unsigned before the shift; as a plain int, a high byte of 0x80 or
        // more would be shifted into the sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_in[_at++]) << (8 * i);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64() {
        Need(8);
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(_in[_at++]) << (8 * i);
        return static_cast<int64_t>(v);
    }
    /// A 7-bit count; it must fit the remaining data at `elementSize` bytes per element.
    size_t Count(size_t elementSize) {
        uint64_t v = 0;
        for (int i = 0;; ++i) {
            // Five groups carry 35 bits, enough for the largest count; the 64-bit accumulator
            // holds them all, so the range test below sees the true value.
            if (i == 5) Fail("a length runs over five bytes");
            const uint8_t b = U8();
            v |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (v > kMaxCount) Fail("a length is larger than 2^31 - 1");
        // Dividing avoids the overflow a multiplication could have. It also bounds allocations by
        // the input: with 10 bytes left, a count of 4-byte elements can be at most 2.
        if (elementSize > 0 && v > Remaining() / elementSize) Fail("a length runs past the end of the data");
        return static_cast<size_t>(v);
    }
    std::string Text() {
        const size_t n = Count(1);
        // No further check is needed, because Count(1) has already shown that n bytes remain.
        std::string s(reinterpret_cast<const char*>(_in.data() + _at), n);
        _at += n;
        return s;
    }
    void Expect(int32_t expected, const char* what) {
        if (I32() != expected) Fail(std::string("unexpected ") + what);
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw DecodeError("damaged serialised data at byte " + std::to_string(_at) + ": " + why);
    }

private:
    void Need(size_t n) const {
        if (Remaining() < n) Fail("the data ends early");
    }
    std::span<const uint8_t> _in;
    size_t _at = 0;
};

PrefValue ReadPrefBody(Reader& r, uint8_t tag) {
    switch (tag) {
        case kInt32: return r.I32();
        case kInt64: return r.I64();
        case kFloat: return FloatOf(r.U32());
        case kString: return r.Text();
        case kBytes: {
            const size_t n = r.Count(1);
            Bytes bytes(n);
            for (auto& b : bytes) b = r.U8();
            return bytes;
        }
        // Tags of bools, arrays and dictionaries also end here when they label a dictionary entry,
        // so dictionaries cannot nest. Fail does not return, so no value is needed after the
        // switch.
        default: r.Fail("unknown value type " + std::to_string(tag));
    }
}

Object ReadRecord(Reader& r) {
    const uint8_t tag = r.U8();
    switch (tag) {
        case kString:
        case kInt32:
        case kInt64:
        case kFloat:
        case kBytes: {
            r.Expect(kObjectId, "object id");
            return std::visit(
                [](auto&& v) -> Object {
                    using T = std::decay_t<decltype(v)>;
                    // Moves the value out of the temporary PrefValue and into the Object
                    // alternative of the same type, so an int32 does not come back as an int64.
                    return Object(std::in_place_type<T>, std::forward<decltype(v)>(v));
                },
                ReadPrefBody(r, tag));
        }
        case kBool: {
            r.Expect(kObjectId, "object id");
            const uint8_t b = r.U8();
            // Accepting other non-zero bytes as true would give one value several encodings.
            if (b > 1) r.Fail("a bool is neither 0 nor 1");
            return b == 1;
        }
        case kInt32Array: {
            r.Expect(kObjectId, "object id");
            // The count is checked against four bytes per element before the vector is sized, so a
            // damaged length throws instead of causing a huge allocation.
            std::vector<int32_t> values(r.Count(4));
            for (auto& v : values) v = r.I32();
            return values;
        }
        case kStringArray: {
            r.Expect(kObjectId, "object id");
            const size_t n = r.Count(1);  // every element takes at least its length byte
            std::vector<std::string> values;
            values.reserve(n);
            for (size_t i = 0; i < n; ++i) values.push_back(r.Text());
            return values;
        }
        case kDictionary: {
            r.Expect(kObjectId, "object id");
            const size_t n = r.Count(2);  // every entry takes at least a key length and a value tag
            Dictionary dictionary;
            for (size_t i = 0; i < n; ++i) {
                std::string key = r.Text();
                const uint8_t valueTag = r.U8();
                PrefValue value = ReadPrefBody(r, valueTag);
                // emplace leaves an existing entry untouched and returns false, which exposes the
                // duplicate. Key order in the stream is not checked, as the map sorts the entries
                // itself.
                if (!dictionary.emplace(std::move(key), std::move(value)).second) r.Fail("a key appears twice");
            }
            return dictionary;
        }
        default: r.Fail("unknown record type " + std::to_string(tag));
    }
}

}  // namespace

Bytes SerializeObject(const Object& value) {
    Bytes out;
    Writer w(out);
    w.U8(kHeader);
    w.I32(kRootId);
    w.I32(kHeaderId);
    w.I32(kMajorVersion);
    w.I32(kMinorVersion);
    WriteRecord(w, value);
    w.U8(kEnd);
    return out;
}

// The checks follow the order of writing, and the first mismatch throws, so no partly read value
// reaches the caller.
Object DeserializeObject(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    if (r.U8() != kHeader) r.Fail("the stream does not begin with a header");
    r.Expect(kRootId, "root id");
    r.Expect(kHeaderId, "header id");
    r.Expect(kMajorVersion, "major version");
    r.Expect(kMinorVersion, "minor version");
    Object value = ReadRecord(r);
    if (r.U8() != kEnd) r.Fail("the end record is missing");
    // Requires the input to hold exactly one stream; a valid stream with one extra byte is
    // refused.
    if (r.Remaining() != 0) r.Fail("data follows the end record");
    return value;
}

std::string TypeNameOf(const Object& value) {
    // Indexed like the tag table, but by Object's alternatives: index 0 is bool and index 8 the
    // dictionary. A type added to the variant needs its name at the same place.
    static constexpr const char* names[] = {"bool",  "int32",   "int64",    "float",     "string",
                                            "bytes", "int32[]", "string[]", "dictionary"};
    return names[value.index()];
}

}  // namespace Brimlark::Crypto
