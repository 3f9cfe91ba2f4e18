/*
 * Builds shared immutable clips; the 16-bit path converts to float and then joins the float path.
 */
#include "engine/audio/audio_clip.h"

namespace Engine {

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::span<const int16_t> samples) {
    std::vector<float> converted(samples.size());
    // 32767 becomes exactly 1, while -32768 lands just below -1, which clips are allowed to hold.
    for (size_t i = 0; i < samples.size(); ++i) converted[i] = static_cast<float>(samples[i]) / 32767.0f;
    return FromFloat(std::move(name), std::move(converted));
}

}  // namespace Engine
