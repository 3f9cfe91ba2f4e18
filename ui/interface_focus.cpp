/*
 * Works out which page keyboard and gamepad focus may move in, and hands that choice to the
 * canvas's FocusNavigation as its scope function. The search runs afresh on each call of the scope
 * and keeps no page between calls, so opening or closing a page needs no notification here.
 */
#include "ui/interface_focus.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/focus_navigation.h"
#include "ui/abstract_screen.h"
#include "ui/ad_banner_strip.h"
#include "ui/gameplay_screen.h"
#include "ui/hud_marks.h"
#include "ui/screen_controller.h"
#include "ui/ui_canvas.h"

namespace UI {

namespace {

bool HasControl(Engine::UI::Element& page) {
    thread_local std::vector<Engine::UI::Element*> controls;
    // The buffer outlives the call to save allocations, so it is emptied first: controls left from
    // another page must not count for this one.
    controls.clear();
    Engine::UI::FocusNavigation::CollectControls(page, controls);
    return !controls.empty();
}

/// The match screen while it is the current screen.
const Screens::GameplayScreen* CurrentMatchScreen() {
    const ScreenController* controller = ScreenController::GetInstance();
    return controller ? dynamic_cast<const Screens::GameplayScreen*>(controller->CurrentScreen()) : nullptr;
}

/// The half-time panel while it is up waiting for Continue; nullptr otherwise.
Engine::UI::Element* HalfTimePanel(const Screens::GameplayScreen& matchScreen) {
    const Gameplay::HUDMarks* marks = matchScreen.marks;
    return marks && marks->IsHalfTimePanelUp() ? marks->ImposterPanel : nullptr;
}

}  // namespace

Engine::UI::Element* TopMostPage(UICanvas& canvas) {
    for (const UILayer layer : {UILayer::Overlay, UILayer::Popups, UILayer::Panels, UILayer::Screens}) {
        Engine::UI::Element& holder = canvas.Layer(layer);
        if (!holder.active()) continue;
        // Later children are tried first, so of two open popups the one added last wins. The index
        // is unsigned, hence the decrement inside the test: an empty layer ends at once.
        for (size_t i = holder.childCount(); i-- > 0;) {
            Engine::UI::Element& page = holder.child(i);
            if (!page.active()) continue;
            if (layer == UILayer::Overlay) {
                // The banner is a strip along the edge: the page under it keeps the keys.
                if (page.name == AdBannerStrip::kBannerName) continue;
                return &page;
            }
            const Screens::GameplayScreen* matchScreen = CurrentMatchScreen();
            const bool isMatchScreen = matchScreen && &page == matchScreen->View();
            // Asked before HasControl, so the waiting half-time panel takes the focus whatever
            // else the match screen holds.
            if (isMatchScreen)
                if (Engine::UI::Element* panel = HalfTimePanel(*matchScreen)) return panel;
            if (!HasControl(page)) continue;
            // Returning nullptr ends the search here; a continue would let the focus land on a
            // page lying under the match.
            return isMatchScreen ? nullptr : &page;
        }
    }
    return nullptr;
}

Engine::UI::FocusNavigation& AddInterfaceFocus(UICanvas& canvas) {
    auto* focus = canvas.gameObject().GetComponent<Engine::UI::FocusNavigation>();
    if (!focus) focus = canvas.gameObject().AddComponent<Engine::UI::FocusNavigation>();
    // The Ref is checked on each call, so a canvas that is gone yields no page.
    focus->scope = [ref = Engine::Ref<UICanvas>(&canvas)]() -> Engine::UI::Element* {
        UICanvas* uiCanvas = ref.Get();
        return uiCanvas ? TopMostPage(*uiCanvas) : nullptr;
    };
    return *focus;
}

}  // namespace UI
