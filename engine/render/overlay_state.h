#pragma once
// The 2D overlay's commands and painters, a member of the engine state (engine/core/engine_state.h). Only overlay.cpp
// and the engine state see it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/overlay.h"

namespace Engine {

struct OverlayState {
    std::vector<OverlayCommand> commands;  // slots reused frame to frame so the strings keep their capacity
    size_t count = 0;
    bool drawn = false;
    std::vector<std::pair<int, std::function<void()>>> painters;
    int nextPainter = 1;

    /// Every member, written out (the commands by kind and text, the painters by id): two overlays with the same
    /// digest are alike.
    std::string Digest() const {
        std::string lines;
        for (const OverlayCommand& c : commands)
            lines += Str(static_cast<int>(c.kind), " '", c.text, "' ", c.triangles.size(), "; ");
        std::string painterIds;
        for (const auto& [id, paint] : painters) painterIds += Str(id, paint ? ", " : " (empty), ");
        return Str(commands.size(), " slots: ", lines, "count ", count, ", drawn ", drawn, ", painters ", painterIds,
                   "next ", nextPainter);
    }
};

}  // namespace Engine
