/*
 * Runs a tree of UI elements from layout to drawing. Layout stores a rectangle and a matrix in
 * each active element, and both painting and hit testing read those, so it has to come before
 * them. Update lays out, routes the frame's pointer events and ticks the elements, while the
 * painter registered in OnEnable lays out again, fills the batch and submits it. Presses are
 * remembered per pointer id, so later drags and the release reach the element that was pressed.
 * Removed elements wait in a list until the next update, which keeps pointers to them valid during
 * callbacks.
 */
#include "engine/ui/canvas.h"

#include <chrono>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/core/time.h"
#include "engine/platform/web/page_text_field.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"

namespace Engine::UI {

namespace {
std::filesystem::path FontOf(const CanvasSettings& settings) {
    return settings.fontPath.empty() ? Overlay::fontPath() : settings.fontPath;
}
}  // namespace

// Members are built in the order the header declares them: `_settings` takes the argument first,
// and `_atlas` must exist before `_glyphs` is handed it.
Canvas::Canvas(CanvasSettings settings)
    : _settings(std::move(settings)),
      _atlas(_settings.atlasSize.x, _settings.atlasSize.y),
      _glyphs(_atlas, FontOf(_settings)),
      _root(std::make_unique<Element>("Canvas")) {
    _root->AttachTo(this);
}

// The painter captures `this`, so it goes first. The elements are then destroyed while the
// canvas's other members still exist.
Canvas::~Canvas() {
    if (_painter) Overlay::RemovePainter(_painter);
    _buried.clear();
    _root.reset();
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& pixels) const { return _scale > 0 ? pixels / _scale : glm::vec2(0); }

void Canvas::Layout(const glm::vec2& screenPixels) {
    _scale = CanvasScale(screenPixels, _settings.referenceResolution);
    _size = CanvasSize(screenPixels, _settings.referenceResolution);
    // An empty screen gives scale 0 and leaves the atlas alone, so coming back at the old scale
    // refills nothing. A 540x1920 screen against 1080x1920 gives min(0.5, 1) = 0.5 and a canvas of
    // 1080x3840 units.
    if (_scale > 0 && _scale != _atlasScale) {
        _atlas.Reset();
        _glyphs.ForgetGlyphs();
        _sprites.PlaceAll(_atlas, _scale);
        _atlasScale = _scale;
    }
    // The root covers the canvas with its pivot at the lower-left corner, so its space is the canvas's.
    _root->_localRect = {glm::vec2(0), _size};
    _root->_toCanvas = glm::mat3(1);
    _root->ArrangeChildren();
    for (auto& child : _root->_children) LayoutElement(*child, _root->_localRect, _root->_toCanvas);
}

// An inactive element returns early, so it and its subtree keep the rectangles and matrices of
// their last layout.
void Canvas::LayoutElement(Element& element, const UiRect& parentRect, const glm::mat3& parentToCanvas) {
    if (!element._active) return;
    element._localRect = LocalRect(element.rect, parentRect);
    element._toCanvas = parentToCanvas * LocalToParent(element.rect, parentRect);
    element.ArrangeChildren();
    for (auto& child : element._children) LayoutElement(*child, element._localRect, element._toCanvas);
}

void Canvas::Paint(double realTime) {
    // Cleared before the scale check, so an empty screen leaves an empty batch rather than the
    // previous frame's.
    _batch.Clear();
    if (_scale <= 0) return;
    const glm::mat3 canvasToScreen(glm::vec3(_scale, 0, 0), glm::vec3(0, _scale, 0), glm::vec3(0, 0, 1));
    PaintContext context{_batch, _atlas, _sprites, _glyphs, _textLayout, _scale, 1.0f, realTime, canvasToScreen};
    for (auto& child : _root->_children) PaintElement(*child, context);
}

void Canvas::PaintElement(const Element& element, PaintContext& context) const {
    if (!element._active) return;
    const float alpha = context.alpha * element.GroupAlpha();
    if (alpha <= 0) return;
    // Each element gets its own copy, so its alpha reaches its children but not its siblings: a
    // 0.5 group inside a 0.5 group paints at 0.25. The batch is a reference and stays shared.
    PaintContext own = context;
    own.alpha = alpha;
    own.toScreen = glm::mat3(glm::vec3(_scale, 0, 0), glm::vec3(0, _scale, 0), glm::vec3(0, 0, 1)) * element._toCanvas;
    element.Paint(own);
    for (const auto& child : element._children) PaintElement(*child, own);
}

Canvas::Hit Canvas::HitTest(const glm::vec2& screenPixels) {
    if (_scale <= 0) return {};
    return HitElement(*_root, ScreenToCanvas(screenPixels));
}

// A child is asked even when the point lies outside its parent's rectangle. Alpha plays no part
// here: a fully faded group still takes the pointer unless it stops blocking.
Canvas::Hit Canvas::HitElement(Element& element, const glm::vec2& point) {
    if (!element._active || !element.BlocksPointer()) return {};
    // Later children are drawn over earlier ones and over their parent: they are asked first.
    for (auto it = element._children.rbegin(); it != element._children.rend(); ++it) {
        const Hit hit = HitElement(**it, point);
        if (hit.target) return hit;
    }
    if (!element.raycastTarget || !element.ContainsCanvasPoint(point)) return {};
    Hit hit{&element, nullptr};
    for (Element* e = &element; e; e = e->_parent)
        if (e->HandlesPointer()) {
            hit.handler = e;
            break;
        }
    return hit;
}

bool Canvas::RoutePointer(const PointerEvent& event) {
    if (event.pointerId < 0 || event.pointerId >= kMaxPointers) return false;
    const auto id = static_cast<size_t>(event.pointerId);
    // Elements get canvas units, while HitTest takes the raw screen pixels and converts them
    // itself.
    const PointerData data{ScreenToCanvas(event.position), event.pointerId};
    switch (event.phase) {
        case PointerPhase::Down: {
            const Hit hit = HitTest(event.position);
            _held[id] = hit.target != nullptr;
            // Held and pressed differ on purpose: over a plain raycast target or a disabled
            // control, `_held` is true and `_pressed` stays null, so the canvas takes the event
            // but no element hears of it.
            _pressed[id] = hit.handler && hit.handler->interactableInHierarchy() ? hit.handler : nullptr;
            if (_focused && _focused != _pressed[id]) SetFocus(nullptr);  // a press elsewhere ends typing
            if (_pressed[id]) _pressed[id]->OnPointerDown(data);
            return _held[id];
        }
        case PointerPhase::Drag:
            if (_pressed[id]) _pressed[id]->OnDrag(data);
            return _held[id];
        case PointerPhase::Up:
        case PointerPhase::Exit: {
            const bool held = _held[id];
            if (Element* pressed = _pressed[id]) {
                // Cleared before the callback, which may change the tree or the focus; the local
                // `pressed` is used from here on.
                _pressed[id] = nullptr;
                // The release is hit-tested afresh, so a control that is now covered by another
                // target counts as not over. Exit never counts as over.
                const bool over = event.phase == PointerPhase::Up && HitTest(event.position).handler == pressed;
                pressed->OnPointerUp(data, over);
            }
            _held[id] = false;
            return held;
        }
    }
    return false;
}

bool Canvas::IsPointerHeld(int pointerId) const {
    return pointerId >= 0 && pointerId < kMaxPointers && _held[static_cast<size_t>(pointerId)];
}

void Canvas::SetFocus(Element* element) {
    if (_focused == element) return;
    // Set before the page is told, because TellPageWhereFocusIs reads `_focused`.
    _focused = element;
    // A phone's browser opens no keyboard for a canvas: the page lays its own input over the field.
    if (element)
        TellPageWhereFocusIs();
    else
        PageTextField::Close();
    // A phone shows its keyboard while text input is on; headless the typed text comes from the input feed.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (element)
            SDL_StartTextInput();
        else if (!kTextInputStaysOn)
            SDL_StopTextInput();
    }
}

void Canvas::TellPageWhereFocusIs() {
    if (!_focused || _scale <= 0) return;
    // Starting from infinities, the loop grows an upright box around all four corners, which also
    // encloses a rotated field. At scale 0.5, corners spanning (100, 40) to (300, 120) give (50,
    // 20) to (150, 60) pixels.
    glm::vec2 lower(INFINITY), upper(-INFINITY);
    for (const glm::vec2& corner : _focused->CanvasCorners()) {
        lower = glm::min(lower, corner * _scale);
        upper = glm::max(upper, corner * _scale);
    }
    PageTextField::Open(lower, upper);
}

// `_held` is left as it is, so the canvas goes on taking the rest of that pointer's gesture after
// its element is gone.
void Canvas::Forget(Element& element) {
    for (auto& p : _pressed)
        if (p == &element) p = nullptr;
    if (_focused == &element) SetFocus(nullptr);
}

void Canvas::ForgetSubtree(Element& element) {
    Forget(element);
    for (auto& c : element._children) ForgetSubtree(*c);
}

void Canvas::TickElement(Element& element) {
    if (!element._active) return;
    element.Tick();
    // By index: a tick may add or remove elements.
    for (size_t i = 0; i < element._children.size(); ++i) TickElement(*element._children[i]);
}

void Canvas::Bury(std::unique_ptr<Element> element) {
    ForgetSubtree(*element);
    _buried.push_back(std::move(element));
}

namespace {
using MeasureClock = std::chrono::steady_clock;
double MsSince(MeasureClock::time_point start) {
    return std::chrono::duration<double, std::milli>(MeasureClock::now() - start).count();
}
}  // namespace

void Canvas::Update() {
    const auto start = MeasureClock::now();
    // Done before any event or tick of this frame, when no element callback from this canvas's
    // update is running.
    _buried.clear();
    Layout({Screen::width(), Screen::height()});
    for (const PointerEvent& event : Input::pointerEvents()) RoutePointer(event);
    TickElement(*_root);
    TellPageWhereFocusIs();  // the page's input follows the field when the page (or the layout) changed
    _updateMs = MsSince(start);
}

void Canvas::OnEnable() {
    _painter = Overlay::AddPainter([this] {
        const auto start = MeasureClock::now();
        Layout({Screen::width(), Screen::height()});
        Paint(Time::unscaledTime());
        _batch.SubmitToOverlay(_atlas.texture());
        _paintMs = MsSince(start);
    });
}

void Canvas::OnDisable() {
    if (_painter) Overlay::RemovePainter(_painter);
    // Zeroed so that the destructor does not remove the same painter again.
    _painter = 0;
    for (auto& p : _pressed) p = nullptr;
    _held = {};
    SetFocus(nullptr);
}

}  // namespace Engine::UI
