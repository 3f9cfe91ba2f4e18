#pragma once
// The loading look, shared by the loading scene's panel and the loading overlay: a panel over the whole screen that
// keeps the pointer from what lies under it, a loading bar (a track and, over it, an image filled from the left by
// the progress) and a tip line, in the canvas's Overlay layer above every screen.
//
// MakeLoadingLook builds the elements, binds them to the owner's object (shown exactly while it is active, removed
// with it) and makes the tip: a child object "LoadingNote" whose LoadingNote picks a localised note each time it is
// enabled, drawn through a CanvasText.
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/element_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UI {

class LoadingNote;

struct LoadingLook {
    /// Colours, RGBA 0..1.
    static constexpr glm::vec4 kBackgroundColor{0.09f, 0.10f, 0.16f, 1};
    static constexpr glm::vec4 kTrackColor{1, 1, 1, 0.18f};
    static constexpr glm::vec4 kBarColor{0.36f, 0.80f, 0.45f, 1};
    static constexpr glm::vec4 kNoteColor{1, 1, 1, 0.92f};
    /// The bar's size and its centre's height above the bottom, and the tip's box above it (reference units).
    static constexpr glm::vec2 kBarSize{760, 36};
    static constexpr float kBarHeight = 420;
    static constexpr glm::vec2 kNoteSize{920, 220};
    static constexpr float kNoteHeight = 560;
    static constexpr float kNoteFontSize = 46;

    /// The view that binds the look to its owner's object; the elements below are valid while view->element() is.
    Engine::UI::ElementView* view = nullptr;
    /// The look's root: its alpha fades the whole look.
    Engine::UI::CanvasGroup* group = nullptr;
    Engine::UI::Image* background = nullptr;
    Engine::UI::Image* barTrack = nullptr;
    /// Filled horizontally from the left; its fill amount is the progress, 0..1.
    Engine::UI::Image* loadingBarImage = nullptr;
    Engine::UI::Text* noteText = nullptr;
    LoadingNote* note = nullptr;

    /// True while the elements exist (the canvas and the owner are alive).
    bool IsBuilt() const { return view && view->element(); }
};

/// Builds the look named `name` under the game canvas's Overlay layer for `owner`. Without a canvas (the application
/// is quitting) it builds nothing and the look answers IsBuilt() false.
LoadingLook MakeLoadingLook(Engine::GameObject& owner, const char* name);

}  // namespace UI
