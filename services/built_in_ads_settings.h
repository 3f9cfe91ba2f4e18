#pragma once
// BuiltInAdsSettings: how the game's own advertisement provider behaves, read from config/ads.json. Every field is
// optional; the defaults make every kind always ready:
//
//   {
//     "enabled": true,                                              // false: nothing is ever ready
//     "fillRate": {"banner": 1, "interstitial": 1, "rewarded": 1},  // chance that a load fills, 0..1
//     "loadSeconds": 0,                                             // real seconds a load takes, 0..600
//     "initializeError": "",                                        // not empty: the start fails with this text
//     "showError": {"banner": "", "interstitial": "", "rewarded": ""},  // not empty: a show fails with this text
//     "fillSeed": 1                                                 // seed of the fill draws
//   }
//
// A load starts when the provider is made and again after every show; when it ends it has filled with the kind's
// fill rate, drawn from a generator of the provider's own (never the game's seeded one), and a load that did not fill
// starts again. A missing file gives the defaults; a file or value that cannot be used is one error naming the file
// and the field.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Services {

/// The kinds of advertisement, in the order of the settings' per-kind fields.
enum class AdKind { Banner, Interstitial, Rewarded };
inline constexpr std::array<AdKind, 3> kAdKinds = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};
/// "banner", "interstitial", "rewarded".
const char* AdKindName(AdKind kind);

struct BuiltInAdsSettings {
    /// The file's name in the configuration folder.
    static constexpr const char* kFileName = "ads.json";
    static constexpr float kMaxLoadSeconds = 600;

    bool enabled = true;
    std::array<float, 3> fillRate = {1, 1, 1};
    float loadSeconds = 0;
    std::string initializeError;
    std::array<std::string, 3> showError;
    uint32_t fillSeed = 1;

    float FillRate(AdKind kind) const { return fillRate[static_cast<size_t>(kind)]; }
    const std::string& ShowError(AdKind kind) const { return showError[static_cast<size_t>(kind)]; }

    /// Reads `file`: the defaults when it does not exist. Throws std::runtime_error "<file>: <field>: <what is
    /// wrong>" for a file that cannot be read, is not JSON, or holds a value out of its range or of the wrong type.
    static BuiltInAdsSettings Read(const std::filesystem::path& file);
    /// Read() of ads.json in the build's configuration folder.
    static BuiltInAdsSettings ReadConfig();
};

}  // namespace Services
