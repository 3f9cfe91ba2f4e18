#pragma once
// SingletonAsset<T>: the base of a data asset of which one instance is wanted (users, skins, input settings, content
// unlocks). The asset is read once, on first use, from resources/<resource path>.json, and held for the rest of the
// run. T overrides LoadFromJson; its constructor defaults stand for any field the file leaves out.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "foundation/game_state.h"
#include "foundation/type_name.h"

namespace Brimlark {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    /// Reads the asset's fields from JSON. Throws std::runtime_error naming the field and what is wrong with it
    /// (a missing optional field keeps its default; a value outside its documented range is an error).
    virtual void LoadFromJson(const nlohmann::json& json) = 0;
};

/// What a run holds of the asset T: a slot of the game state, so a new run reads it again. Assets go with the state
/// newest first (one read after another may point into it: the content unlocks hold skins of the catalogue).
template <class T>
struct AssetSlot {
    std::unique_ptr<T> asset;
    bool failed = false;  ///< the read failed; not tried again in this run
    bool applicationQuit = false;
    bool operator==(const AssetSlot&) const = default;
};

template <class T>
class SingletonAsset : public DataAsset {
public:
    static std::string AssetPath() { return ResourcePathOf<T>(); }

    /// The asset, loaded on first read; nullptr when there is none or it is invalid (the error is logged once, naming
    /// the file and the field).
    static T* Instance() {
        AssetSlot<T>& slot = Slot();
        if (!slot.asset && !slot.failed && !slot.applicationQuit && !Engine::Runtime::IsQuitting()) Load();
        return slot.asset.get();
    }
    static bool IsInstanced() { return Slot().asset != nullptr; }
    /// Sets the asset directly (tests, tools). Replaces any held one.
    static void SetInstance(std::unique_ptr<T> asset) {
        AssetSlot<T>& slot = Slot();
        slot.asset = std::move(asset);
        slot.failed = false;
    }
    /// Forgets the held asset; the next read loads it again.
    static void Unload() {
        AssetSlot<T>& slot = Slot();
        slot.asset.reset();
        slot.failed = false;
    }
    static void OnApplicationQuit() { Slot().applicationQuit = true; }

    /// Reads the asset file and returns the error text, or "" when it loaded. Used by start-up checks.
    static std::string LoadChecked() {
        Unload();
        std::string error;
        Load(&error);
        return error;
    }

private:
    static AssetSlot<T>& Slot() { return GameSlot<AssetSlot<T>>(); }
    static void Load(std::string* errorOut = nullptr) {
        AssetSlot<T>& slot = Slot();
        std::unique_ptr<T>& _instance = slot.asset;
        const std::string file = Engine::Resources::PathOf(AssetPath() + ".json").string();
        std::string error;
        try {
            auto json = Engine::Resources::LoadJson(AssetPath());
            if (json) {
                auto asset = std::make_unique<T>();
                asset->LoadFromJson(*json);
                _instance = std::move(asset);
            }
        } catch (const std::exception& e) {
            error = std::string(e.what()).find(file) == 0 ? e.what() : file + ": " + e.what();
        }
        if (!_instance) {
            slot.failed = true;
            if (error.empty())
                error = ShortTypeName<T>() + " cannot be instanced: " + file +
                        " does not exist; put the data asset back, or point the resources folder at one that has it";
            Engine::Log::Error(error);
            if (errorOut) *errorOut = error;
        }
    }
};

}  // namespace Brimlark
