/*
 * Turns a layout path into a callable that builds the layout under whichever parent it is given.
 * Its state sits in one LayoutSource shared by copies of the callable: unread, then either parsed
 * or failed. Reading waits for the first call, and failure is final.
 */
#include "ui/layout_factory.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_loader.h"
#include "foundation/localizator.h"

namespace UI {
namespace {

struct LayoutSource {
    std::string path;
    std::optional<nlohmann::json> description;
    bool failed = false;
};

}  // namespace

ElementFactory LayoutFactory(std::string path) {
    auto source = std::make_shared<LayoutSource>();
    source->path = std::move(path);
    return [source](Engine::UI::Element& parent) -> Engine::UI::Element* {
        if (source->failed) return nullptr;
        const std::filesystem::path file = Engine::Resources::PathOf(source->path + ".json");
        try {
            if (!source->description) source->description = Engine::UI::ReadLayoutFile(file);
            Engine::UI::LayoutOptions options;
            options.fileName = file.string();
            options.spriteFolder = Engine::Resources::PathOf("ui");
            Engine::UI::Canvas* canvas = parent.canvas();
            options.sprites = canvas ? &canvas->sprites() : nullptr;
            options.translate = [](std::string_view key) { return Brimlark::Localizator::s(key); };
            return &parent.AddChild(Engine::UI::BuildLayout(*source->description, options));
        } catch (const Engine::UI::LayoutError& e) {
            // Set for a read error and a build error alike, so later calls return nullptr at once,
            // with no retry and no second log line.
            source->failed = true;
            Engine::Log::Error(e.what());
            return nullptr;
        }
    };
}

}  // namespace UI
