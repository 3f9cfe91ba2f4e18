#pragma once
// (The class keeps the name the scenes and data spell it with; the file name reads correctly.)
// OnDesebleSound: a scene component that plays its own audio source on request, for scene or animation events (the
// coin display's flying coins). Its source follows the player's sound level, so switching sound off silences it too.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class OnDesebleSound : public Engine::Component {
public:
    /// The source to play, set in the scene. Its volume when it is first played is its full level.
    Engine::Ref<Engine::AudioSource> As;

    /// Plays `As` once from its start at its full level times the sound level; logs a warning when `As` is not set.
    void PlaySound();

private:
    Engine::AudioSource* _measured = nullptr;  // the source whose full level is _fullVolume
    float _fullVolume = 1;
};
