#include "ui/ui_canvas.h"

#include <array>

#include "foundation/localizator.h"
#include "ui/interface_focus.h"
#include "ui/screen_files.h"

namespace UI {

namespace {
constexpr std::array<const char*, 5> kLayerNames{"Marks", "Screens", "Panels", "Popups", "Overlay"};

/// Every screen of the game draws from the one canvas's atlas: the menu, the match screen and the finish screen
/// with its table together fill more than 1024 x 1024, after which texts lose their letters.
Engine::UI::CanvasSettings GameCanvasSettings() {
    Engine::UI::CanvasSettings settings;
    settings.atlasSize = {2048, 2048};
    return settings;
}
}  // namespace

const char* UICanvas::LayerName(UILayer layer) { return kLayerNames[static_cast<size_t>(layer)]; }

std::optional<UILayer> UICanvas::LayerNamed(std::string_view name) {
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (name == kLayerNames[i]) return static_cast<UILayer>(i);
    return std::nullopt;
}

void UICanvas::Awake() {
    if (!SingletonAwake()) return;
    Canvas();
    AddInterfaceFocus(*this);
    _languageChanged = Brimlark::Localizator::OnLanguageChanged().AddListener([] { RetranslateInterface(); });
}

Engine::UI::Canvas& UICanvas::Canvas() {
    auto* canvas = gameObject().GetComponent<Engine::UI::Canvas>();
    if (!canvas) canvas = gameObject().AddComponent<Engine::UI::Canvas>(GameCanvasSettings());
    Engine::UI::Element& root = canvas->root();
    if (root.childCount() == 0) {
        for (const char* name : kLayerNames) {
            Engine::UI::Element& layer = root.Add<Engine::UI::Element>(name);
            layer.rect.StretchToParent();
        }
    }
    return *canvas;
}

Engine::UI::Element& UICanvas::Layer(UILayer layer) { return Canvas().root().child(static_cast<size_t>(layer)); }

}  // namespace UI
