#pragma once
// SoundList: the catalogue of the game's sound clips, a data asset at "Brimlark/SoundManager/SoundList". Every clip is
// known by its asset name; the asset names the synth recipe that makes it (foundation/sound_synth.h):
//
//   {"AudioClips": [{"name": "ButtonClick", "synth": "click"},
//                   {"name": "POP_Brust_02", "synth": "pop_small", "volume": 0.8}]}
//
// The catalogue is read once a run, on first use; a clip is rendered the first time it is asked for and kept.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "foundation/singleton_asset.h"

namespace Brimlark {

/// A clip name as a serialisable record; converts from and to a string.
struct SoundName {
    std::string Name;

    SoundName() = default;
    SoundName(std::string name) : Name(std::move(name)) {}
    operator const std::string&() const { return Name; }
};

class SoundList : public DataAsset {
public:
    /// Resource path of the catalogue.
    static constexpr const char* kAssetPath = "Brimlark/SoundManager/SoundList";

    /// One catalogue entry: the clip's asset name and how it is made.
    struct ClipAsset {
        std::string name;
        std::string synth;  // recipe of SoundSynth
        float volume = 1;   // 0 ... 1, scales the rendered samples
        /// The clip, rendered on first use.
        const Engine::ClipPtr& Clip() const;

    private:
        mutable Engine::ClipPtr _clip;
    };

    /// The catalogue in asset order. Names are unique (checked when loaded).
    std::vector<ClipAsset> AudioClips;

    /// Loads the catalogue unless it is loaded (or failed to load: the error is logged once, naming the file and the
    /// field, and the catalogue stays empty).
    static void Init();
    /// Init, then the clip of that name, or nullptr.
    static Engine::ClipPtr GetSound(const std::string& name);
    /// Init, then every name in catalogue order.
    static std::vector<std::string> GetSoundNames();

    /// Uses `asset` as the catalogue (tests, tools); nullptr forgets it so the next Init reads the file again.
    static void SetInstance(std::unique_ptr<SoundList> asset);

    /// Reads the entries; throws std::runtime_error naming the field ("AudioClips[3].synth: ...").
    void LoadFromJson(const nlohmann::json& json) override;

private:
    /// What the run read of the catalogue: a slot of the game state, so a new run reads the file again.
    struct Loaded {
        /// The loaded asset, or nullptr before Init or when it could not be loaded.
        std::unique_ptr<SoundList> asset;
        /// Entries of `asset` by name: index into AudioClips.
        std::unordered_map<std::string, size_t> byName;
        bool failed = false;
        bool operator==(const Loaded&) const = default;
    };
    static Loaded& Run();
};

}  // namespace Brimlark
