#pragma once
// Perk: the ability a crowd fires from the ability button once its charge is full. Every skin kind carries one.
#include <string>

namespace Data {

struct Perk {
    /// Factor on the crowd leader's speed while the ability runs, 0 to 10; 1 changes nothing.
    float speedRatio = 1;
    /// While the ability runs the crowd passes through obstacles.
    bool noclipMode = false;
    /// Name of the icon sprite the skins screen shows for the perk; empty for none.
    std::string icon;

    const std::string& Icon() const { return icon; }
};

}  // namespace Data
