/*
 * Works out, each time it is asked, which page keyboard and gamepad focus may move in.
 * AddInterfaceFocus installs a scope callback on the canvas's object, and the callback runs
 * TopMostPage over the layers from front to back. No page is remembered between calls.
 */
#include "ui/interface_focus.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/focus_navigation.h"
#include "ui/abstract_screen.h"
#include "ui/gameplay_screen.h"
#include "ui/screen_controller.h"
#include "ui/ui_canvas.h"

namespace UI {

namespace {

bool HasControl(Engine::UI::Element& page) {
    thread_local std::vector<Engine::UI::Element*> controls;
    controls.clear();
    Engine::UI::FocusNavigation::CollectControls(page, controls);
    return !controls.empty();
}

/// The match screen's elements while it is the current screen.
const Engine::UI::Element* MatchScreenView() {
    const ScreenController* controller = ScreenController::GetInstance();
    const auto* screen =
        controller ? dynamic_cast<const Screens::GameplayScreen*>(controller->CurrentScreen()) : nullptr;
    return screen ? screen->View() : nullptr;
}

}  // namespace

Engine::UI::Element* TopMostPage(UICanvas& canvas) {
    for (const UILayer layer : {UILayer::Overlay, UILayer::Popups, UILayer::Panels, UILayer::Screens}) {
        Engine::UI::Element& holder = canvas.Layer(layer);
        if (!holder.active()) continue;
        // Counts down so the last child is tried first: three children give 2, 1, 0, and none
        // skips the loop.
        for (size_t i = holder.childCount(); i-- > 0;) {
            Engine::UI::Element& page = holder.child(i);
            if (!page.active()) continue;
            if (layer == UILayer::Overlay) return &page;
            if (!HasControl(page)) continue;
            // Meeting the match screen ends the search, so no screen lying under it gets the
            // focus.
            return &page == MatchScreenView() ? nullptr : &page;
        }
    }
    return nullptr;
}

Engine::UI::FocusNavigation& AddInterfaceFocus(UICanvas& canvas) {
    auto* focus = canvas.gameObject().GetComponent<Engine::UI::FocusNavigation>();
    if (!focus) focus = canvas.gameObject().AddComponent<Engine::UI::FocusNavigation>();
    // Holds a Ref instead of the reference, so a scope asked after the canvas is gone yields
    // nullptr.
    focus->scope = [ref = Engine::Ref<UICanvas>(&canvas)]() -> Engine::UI::Element* {
        UICanvas* uiCanvas = ref.Get();
        return uiCanvas ? TopMostPage(*uiCanvas) : nullptr;
    };
    return *focus;
}

}  // namespace UI
