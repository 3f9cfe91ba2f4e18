#include "ui/layout_factory.h"

#include "engine/core/log.h"

namespace UI {

ElementFactory LayoutFactory(std::string path) {
    return [path = std::move(path)](Engine::UI::Element&) -> Engine::UI::Element* {
        Engine::Log::Warning("no layout loader for " + path);
        return nullptr;
    };
}

}  // namespace UI
