#include "foundation/sound_on_disable_sound.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/sound_manager.h"

void OnDesebleSound::PlaySound() {
    Engine::AudioSource* source = As.Get();
    if (!source) {
        Engine::Log::Warning(Engine::Str("OnDesebleSound on '", gameObject().name(), "' has no audio source."));
        return;
    }
    if (source != _measured) {
        _measured = source;
        _fullVolume = source->volume();
    }
    // The stored level is read by the manager; it is made here if no sound has been played yet.
    if (!Brimlark::SoundManager::Instance()) Brimlark::SoundManager::GenerateManager();
    source->SetVolume(_fullVolume * Brimlark::SoundManager::GetSoundLevel());
    source->Play();
}
