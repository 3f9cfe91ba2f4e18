#pragma once
// UICanvas: the game's one canvas, on an object that survives every scene load. Every screen's elements live in it,
// so the whole interface is one tree, drawn in one batch from one atlas, with the pointer going to the top-most
// target across all screens. Its root holds one layer per kind, lowest first: the marks over the city, full screens,
// panels, popups, and the overlays (loading, notices) above everything.
#include <optional>
#include <string_view>

#include "engine/ui/canvas.h"
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"

namespace UI {

enum class UILayer { Marks, Screens, Panels, Popups, Overlay };

class UICanvas : public Brimlark::SingletonBehaviour<UICanvas> {
public:
    /// The element that holds the elements of one layer.
    Engine::UI::Element& Layer(UILayer layer);
    /// The canvas on this object, added with its layers on first use.
    Engine::UI::Canvas& Canvas();

    /// "Marks", "Screens", "Panels", "Popups", "Overlay"; and back (nullopt for any other name).
    static const char* LayerName(UILayer layer);
    static std::optional<UILayer> LayerNamed(std::string_view name);

    /// Creates the canvas and its layers; texts that show translation keys follow every change of language.
    void Awake() override;

private:
    Brimlark::ScopedConnection _languageChanged;
};

}  // namespace UI
