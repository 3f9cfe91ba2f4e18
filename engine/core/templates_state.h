#pragma once
// The registered templates, a member of the engine state (engine/core/engine_state.h). Only templates.cpp and the
// engine state see it.
#include <map>
#include <string>

#include "engine/core/templates.h"

namespace Engine {

struct TemplatesState {
    std::map<std::string, Templates::Factory> factories;  // by the template's path

    /// Every member, written out (the factories by path): two registries with the same digest are alike.
    std::string Digest() const {
        std::string paths;
        for (const auto& [path, factory] : factories) paths += path + (factory ? ", " : " (empty), ");
        return paths;
    }
};

}  // namespace Engine
