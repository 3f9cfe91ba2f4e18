/*
 * Builds the catalogue of kinds and skins from JSON, answers lookups by name, index and kind, and
 * deals skins in shuffled order while steering away from colours already in use. LoadFromJson
 * fills the owning storage and then calls OnEnable, which derives the pointer lists, lookup maps
 * and shuffle from it. GetNextRandom and ResetRandomColorSequence share the list of used colours,
 * which a reload clears as well.
 */
#include "profile/skins.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "foundation/json_fields.h"
#include "foundation/utils.h"

namespace Data::Skins {
namespace {

struct Hsv {
    float h, s, v;  // each 0..1
};

Hsv ToHsv(glm::vec4 c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    // Black has a maximum of 0, so its saturation is set to 0 to avoid dividing by it.
    Hsv hsv{0, max > 0 ? delta / max : 0, max};
    // Greys have no hue; returning here leaves it at 0 and avoids a division by zero below.
    if (delta <= 0) return hsv;
    float h;
    if (max == c.r)
        h = (c.g - c.b) / delta;
    else if (max == c.g)
        h = 2 + (c.b - c.r) / delta;
    else
        h = 4 + (c.r - c.g) / delta;
    // The hue so far counts sixths of the colour circle: pure blue gives 4, which becomes 0.667,
    // or 240 degrees.
    h /= 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917, or
    // 330 degrees.
    if (h < 0) h += 1;
    hsv.h = h;
    return hsv;
}

// The shortest signed difference from a to b in degrees, -180..180.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of its input, hence the two corrections: from 350 to 10 gives -340, then
    // 20; from 10 to 350 gives 340, then -20.
    float d = std::fmod(b - a, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    return d;
}

glm::vec4 ReadColor(const Brimlark::JsonFields& fields, const char* field, glm::vec4 color) {
    const nlohmann::json* raw = fields.RawArray(field);
    if (!raw) return color;
    if (raw->size() != 3 && raw->size() != 4) fields.Fail(field, "must be [r, g, b] or [r, g, b, a]");
    // Set before the loop so that three components give an opaque colour, while a fourth
    // overwrites it.
    color.a = 1;
    for (size_t i = 0; i < raw->size(); ++i) {
        const auto& v = (*raw)[i];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
            fields.Fail(std::string(field) + "[" + std::to_string(i) + "]",
                        "must be a number from 0 to 1, found " + v.dump());
        color[static_cast<int>(i)] = v.get<float>();
    }
    return color;
}

void ReadSkinLook(const Brimlark::JsonFields& fields, Skin& skin) {
    fields.String("name", skin.name, false);
    skin._color = ReadColor(fields, "color", skin._color);
    fields.Int("characterModel", skin.characterModel, 0, Skin::kCharacterModelCount - 1);
}

// Serves both as the creep before any load and as the base for the JSON values, so a creep entry
// without a colour stays grey. Its kind remains null.
std::unique_ptr<Skin> DefaultCreep() {
    auto creep = std::make_unique<Skin>();
    creep->name = "Creep";
    creep->_color = {0.62f, 0.62f, 0.65f, 1};
    return creep;
}

}  // namespace

Skins::Skins() : _creep(DefaultCreep()) {}

void Skins::LoadFromJson(const nlohmann::json& json) {
    const Brimlark::JsonFields root(json);
    root.Float("sameColorsThreshold", sameColorsThreshold, 0.01f, 1.0f);

    if (root.Has("creep")) {
        auto creep = DefaultCreep();
        ReadSkinLook(root.Object("creep"), *creep);
        _creep = std::move(creep);
    }

    // Kinds and skins are gathered in locals, so a failure part way through leaves the stored
    // lists as they were.
    std::vector<std::unique_ptr<Kind>> kindStorage;
    std::set<std::string, std::less<>> kindNames;
    for (const auto& fields : root.Array("kinds")) {
        auto kind = std::make_unique<Kind>();
        fields.String("name", kind->name, false);
        // Names must be unique because skins refer to their kind by name and kindedSkins is keyed
        // by it.
        if (!kindNames.insert(kind->name).second)
            fields.Fail("name", "another kind has the name \"" + kind->name + "\"");
        if (fields.Has("ability")) {
            const auto ability = fields.Object("ability");
            ability.Float("speedRatio", kind->_ability.speedRatio, 0.0f, 10.0f);
            ability.Bool("noclipMode", kind->_ability.noclipMode);
            ability.String("icon", kind->_ability.icon);
        }
        kindStorage.push_back(std::move(kind));
    }
    if (kindStorage.empty()) root.Fail("kinds", "must list at least one kind (the first is the starting kind)");

    std::vector<std::unique_ptr<Skin>> skinStorage;
    for (const auto& fields : root.Array("skins")) {
        auto skin = std::make_unique<Skin>();
        ReadSkinLook(fields, *skin);
        std::string kindName;
        fields.String("kind", kindName, false);
        const auto kind =
            std::find_if(kindStorage.begin(), kindStorage.end(), [&](const auto& k) { return k->name == kindName; });
        if (kind == kindStorage.end())
            fields.Fail("kind", "must name one of the listed kinds, found \"" + kindName + "\"");
        // The raw pointer survives the moves below, since moving the vector of unique_ptr does not
        // move the Kind objects.
        skin->_kind = kind->get();
        fields.Bool("isAdReward", skin->isAdReward);
        fields.Bool("CoinClem", skin->CoinClem);
        skinStorage.push_back(std::move(skin));
    }
    if (skinStorage.empty()) root.Fail("skins", "must list at least one skin");

    _kindStorage = std::move(kindStorage);
    _skinStorage = std::move(skinStorage);
    // The moves above destroyed the former kinds and skins, so the lists and maps pointing at them
    // have to be rebuilt before use.
    OnEnable();
}

void Skins::OnEnable() {
    kinds.clear();
    for (const auto& kind : _kindStorage) kinds.push_back(kind.get());
    skins.clear();
    for (const auto& skin : _skinStorage) skins.push_back(skin.get());
    // The shuffle is built from skins, so that list must be filled first.
    shuffleSkins.emplace(skins);
    shuffleSkinsIndex = 0;
    randomUsedColors.clear();
    namedSkins.clear();
    kindedSkins.clear();
    for (const Skin* skin : skins) {
        namedSkins[skin->name] = skin;
        if (skin->Kind()) kindedSkins[skin->Kind()->name].push_back(skin);
    }
}

const Skin* Skins::FindByName(std::string_view name) const {
    const auto it = namedSkins.find(name);
    return it == namedSkins.end() ? nullptr : it->second;
}

const Skin* Skins::AtIndex(int index) const {
    // Needed before the clamp, whose upper bound would be -1 for an empty list. With 5 skins,
    // index -1 gives the first and 9 the last.
    if (skins.empty()) return nullptr;
    return skins[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(skins.size()) - 1))];
}

const std::vector<const Skin*>* Skins::OfKind(const Kind* kind) const {
    if (!kind) return nullptr;
    const auto it = kindedSkins.find(kind->name);
    // The pointer refers to a vector inside the map and is valid until OnEnable next rebuilds it.
    return it == kindedSkins.end() ? nullptr : &it->second;
}

const Kind* Skins::FindKind(std::string_view name) const {
    for (const Kind* kind : kinds)
        if (kind->name == name) return kind;
    return nullptr;
}

bool Skins::IsSameColors(glm::vec4 a, glm::vec4 b) const {
    const Hsv ha = ToHsv(a);
    const Hsv hb = ToHsv(b);
    const float d = DeltaAngle(ha.h * 360, hb.h * 360);
    // A hue gap of 30 degrees weighs as much as a full swing in saturation or value. Hues 15
    // degrees apart with values 0.1 apart give 0.5 + 0.1 = 0.6. Alpha plays no part.
    const float distance = std::abs(d / 30) + std::abs(ha.s - hb.s) + std::abs(ha.v - hb.v);
    return distance < sameColorsThreshold;
}

const Skin* Skins::GetNextRandom() {
    const int n = static_cast<int>(skins.size());
    if (n == 0 || !shuffleSkins) {
        Engine::Log::Error("Skins: the catalogue has no skins to deal.");
        return nullptr;
    }
    // Bounds the search to one trip round the shuffle: with 4 skins and the index at 0, stop is 3,
    // so positions 1, 2 and 3 are tried at most.
    const int stop = Brimlark::Mod(shuffleSkinsIndex - 1, n);
    const Skin* candidate = nullptr;
    while (true) {
        shuffleSkinsIndex = (shuffleSkinsIndex + 1) % n;
        candidate = shuffleSkins->Item(shuffleSkinsIndex);
        const bool clashes = std::any_of(randomUsedColors.begin(), randomUsedColors.end(),
                                         [&](glm::vec4 used) { return IsSameColors(candidate->Color(), used); });
        // At the stop position the candidate is taken even if it clashes, so a catalogue with few
        // distinct colours still deals a skin.
        if (!clashes || shuffleSkinsIndex == stop) break;
    }
    randomUsedColors.push_back(candidate->Color());
    return candidate;
}

void Skins::ResetRandomColorSequence(std::optional<glm::vec4> initialColor) {
    // The shuffle position is left alone, so dealing continues from where it was. An initial
    // colour counts as already dealt, which steers the next skins away from it.
    randomUsedColors.clear();
    if (initialColor) randomUsedColors.push_back(*initialColor);
}

}  // namespace Data::Skins
