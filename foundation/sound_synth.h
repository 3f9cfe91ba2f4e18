#pragma once
// The game's sounds, made by code: each recipe renders one clip. The sound list names a recipe for every clip it
// holds ({"name": "POP_Brust_02", "synth": "pop_small"}), so a clip can be renamed or reused in data.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Brimlark::SoundSynth {

/// Renders a recipe as a clip called `clipName`; nullptr for an unknown recipe. Deterministic; a few milliseconds for
/// an effect, longer for the music loop.
Engine::ClipPtr Make(const std::string& recipe, const std::string& clipName);
/// Whether a recipe of that name exists.
bool Exists(const std::string& recipe);
/// Every recipe name, sorted.
std::vector<std::string> Recipes();
/// Whether the recipe makes a seamless loop (its end runs straight into its start).
bool IsLoop(const std::string& recipe);

}  // namespace Brimlark::SoundSynth
