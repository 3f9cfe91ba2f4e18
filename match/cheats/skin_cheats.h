#pragma once
// SkinCheats: the developer panel's skin button.
#include "engine/core/component.h"

namespace Utils::Cheats {

class SkinCheats : public Engine::Component {
public:
    /// The local user takes ownership of every skin of the catalogue, in catalogue order (each newly owned skin is
    /// saved and announced by the local user). Nothing when the users or skins asset cannot be had (logged there).
    void OwnAll();
};

}  // namespace Utils::Cheats
