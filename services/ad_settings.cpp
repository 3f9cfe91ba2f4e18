/*
 * Reads the advertising log tag from JSON, refuses one that is not a short bracketed name, and
 * hands it out with a default to fall back on.
 */
#include "services/ad_settings.h"

#include "foundation/json_fields.h"

namespace Services {
namespace {

// The size test comes first so that front, back and the subtraction have characters to work on:
// "[A]" passes with 3, "[]" fails with 2.
bool IsBracketedTag(std::string_view tag) {
    if (tag.size() < 3 || tag.size() > AdSettings::kMaxLogTagLength) return false;
    if (tag.front() != '[' || tag.back() != ']') return false;
    const std::string_view name = tag.substr(1, tag.size() - 2);
    return name.find_first_of("[]\r\n") == std::string_view::npos;
}

}  // namespace

void AdSettings::LoadFromJson(const nlohmann::json& json) {
    const Brimlark::JsonFields fields(json);
    // Starts from the current tag, so the check below covers a kept tag too.
    std::string tag = logTag;
    fields.String("logTag", tag, false);
    if (!IsBracketedTag(tag))
        fields.Fail("logTag", "must be a name in square brackets, at most " + std::to_string(kMaxLogTagLength) +
                                  " characters in all and on one line, found \"" + tag + "\"");
    logTag = std::move(tag);
}

std::string_view AdSettings::LogTag() {
    const AdSettings* settings = Instance();
    return settings ? std::string_view(settings->logTag) : kDefaultLogTag;
}

}  // namespace Services
