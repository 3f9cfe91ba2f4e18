#pragma once
// AudioListener: the ears of positional sound, usually on the camera. The most recently enabled listener hears; with
// none, positional sounds are heard from the world origin facing +x.
#include "engine/core/component.h"

namespace Engine {

class AudioListener : public Component {
public:
    /// The listener in use: the most recently enabled one still enabled, or nullptr.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
