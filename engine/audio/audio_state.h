#pragma once
// The audio of the run, a member of the engine state (engine/core/engine_state.h): the enabled listeners. Only
// audio_listener.cpp and the engine state see it. The device and the mixer (its voices, master volume and silent
// clock) stay outside: the audio thread reads them and they outlive a run.
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/object.h"

namespace Engine {

struct AudioState {
    /// The enabled listeners, the most recently enabled last.
    std::vector<Ref<AudioListener>> listeners;

    bool operator==(const AudioState&) const = default;
};

}  // namespace Engine
