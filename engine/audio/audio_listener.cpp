/*
 * Keeps the enabled listeners in order of enabling, so the last one hears and disabling it hands
 * over to the one before.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/core/engine_state.h"
#include "engine/core/object.h"

namespace Engine {
namespace {
std::vector<Ref<AudioListener>>& Enabled() { return CurrentEngineState().audio->listeners; }
}  // namespace

AudioListener* AudioListener::Current() {
    auto& list = Enabled();
    // Without this, a dead reference at the back would hide a live listener before it.
    std::erase_if(list, [](const Ref<AudioListener>& r) { return !r; });
    return list.empty() ? nullptr : list.back().Get();
}

void AudioListener::OnEnable() {
    auto& list = Enabled();
    // Removing this listener first keeps it listed once: A, B, then A enabled again gives B, A.
    std::erase_if(list, [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; });
    list.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; });
}

}  // namespace Engine
