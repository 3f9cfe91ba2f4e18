#pragma once
// A UI canvas: the component that owns a tree of UI elements, the atlas they draw from, the glyphs of its texts, the
// frame's batch and the state of the pointers pressed on it. Each frame (Update) it lays the tree out for the screen,
// routes the frame's pointer events to the top-most target and lets the elements read typed text; the overlay pass
// paints it as one batch from one atlas. Nothing is shared between canvases.
//
//   auto* canvas = object->AddComponent<Engine::UI::Canvas>();
//   auto& button = canvas->root().Add<Engine::UI::Button>("Play");
//   button.rect.PinTo({0.5f, 0}, {0, 120}, {480, 160});
//   button.onClick = [] { ... };
#include <array>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/element.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/quad_batch.h"
#include "engine/ui/sprite_sheet.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_atlas.h"

namespace Engine::UI {

/// What a canvas is made with; fixed for its life.
struct CanvasSettings {
    /// The TrueType font of its texts; empty: the overlay's font ($CROWD_FONT, else DejaVu Sans).
    std::filesystem::path fontPath;
    /// The atlas's size in pixels (sprites and glyphs together).
    glm::ivec2 atlasSize{1024, 1024};
    /// The screen the layouts are made for.
    glm::vec2 referenceResolution = kReferenceResolution;
};

class Canvas : public Component {
public:
    explicit Canvas(CanvasSettings settings = {});
    ~Canvas() override;

    /// The root element: it covers the whole canvas (its rectangle is set by the layout, not by its fields).
    Element& root() { return *_root; }
    /// The texture everything is drawn from (for measurements and tests; sprites go through sprites()).
    UiAtlas& atlas() { return _atlas; }
    /// The canvas's sprites: pixel art and SVG files (placed again in the atlas whenever the scale changes).
    SpriteSheet& sprites() { return _sprites; }
    /// The glyphs of the canvas's font, shared by all its texts.
    GlyphAtlas& glyphs() { return _glyphs; }

    /// Screen pixels per canvas unit after the last layout (0 before it).
    float scaleFactor() const { return _scale; }
    /// The canvas in canvas units after the last layout.
    glm::vec2 size() const { return _size; }
    /// A screen position (pixels from the bottom left) in canvas units.
    glm::vec2 ScreenToCanvas(const glm::vec2& pixels) const;

    /// Lays the tree out for a screen of `screenPixels`: every active element's rectangle and matrix. When the scale
    /// changes, the atlas is emptied and filled again for the new size (sprites, then glyphs as texts ask for them).
    void Layout(const glm::vec2& screenPixels);
    /// Rebuilds the batch from the laid-out tree (`realTime` in seconds drives blinking carets).
    void Paint(double realTime);
    /// CPU milliseconds the canvas took in the last frame: its update (layout, pointer routing, ticking) and its
    /// paint (layout again, the batch rebuilt and handed to the overlay). A measurement, read by the benchmarks.
    double lastUpdateMs() const { return _updateMs; }
    double lastPaintMs() const { return _paintMs; }
    /// The last painted batch, screen pixels.
    const QuadBatch& batch() const { return _batch; }

    /// Routes one pointer event: a press goes to the top-most target under it (the nearest control above the hit
    /// raycast target), its drags and its release to the same element. True when the canvas took the event (the
    /// pointer is, or was pressed, over a raycast target), so that what lies under the interface does not.
    bool RoutePointer(const PointerEvent& event);
    /// The element that would take a press at a screen position, and whether some raycast target is there at all.
    struct Hit {
        Element* target = nullptr;   ///< the raycast target hit
        Element* handler = nullptr;  ///< the control that takes the events (nullptr: none, the pointer is blocked)
    };
    Hit HitTest(const glm::vec2& screenPixels);
    /// Whether a pointer pressed on the canvas is still held.
    bool IsPointerHeld(int pointerId) const;

    /// The element that takes typed text (an input field), or nullptr; set by the fields themselves.
    Element* focused() const { return _focused; }
    /// Moves the typing focus (nullptr: none), starting or stopping SDL's text input when a window is open, and
    /// telling the page of the browser build where the focused element sits (engine/platform/web/page_text_field.h).
    void SetFocus(Element* element);
#if defined(__EMSCRIPTEN__)
    /// In a browser SDL blocks the keydown of every key while text input is off, so that its keypress, which carries
    /// the letter, never comes: a letter typed between the click on a field and the frame that focuses it was lost.
    /// There text input stays on (SDL turns it on with the window); only a focused field takes the typed text.
    static constexpr bool kTextInputStaysOn = true;
#else
    static constexpr bool kTextInputStaysOn = false;
#endif

    /// Destroys what was removed, lays out, routes the frame's pointer events and ticks the elements. The overlay
    /// pass lays out again (what other components changed since) and paints.
    void Update() override;
    /// Registers the canvas's painter with the overlay pass (one batch, drawn after every camera).
    void OnEnable() override;
    /// Stops painting and forgets the pointers and the focus.
    void OnDisable() override;

private:
    friend class Element;
    void Forget(Element& element);
    /// Keeps a removed subtree until the next update (its pointers forgotten now).
    void Bury(std::unique_ptr<Element> element);
    void ForgetSubtree(Element& element);
    void LayoutElement(Element& element, const UiRect& parentRect, const glm::mat3& parentToCanvas);
    void PaintElement(const Element& element, PaintContext& context) const;
    void TickElement(Element& element);
    /// Tells the page where the focused element sits on the screen (nothing without a focus or a layout).
    void TellPageWhereFocusIs();
    Hit HitElement(Element& element, const glm::vec2& point);

    CanvasSettings _settings;
    UiAtlas _atlas;
    SpriteSheet _sprites;
    GlyphAtlas _glyphs;
    TextLayout _textLayout;
    QuadBatch _batch;
    std::unique_ptr<Element> _root;
    std::vector<std::unique_ptr<Element>> _buried;
    float _scale = 0;
    float _atlasScale = 0;  // the scale the atlas was filled for
    glm::vec2 _size{0};
    static constexpr int kMaxPointers = 10;
    std::array<Element*, kMaxPointers> _pressed{};  // by pointer id; nullptr: not pressed on a control
    std::array<bool, kMaxPointers> _held{};         // pressed on the canvas (a control or a blocking target)
    Element* _focused = nullptr;
    int _painter = 0;
    double _updateMs = 0, _paintMs = 0;
};

}  // namespace Engine::UI
