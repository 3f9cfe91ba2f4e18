#include "ui/layout_factory.h"

#include <cctype>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_loader.h"
#include "foundation/localizator.h"

namespace UI {
namespace {

/// "Screens/Marks/LeaderboardRow" and "screens/marks/LeaderboardRow" both name resources/screens/marks/
/// LeaderboardRow.json: the folders are lower case on disk, the file keeps its name.
std::filesystem::path FileOf(const std::string& path) {
    std::filesystem::path relative(path + ".json");
    std::filesystem::path file;
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        std::string name = part->string();
        if (std::next(part) != relative.end())
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        file /= name;
    }
    return Engine::Resources::PathOf(file.generic_string());
}

}  // namespace

ElementFactory LayoutFactory(std::string path) {
    return [file = FileOf(path)](Engine::UI::Element& parent) -> Engine::UI::Element* {
        try {
            // Read once per call: a row or a mark is made a handful of times per match, never per frame.
            const nlohmann::json description = Engine::UI::ReadLayoutFile(file);
            Engine::UI::LayoutOptions options;
            options.fileName = file.string();
            options.spriteFolder = Engine::Resources::PathOf("ui");
            options.sprites = parent.canvas() ? &parent.canvas()->sprites() : nullptr;
            options.translate = [](std::string_view key) { return Brimlark::Localizator::s(key); };
            return &parent.AddChild(Engine::UI::BuildLayout(description, options));
        } catch (const Engine::UI::LayoutError& e) {
            Engine::Log::Error(e.what());
            return nullptr;
        }
    };
}

}  // namespace UI
