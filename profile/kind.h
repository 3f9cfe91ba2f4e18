#pragma once
// Kind: a family of skins that shares one perk. A kind is known by its asset name everywhere else: statistics count
// finished matches per kind name, and its display name is the translation of "kind_" + name.
#include <string>

#include "profile/perk.h"

namespace Data::Skins {

class Kind {
public:
    /// The asset name ("runner").
    std::string name;
    /// The kind's perk.
    Perk _ability;

    const std::string& Name() const { return name; }
    const Perk& Ability() const { return _ability; }
};

}  // namespace Data::Skins
