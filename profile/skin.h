#pragma once
// Skin: the look of a player's crowd, a colour and a character model, and the kind whose perk the crowd fires. A skin
// is known by its asset name: the local user stores it by name and the catalogue looks it up by name.
#include <string>

#include <glm/vec4.hpp>

#include "profile/kind.h"

namespace Data::Skins {

class Skin {
public:
    /// Number of procedural character models the renderer draws (0 to 3).
    static constexpr int kCharacterModelCount = 4;

    /// The asset name ("Crimson").
    std::string name;
    /// The kind; none only for the neutral creep skin.
    const Data::Skins::Kind* _kind = nullptr;
    /// RGBA, each 0 to 1. The flat-shaded material of the skin is made from it.
    glm::vec4 _color{0, 0, 0, 0};
    /// The skin is unlocked by watching a rewarded video.
    bool isAdReward = false;
    /// The skin is unlocked with coins.
    bool CoinClem = false;
    /// The character model shown for units of a crowd with this skin: index 0 to 3 of the renderer's models.
    int characterModel = 0;

    const std::string& Name() const { return name; }
    const Data::Skins::Kind* Kind() const { return _kind; }
    /// The colour everything that tints by player uses (marks, bars, names, colour separation).
    glm::vec4 Color() const { return _color; }
};

}  // namespace Data::Skins
