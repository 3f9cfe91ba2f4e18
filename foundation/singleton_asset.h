#pragma once
// SingletonAsset<T>: the base of a data asset of which one instance is wanted (users, skins, input settings, content
// unlocks). The asset is read once, on first use, from resources/<resource path>.json, and held for the rest of the
// run. T overrides LoadFromJson; its constructor defaults stand for any field the file leaves out.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "foundation/type_name.h"

namespace Brimlark {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    /// Reads the asset's fields from JSON. Throws std::runtime_error naming the field and what is wrong with it
    /// (a missing optional field keeps its default; a value outside its documented range is an error).
    virtual void LoadFromJson(const nlohmann::json& json) = 0;

    /// Forgets every singleton asset held, newest first (one read after another may point into it: the content
    /// unlocks hold skins of the catalogue), and clears their quit flags, as a restart of the program would. Tests
    /// call it between cases; unloading only some assets can leave the others pointing into freed ones.
    static void UnloadAll() {
        std::vector<void (*)()>& unloads = Unloads();
        while (!unloads.empty()) {
            void (*unload)() = unloads.back();
            unloads.pop_back();
            unload();
        }
    }

protected:
    /// Unload functions of the asset types read or set since the last UnloadAll, oldest first.
    static std::vector<void (*)()>& Unloads() {
        static std::vector<void (*)()> unloads;
        return unloads;
    }
};

template <class T>
class SingletonAsset : public DataAsset {
public:
    static inline bool applicationQuit = false;

    static std::string AssetPath() { return ResourcePathOf<T>(); }

    /// The asset, loaded on first read; nullptr when there is none or it is invalid (the error is logged once, naming
    /// the file and the field).
    static T* Instance() {
        if (!_instance && !_failed && !applicationQuit && !Engine::Runtime::IsQuitting()) Load();
        return _instance.get();
    }
    static bool IsInstanced() { return _instance != nullptr; }
    /// Sets the asset directly (tests, tools). Replaces any held one.
    static void SetInstance(std::unique_ptr<T> asset) {
        _instance = std::move(asset);
        _failed = false;
        Track();
    }
    /// Forgets the held asset; the next read loads it again.
    static void Unload() {
        _instance.reset();
        _failed = false;
    }
    static void OnApplicationQuit() { applicationQuit = true; }

    /// Reads the asset file and returns the error text, or "" when it loaded. Used by start-up checks.
    static std::string LoadChecked() {
        Unload();
        std::string error;
        Load(&error);
        return error;
    }

private:
    static void Load(std::string* errorOut = nullptr) {
        Track();  // a failed read is remembered too, until the next UnloadAll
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
            _failed = true;
            if (error.empty())
                error = ShortTypeName<T>() + " cannot be instanced: " + file +
                        " does not exist; put the data asset back, or point the resources folder at one that has it";
            Engine::Log::Error(error);
            if (errorOut) *errorOut = error;
        }
    }
    /// Puts T on the list UnloadAll goes through (once; a newer read of T does not move it).
    static void Track() {
        std::vector<void (*)()>& unloads = Unloads();
        if (std::find(unloads.begin(), unloads.end(), &ForgetForRestart) == unloads.end())
            unloads.push_back(&ForgetForRestart);
    }
    static void ForgetForRestart() {
        Unload();
        applicationQuit = false;
    }
    static inline std::unique_ptr<T> _instance;
    static inline bool _failed = false;
};

}  // namespace Brimlark
