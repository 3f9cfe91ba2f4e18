/*
 * Reads the sound catalogue from JSON, indexes it by clip name and renders clips on demand. A
 * lookup first runs Init, which has LoadFromJson check the entries and passes a good asset to
 * SetInstance, where the name index is built. The asset, the index and the failure flag share one
 * per-run slot, so a failed read is not repeated on each lookup. The index holds positions in
 * AudioClips, so that vector must not be reordered after SetInstance.
 */
#include "foundation/sound_list.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/sound_synth.h"

namespace Brimlark {

// The rendered clip is cached in a mutable member, so a const entry can fill it. A null result
// leaves the cache empty, and the next call tries the recipe again.
const Engine::ClipPtr& SoundList::ClipAsset::Clip() const {
    if (!_clip) {
        Engine::ClipPtr made = SoundSynth::Make(synth, name);
        if (made && volume != 1) {
            // Scaling works on a copy of the samples and builds a new clip from it: at volume 0.8
            // a sample of 0.5 becomes 0.4.
            std::vector<float> scaled = made->samples();
            for (float& s : scaled) s *= volume;
            made = Engine::AudioClip::FromFloat(name, std::move(scaled));
        }
        _clip = std::move(made);
    }
    return _clip;
}

// Stops at the first bad entry by throwing, which leaves the entries before it in AudioClips. Init
// reads into a local asset, so such a partial list is dropped and never becomes the catalogue.
void SoundList::LoadFromJson(const nlohmann::json& json) {
    using Engine::Str;
    if (!json.is_object()) throw std::runtime_error("the asset must be a JSON object");
    if (!json.contains("AudioClips")) throw std::runtime_error("AudioClips: missing");
    const auto& clips = json["AudioClips"];
    if (!clips.is_array()) throw std::runtime_error("AudioClips: must be an array");
    std::unordered_map<std::string, size_t> seen;
    AudioClips.clear();
    for (size_t i = 0; i < clips.size(); ++i) {
        const auto& entry = clips[i];
        const std::string at = Str("AudioClips[", i, "]");
        if (!entry.is_object()) throw std::runtime_error(at + ": must be an object with name and synth");
        ClipAsset clip;
        if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty())
            throw std::runtime_error(at + ".name: must be a non-empty string");
        clip.name = entry["name"].get<std::string>();
        if (!entry.contains("synth") || !entry["synth"].is_string())
            throw std::runtime_error(at + ".synth: must be a string naming a synth recipe");
        clip.synth = entry["synth"].get<std::string>();
        if (!SoundSynth::Exists(clip.synth))
            throw std::runtime_error(Str(at, ".synth: unknown recipe '", clip.synth, "'"));
        if (entry.contains("volume")) {
            if (!entry["volume"].is_number()) throw std::runtime_error(at + ".volume: must be a number in 0 ... 1");
            clip.volume = entry["volume"].get<float>();
            // The negated range test also rejects NaN, which would pass a check for below 0 or
            // above 1.
            if (!(clip.volume >= 0 && clip.volume <= 1))
                throw std::runtime_error(Str(at, ".volume: ", clip.volume, " is outside 0 ... 1"));
        }
        // emplace keeps the first entry of a name, so the message can point at it: a repeat at
        // index 2 of the name at index 0 reports AudioClips[0]. This has to run before clip is
        // moved away below.
        if (auto [it, fresh] = seen.emplace(clip.name, i); !fresh)
            throw std::runtime_error(
                Str(at, ".name: '", clip.name, "' is already the name of AudioClips[", it->second, "]"));
        AudioClips.push_back(std::move(clip));
    }
}

SoundList::Loaded& SoundList::Run() { return GameSlot<Loaded>(); }

// Clearing the failure flag lets Init read the file again after a null asset is set. The index is
// rebuilt from scratch because its old positions belong to the previous asset.
void SoundList::SetInstance(std::unique_ptr<SoundList> asset) {
    Loaded& run = Run();
    run.asset = std::move(asset);
    run.failed = false;
    run.byName.clear();
    if (run.asset)
        for (size_t i = 0; i < run.asset->AudioClips.size(); ++i) run.byName.emplace(run.asset->AudioClips[i].name, i);
}

void SoundList::Init() {
    if (Run().asset || Run().failed) return;
    const std::string file = Engine::Resources::PathOf(std::string(kAssetPath) + ".json").string();
    std::string error;
    try {
        if (auto json = Engine::Resources::LoadJson(kAssetPath)) {
            auto asset = std::make_unique<SoundList>();
            asset->LoadFromJson(*json);
            SetInstance(std::move(asset));
            return;
        }
        // Reached when LoadJson returns nothing without throwing.
        error = file + ": the sound list is missing; no sound can play.";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // The file path is put in front only when the exception text does not already start with
        // it.
        error = what.rfind(file, 0) == 0 ? what : file + ": " + what;
    }
    Engine::Log::Error(error);
    Run().failed = true;
}

Engine::ClipPtr SoundList::GetSound(const std::string& name) {
    Init();
    const Loaded& run = Run();
    if (!run.asset) return nullptr;
    const auto it = run.byName.find(name);
    return it == run.byName.end() ? nullptr : run.asset->AudioClips[it->second].Clip();
}

std::vector<std::string> SoundList::GetSoundNames() {
    Init();
    std::vector<std::string> names;
    if (const SoundList* list = Run().asset.get())
        for (const auto& clip : list->AudioClips) names.push_back(clip.name);
    return names;
}

}  // namespace Brimlark
