#pragma once
// A node of a canvas's tree: a rectangle placed in its parent's (rect_transform.h), children drawn after it and so
// over it, later siblings over earlier ones, and the hooks the kinds of elements (images, texts, buttons, groups,
// layouts) override. The canvas lays the tree out, paints it and routes the pointer to it; an element owns its
// children.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/ui/rect_transform.h"

namespace Engine::UI {

class Canvas;
class GlyphAtlas;
class QuadBatch;
class SpriteSheet;
class TextLayout;
class UiAtlas;

/// A pointer as an element sees it.
struct PointerData {
    glm::vec2 position{0};  ///< canvas units from the canvas's lower-left corner
    int pointerId = 0;      ///< 0 for the mouse and the first finger
};

/// What an element paints with, and where its own space lands on the screen.
struct PaintContext {
    QuadBatch& batch;
    UiAtlas& atlas;
    const SpriteSheet& sprites;
    GlyphAtlas& glyphs;
    TextLayout& layout;   ///< scratch for texts, shared by the canvas's texts
    float pixelsPerUnit;  ///< the canvas's scale
    float alpha;          ///< the product of the enclosing transparency groups' alphas
    double realTime;      ///< seconds of real time (a caret's blink)
    glm::mat3 toScreen;   ///< the element's space to screen pixels
};

/// Paints part of an element: `local` (a rectangle in the element's space) showing the atlas rectangle `uv`.
void PaintLocalRect(PaintContext& context, const UiRect& local, const glm::vec4& uv, const glm::vec4& color);

class Element {
public:
    explicit Element(std::string name = {});
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    /// A name for finding the element and for messages.
    std::string name;
    /// The placement in the parent's rectangle.
    RectTransform rect;
    /// The element receives the pointer where its rectangle is (images, texts and controls); false lets the pointer
    /// through to what lies under it.
    bool raycastTarget = false;

    /// Builds a child of type T in place and returns it; the element owns it. It is drawn over the earlier children.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& raw = *child;
        Adopt(std::move(child));
        return raw;
    }
    /// Takes a built element (and its subtree) in as the last child; returns it.
    Element& AddChild(std::unique_ptr<Element> child) {
        Element& raw = *child;
        Adopt(std::move(child));
        return raw;
    }
    /// Takes a child and its subtree out of the tree at once (a pointer pressed on it is forgotten); on a canvas
    /// the objects are destroyed at the start of its next update, so a click handler may remove its own button.
    /// No-op when it is not a child.
    void Remove(Element& child);
    /// The element this one is a child of; nullptr for a canvas's root and for a removed element.
    Element* parent() const { return _parent; }
    /// The children in drawing order (later ones over earlier ones); `index` must be below childCount().
    size_t childCount() const { return _children.size(); }
    Element& child(size_t index) const { return *_children.at(index); }
    /// Moves the element to the end of its parent's children, so that it is drawn over its siblings and takes the
    /// pointer before them. No-op for an element without a parent.
    void SetAsLastSibling();
    /// The element's index among its parent's children (0 without a parent).
    size_t siblingIndex() const;
    /// Moves the element to `index` among its siblings (clamped to the last place). No-op without a parent.
    void SetSiblingIndex(size_t index);
    /// Moves a child, with its subtree, under `newParent` (appended last), keeping its rectangle's fields: its place
    /// is then relative to the new parent. No-op when it is not a child, or when `newParent` lies in its subtree.
    void MoveChild(Element& child, Element& newParent);
    /// The first element named `name` in the subtree (this one included), depth first; nullptr when none.
    Element* Find(std::string_view name);

    /// Shown, laid out and receiving the pointer only when it and every ancestor are active. Deactivating forgets
    /// pointers pressed on the subtree and the focus in it.
    bool active() const { return _active; }
    void SetActive(bool value);
    /// Active, and every ancestor too.
    bool activeInHierarchy() const;
    /// Controls respond to the pointer only when they and every enclosing group are interactable.
    bool interactableInHierarchy() const;

    // Results of the canvas's last layout.
    /// The rectangle in the element's own space (origin at its pivot), canvas units.
    const UiRect& localRect() const { return _localRect; }
    /// The element's space to the canvas's (canvas units from its lower-left corner).
    const glm::mat3& toCanvas() const { return _toCanvas; }
    /// The rectangle's corners on the canvas (bottom-left, bottom-right, top-right, top-left).
    std::array<glm::vec2, 4> CanvasCorners() const;
    /// True when a canvas point lies on the rectangle (rotation and scale included).
    bool ContainsCanvasPoint(const glm::vec2& point) const;
    /// A canvas point in the element's own space.
    glm::vec2 CanvasToLocal(const glm::vec2& point) const;

    /// The canvas the element belongs to; nullptr before it is added under one.
    Canvas* canvas() const { return _canvas; }
    /// A flag that turns false when the element is destroyed, for holders that may outlive it (element views).
    /// Made on first request.
    const std::shared_ptr<bool>& LifeToken() const {
        if (!_life) _life = std::make_shared<bool>(true);
        return _life;
    }

    // Hooks.
    /// Places the children (layout groups), before their rectangles are computed.
    virtual void ArrangeChildren() {}
    /// Draws the element itself (its children are drawn after it).
    virtual void Paint(PaintContext& /*context*/) const {}
    /// Multiplies the alpha of the element and its subtree (transparency groups).
    virtual float GroupAlpha() const { return 1; }
    /// False lets the pointer through the whole subtree (a group that does not block).
    virtual bool BlocksPointer() const { return true; }
    /// False makes every control in the subtree unresponsive (a non-interactable group, a disabled control).
    virtual bool Interactable() const { return true; }
    /// True for the elements that take pointer events (controls); the pointer hitting a raycast target goes to
    /// the nearest such element above it, itself included.
    virtual bool HandlesPointer() const { return false; }
    /// A pointer went down on the element.
    virtual void OnPointerDown(const PointerData& /*pointer*/) {}
    /// A pointer that went down on the element moved.
    virtual void OnDrag(const PointerData& /*pointer*/) {}
    /// A pointer that went down on the element was lifted (`over`: still over it) or left the screen.
    virtual void OnPointerUp(const PointerData& /*pointer*/, bool /*over*/) {}
    /// Once a frame while the element is active (input fields read the typed text here).
    virtual void Tick() {}

private:
    friend class Canvas;
    void Adopt(std::unique_ptr<Element> child);
    void AttachTo(Canvas* canvas);

    Element* _parent = nullptr;
    Canvas* _canvas = nullptr;
    mutable std::shared_ptr<bool> _life;
    bool _active = true;
    std::vector<std::unique_ptr<Element>> _children;
    UiRect _localRect;
    glm::mat3 _toCanvas{1};
};

}  // namespace Engine::UI
