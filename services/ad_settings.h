#pragma once
// AdSettings: the advertising layer's settings, a data asset at "Services/AdSettings":
//
//   {"logTag": "[AdService]"}
//
// logTag is the bracketed tag every advertising log line begins with, followed by a space.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/singleton_asset.h"

namespace Services {

class AdSettings : public Brimlark::SingletonAsset<AdSettings> {
public:
    /// The tag used when the asset leaves it out, and while the asset cannot be read.
    static constexpr std::string_view kDefaultLogTag = "[AdService]";
    /// Longest tag accepted, brackets included.
    static constexpr size_t kMaxLogTagLength = 40;

    /// "[" + a name + "]": at least one character between the brackets, no further brackets, no line breaks.
    std::string logTag{kDefaultLogTag};

    void LoadFromJson(const nlohmann::json& json) override;

    /// The tag of the settings asset, or kDefaultLogTag when it cannot be read (its error is logged once).
    static std::string_view LogTag();
};

}  // namespace Services
