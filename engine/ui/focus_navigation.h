#pragma once
// Keyboard and gamepad use of a canvas: a focus that moves among the controls of one part of the tree (the scope: by
// default the whole canvas; a game narrows it to its top-most open page), shown by a ring drawn over everything, and
// a key that presses the focused control as a tap would.
//
//   Tab / Shift+Tab     the next / previous control in the tree's order, wrapping around
//   arrows, the stick   the nearest control that way (the "Horizontal" and "Vertical" axes; a gamepad's d-pad feeds
//                       the arrows)
//   Return, "Submit"    presses the focused control (a gamepad's A button is "Submit")
//
// A control is an active element that takes the pointer and is interactable, and not under a panel that covers its
// part of the tree with a raycast target (a dimmed popup's backdrop: what a tap cannot reach, the focus cannot). The
// ring shows from the first key press and hides when a pointer goes down. While an input field takes the typed text,
// only Tab moves on (the field keeps its arrows and Return).
//
//   auto* navigation = canvasObject->AddComponent<Engine::UI::FocusNavigation>();
//   navigation->scope = [] { return topMostPage; };
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/element.h"

namespace Engine::UI {

class Canvas;

/// The ring around the focused control; an element of the canvas's root, drawn last, letting the pointer through.
class FocusRing : public Element {
public:
    FocusRing();
    /// The control it surrounds; nullptr: nothing is drawn.
    const Element* target = nullptr;
    glm::vec4 color{1.0f, 0.85f, 0.2f, 1};
    /// Canvas units.
    float thickness = 6;
    /// How far the ring stands out of the control's rectangle, canvas units.
    float margin = 6;
    void Paint(PaintContext& context) const override;
};

class FocusNavigation : public Component {
public:
    /// The part of the tree the focus moves in this frame (nullptr returned: nowhere, the keys are left alone);
    /// empty: the canvas's root.
    std::function<Element*()> scope;

    /// The focused control; nullptr when there is none (or it left the scope, or stopped being a control).
    Element* focused() const { return _focused; }
    /// Focuses a control of the current scope and shows the ring (nullptr: no focus).
    void SetFocused(Element* control);
    bool ringVisible() const { return _ringVisible; }

    /// One step among the scope's controls in the tree's order (`backwards`: Shift+Tab), wrapping around; with no
    /// focus the first (or last) one.
    void Step(bool backwards);
    /// To the nearest control whose centre lies in `direction` (canvas units, y up) from the focused one; nothing
    /// when none lies that way. With no focus, the first control.
    void Move(const glm::vec2& direction);
    /// Presses the focused control as a tap on its centre would.
    void Press();

    /// The controls of `scope` in the tree's order, appended to `out`.
    static void CollectControls(Element& scope, std::vector<Element*>& out);

    void Update() override;
    void OnDestroy() override;

private:
    Canvas* FindCanvas();
    /// Collects the scope's controls into _controls and forgets a focus that is no longer one of them.
    void Refresh();

    Element* _focused = nullptr;
    bool _ringVisible = false;
    bool _axisHeld = false;
    bool _wasTyping = false;
    FocusRing* _ring = nullptr;
    Ref<Canvas> _canvas;
    std::vector<Element*> _controls;
};

}  // namespace Engine::UI
