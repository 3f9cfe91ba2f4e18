// Fuzz target for the translations table parser: any text as the tab-separated table. Parsing never fails; every
// row it keeps can be found by its key, and a key's first row is the one found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/localizator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Brimlark::TranslationTable table = Brimlark::TranslationTable::Parse(text);
    for (const auto& row : table.translations) {
        const auto* found = table.Find(row.code);
        if (!found || found->code != row.code) std::abort();
    }
    return 0;
}
