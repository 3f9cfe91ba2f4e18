// Fuzz target for the preferences store's decoder: the text kept under "SavePrefsData" (hexadecimal digits of a
// serialised dictionary) and the serialised values inside it, as the store and `crowd prefs show` read them.
//
// Each input is tried twice: as the stored text itself (hex -> bytes -> dictionary -> report), and as the raw bytes
// of a serialised stream. Decoding may refuse an input only with DecodeError or TypeError; whatever decodes must
// serialise again and read back to the same bytes, and its report must be printable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "foundation/binary_serializer.h"
#include "foundation/crypto.h"
#include "foundation/hex.h"
#include "foundation/save_prefs_report.h"
#include "profile/stored_keys.h"

namespace {

using namespace Brimlark::Crypto;

void Check(bool condition) {
    if (!condition) std::abort();
}

// A decoded value written out again must be stable: serialise, read, serialise gives the same bytes. (The reader
// accepts lengths with spare 7-bit groups, so the first write may differ from the input itself.)
void CheckRoundTrip(const Object& value) {
    const Bytes once = SerializeObject(value);
    const Bytes twice = SerializeObject(DeserializeObject(once));
    Check(once == twice);
}

void Report(const Dictionary& data) {
    // Both key modes: hashed keys (the shipped setting) and protected entries under their plain names.
    for (const bool useCryptoToKeys : {true, false}) {
        const nlohmann::json report = Brimlark::SavePrefsReport(data, Data::ProtectedStoreKeys(), useCryptoToKeys);
        (void)report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

void FromStoredText(std::string_view text) {
    Dictionary data;
    try {
        data = Crypto::DeserializeFromBytes<Dictionary>(ConvertFromHex(text));
    } catch (const DecodeError&) {
        return;
    } catch (const TypeError&) {
        return;
    }
    CheckRoundTrip(Object(std::in_place_type<Dictionary>, data));
    Report(data);
}

void FromStream(std::span<const uint8_t> bytes) {
    Object value;
    try {
        value = DeserializeObject(bytes);
    } catch (const DecodeError&) {
        return;
    }
    CheckRoundTrip(value);
    (void)Brimlark::ObjectToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (const Dictionary* data = std::get_if<Dictionary>(&value)) Report(*data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FromStoredText(std::string_view(reinterpret_cast<const char*>(data), size));
    FromStream(std::span<const uint8_t>(data, size));
    return 0;
}
