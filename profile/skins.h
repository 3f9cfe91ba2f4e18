#pragma once
// Skins: the skin catalogue (Data/Skins/Skins). It lists every player skin in catalogue order, the kinds in menu order
// and the neutral creep skin; it answers lookups by name, index and kind, and deals skins out to bots in a shuffled
// order that keeps their colours apart from each other and from the local player's.
//
//   auto& skins = *Data::Skins::Skins::Instance();
//   skins.ResetRandomColorSequence(localSkin->Color());   // at every match start, before any bot is drawn
//   const Skin* botSkin = skins.GetNextRandom();
//
// The file: {"sameColorsThreshold": 0.1, "creep": {skin}, "kinds": [{"name", "ability": {"speedRatio",
// "noclipMode", "icon"}}], "skins": [{"name", "kind", "color": [r, g, b(, a)], "characterModel", "isAdReward",
// "CoinClem"}]}. Every player skin names one of the listed kinds.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "foundation/shuffle_list.h"
#include "foundation/singleton_asset.h"
#include "profile/kind.h"
#include "profile/skin.h"

namespace Data::Skins {

class Skins : public Brimlark::SingletonAsset<Skins> {
public:
    Skins();
    Skins(const Skins&) = delete;
    Skins& operator=(const Skins&) = delete;

    /// Two colours closer than this count as the same (IsSameColors); 0.01 to 1, typically 0.1.
    float sameColorsThreshold = 0.1f;

    /// The neutral skin of creeps (grey, no kind, when the file gives none).
    const Skin* Creep() const { return _creep.get(); }
    /// All player skins in catalogue order.
    const std::vector<const Skin*>& AllSkins() const { return skins; }
    /// The kinds in menu order; the first is the starting kind.
    const std::vector<const Kind*>& Kinds() const { return kinds; }

    /// The skin of that asset name (for equal names the later one in the catalogue), or nullptr.
    const Skin* FindByName(std::string_view name) const;
    /// skins[index clamped to 0 .. count - 1]; nullptr only for an empty catalogue.
    const Skin* AtIndex(int index) const;
    /// The skins of that kind in catalogue order, or nullptr when no skin has it.
    const std::vector<const Skin*>* OfKind(const Kind* kind) const;
    /// The kind of that asset name, or nullptr.
    const Kind* FindKind(std::string_view name) const;

    /// True when the colours are closer than sameColorsThreshold: |hue difference in degrees / 30| plus the
    /// differences of saturation and value (hues 359 and 1 degrees are 2 degrees apart: distance 0.067).
    bool IsSameColors(glm::vec4 a, glm::vec4 b) const;
    /// The next bot skin: the next shuffled position whose colour clashes with no colour dealt since the last reset,
    /// trying at most count - 1 positions and settling for the last one tried. nullptr only for an empty catalogue.
    const Skin* GetNextRandom();
    /// Forgets the dealt colours; a given colour becomes the only used one (the local player's).
    void ResetRandomColorSequence(std::optional<glm::vec4> initialColor = std::nullopt);
    /// Colours dealt since the last reset, in order.
    const std::vector<glm::vec4>& RandomUsedColors() const { return randomUsedColors; }

    /// Reads the catalogue; throws std::runtime_error naming the field of a bad value. Replaces any previous content.
    void LoadFromJson(const nlohmann::json& json) override;

private:
    void OnEnable();

    std::vector<std::unique_ptr<Kind>> _kindStorage;
    std::vector<std::unique_ptr<Skin>> _skinStorage;
    std::unique_ptr<Skin> _creep;
    std::vector<const Skin*> skins;
    std::vector<const Kind*> kinds;
    std::optional<Brimlark::ShuffleList<const Skin*>> shuffleSkins;
    int shuffleSkinsIndex = 0;
    std::vector<glm::vec4> randomUsedColors;
    std::map<std::string, const Skin*, std::less<>> namedSkins;
    // By kind name: kinds are compared by their asset name, never by address.
    std::map<std::string, std::vector<const Skin*>, std::less<>> kindedSkins;
};

}  // namespace Data::Skins
