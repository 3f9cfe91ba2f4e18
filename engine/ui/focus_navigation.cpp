#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {

namespace {

/// An axis past this counts as a push; it has to come back under the release level before the next one.
constexpr float kAxisPush = 0.5f;
constexpr float kAxisRelease = 0.3f;

glm::vec2 CenterOnCanvas(const Element& element) {
    const glm::vec2 local = element.localRect().center();
    return glm::vec2(element.toCanvas() * glm::vec3(local, 1));
}

}  // namespace

FocusRing::FocusRing() : Element("FocusRing") {
    rect.StretchToParent();
    raycastTarget = false;
}

void FocusRing::Paint(PaintContext& context) const {
    if (!target) return;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& corner : target->CanvasCorners()) {
        const glm::vec2 local = CanvasToLocal(corner);
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    lo -= glm::vec2(margin);
    hi += glm::vec2(margin);
    const glm::vec4 uv = context.atlas.white().uv;
    const glm::vec2 size = hi - lo;
    PaintLocalRect(context, {lo, {size.x, thickness}}, uv, color);
    PaintLocalRect(context, {{lo.x, hi.y - thickness}, {size.x, thickness}}, uv, color);
    PaintLocalRect(context, {lo, {thickness, size.y}}, uv, color);
    PaintLocalRect(context, {{hi.x - thickness, lo.y}, {thickness, size.y}}, uv, color);
}

namespace {

/// The element's rectangle on the canvas, as its bounding box.
UiRect CanvasBounds(const Element& element) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& corner : element.CanvasCorners()) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return {lo, hi - lo};
}

/// A laid-out raycast target over the whole of `area`: the pointer cannot reach anything under it there.
bool Covers(const Element& over, const Element& area) {
    if (!over.active() || !over.raycastTarget || over.localRect().size.x <= 0 || over.localRect().size.y <= 0)
        return false;
    constexpr float kSlack = 0.5f;
    const UiRect a = CanvasBounds(over), b = CanvasBounds(area);
    return a.min.x <= b.min.x + kSlack && a.min.y <= b.min.y + kSlack && a.max().x >= b.max().x - kSlack &&
           a.max().y >= b.max().y - kSlack;
}

/// A child that shuts off its earlier siblings: it, or one of its own children, covers the parent (a dimmed
/// panel over a page).
bool ShutsOff(const Element& child, const Element& parent) {
    if (!child.active()) return false;
    if (Covers(child, parent)) return true;
    for (size_t i = 0; i < child.childCount(); ++i)
        if (Covers(child.child(i), parent)) return true;
    return false;
}

}  // namespace

void FocusNavigation::CollectControls(Element& scope, std::vector<Element*>& out) {
    if (!scope.active()) return;
    if (scope.HandlesPointer() && scope.interactableInHierarchy()) out.push_back(&scope);
    // What lies under a panel that covers the scope cannot be tapped, so it cannot be focused either.
    size_t first = 0;
    for (size_t i = scope.childCount(); i-- > 0;)
        if (ShutsOff(scope.child(i), scope)) {
            first = i;
            break;
        }
    for (size_t i = first; i < scope.childCount(); ++i) CollectControls(scope.child(i), out);
}

Canvas* FocusNavigation::FindCanvas() {
    if (!_canvas.Get()) _canvas = Ref<Canvas>(gameObject().GetComponent<Canvas>());
    return _canvas.Get();
}

void FocusNavigation::Refresh() {
    _controls.clear();
    Element* root = nullptr;
    if (scope)
        root = scope();
    else if (Canvas* canvas = FindCanvas())
        root = &canvas->root();
    if (root && root->activeInHierarchy()) CollectControls(*root, _controls);
    if (std::find(_controls.begin(), _controls.end(), _focused) == _controls.end()) _focused = nullptr;
}

void FocusNavigation::SetFocused(Element* control) {
    Refresh();
    _focused = std::find(_controls.begin(), _controls.end(), control) != _controls.end() ? control : nullptr;
    _ringVisible = _focused != nullptr;
}

void FocusNavigation::Step(bool backwards) {
    Refresh();
    _ringVisible = true;
    if (_controls.empty()) return;
    const auto it = std::find(_controls.begin(), _controls.end(), _focused);
    const size_t count = _controls.size();
    if (it == _controls.end()) {
        _focused = backwards ? _controls.back() : _controls.front();
        return;
    }
    const size_t index = static_cast<size_t>(it - _controls.begin());
    _focused = _controls[(index + (backwards ? count - 1 : 1)) % count];
}

void FocusNavigation::Move(const glm::vec2& direction) {
    Refresh();
    _ringVisible = true;
    if (_controls.empty() || glm::length(direction) <= 0) return;
    if (!_focused) {
        _focused = _controls.front();
        return;
    }
    const glm::vec2 way = glm::normalize(direction);
    const glm::vec2 from = CenterOnCanvas(*_focused);
    Element* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Element* control : _controls) {
        if (control == _focused) continue;
        const glm::vec2 offset = CenterOnCanvas(*control) - from;
        const float along = glm::dot(offset, way);
        if (along <= 0) continue;
        const float across = std::abs(offset.x * way.y - offset.y * way.x);
        // Straight ahead wins over nearer but far to the side.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    if (best) _focused = best;
}

void FocusNavigation::Press() {
    Refresh();
    if (!_focused) return;
    PointerData pointer;
    pointer.position = CenterOnCanvas(*_focused);
    Element& control = *_focused;  // a click may move the focus
    control.OnPointerDown(pointer);
    control.OnPointerUp(pointer, true);
}

void FocusNavigation::Update() {
    Canvas* canvas = FindCanvas();
    if (!canvas) return;
    for (const PointerEvent& event : Input::pointerEvents())
        if (event.phase == PointerPhase::Down) _ringVisible = false;

    // A field that took the text this frame or the one before keeps the keys: the Return that ended its edit must
    // not press it open again.
    const bool typingNow = canvas->focused() != nullptr;
    const bool typing = typingNow || _wasTyping;
    _wasTyping = typingNow;
    if (Input::GetKeyDown(KeyCode::Tab)) {
        if (typing) canvas->SetFocus(nullptr);
        Step(Input::GetKey(KeyCode::LeftShift));
    } else if (!typing) {
        const glm::vec2 axes(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
        const float strength = std::max(std::abs(axes.x), std::abs(axes.y));
        if (!_axisHeld && strength >= kAxisPush) {
            _axisHeld = true;
            // The stronger axis decides, so a stick held a little off straight still moves straight.
            Move(std::abs(axes.x) >= std::abs(axes.y) ? glm::vec2(axes.x, 0) : glm::vec2(0, axes.y));
        } else if (_axisHeld && strength < kAxisRelease) {
            _axisHeld = false;
        }
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetButtonDown("Submit")) {
            Refresh();
            if (_focused && _ringVisible) Press();
        }
    }

    Refresh();
    // The ring lives on the canvas's root, after the game's own layers.
    Element& root = canvas->root();
    bool present = false;
    for (size_t i = 0; i < root.childCount(); ++i) present = present || &root.child(i) == _ring;
    if (!present) _ring = &root.Add<FocusRing>();
    if (_ring->siblingIndex() + 1 != root.childCount()) _ring->SetAsLastSibling();
    _ring->target = _ringVisible ? _focused : nullptr;
}

void FocusNavigation::OnDestroy() {
    if (Canvas* canvas = _canvas.Get(); canvas && _ring) {
        Element& root = canvas->root();
        for (size_t i = 0; i < root.childCount(); ++i)
            if (&root.child(i) == _ring) {
                root.Remove(*_ring);
                break;
            }
    }
    _ring = nullptr;
}

}  // namespace Engine::UI
