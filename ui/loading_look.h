#pragma once
// The loading look, shared by the loading scene's panel and the loading overlay: a panel over the whole screen that
// keeps the pointer from what lies under it, a loading bar (a track and, over it, an image filled from the left by
// the progress) and a tip line, in the canvas's Overlay layer above every screen. The elements are the layout file
// resources/screens/overlays/Loading.json; the code finds them by name.
//
// MakeLoadingLook builds the layout as a child object of the owner (shown exactly while the owner is active, removed
// with it) and makes the tip: a child object "LoadingNote" whose LoadingNote picks a localised note each time it is
// enabled, drawn through a CanvasText.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/element_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UI {

class LoadingNote;

struct LoadingLook {
    /// The layout file's resource path.
    static constexpr const char* kLayoutPath = "screens/overlays/Loading";

    /// The view that binds the look to its owner; the elements below are valid while view->element() is.
    Engine::UI::ElementView* view = nullptr;
    /// The look's root ("CanvasGroup" in the file): its alpha fades the whole look.
    Engine::UI::CanvasGroup* group = nullptr;
    /// "Background": the panel over the whole screen.
    Engine::UI::Image* background = nullptr;
    /// "LoadingBarTrack": the bar's full length.
    Engine::UI::Image* barTrack = nullptr;
    /// "LoadingBar": filled horizontally from the left; its fill amount is the progress, 0..1.
    Engine::UI::Image* loadingBarImage = nullptr;
    /// "LoadingNote": the tip line.
    Engine::UI::Text* noteText = nullptr;
    LoadingNote* note = nullptr;

    /// True while the elements exist (the canvas and the owner are alive).
    bool IsBuilt() const { return view && view->element(); }
};

/// Builds the look under the game canvas's Overlay layer for `owner`, its root element named `name`. When there is no
/// canvas (the application is quitting), or the layout file cannot be read or lacks one of the elements (logged in
/// one line naming the file), nothing is built and the look answers IsBuilt() false.
LoadingLook MakeLoadingLook(Engine::GameObject& owner, const std::string& name);

}  // namespace UI
