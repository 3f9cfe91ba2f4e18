/*
 * Keeps the element tree's links consistent and answers geometry questions from the last layout's
 * rectangle and matrix. Children enter through Adopt, which sets the parent link and passes the
 * canvas pointer down the subtree; Remove and MoveChild take them out by moving the owning
 * pointer. The order of _children is both drawing and search order, so reordering rotates that
 * vector in place.
 */
#include "engine/ui/element.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/quad_batch.h"

namespace Engine::UI {

void PaintLocalRect(PaintContext& context, const UiRect& local, const glm::vec4& uv, const glm::vec4& color) {
    // Group fading scales only alpha: a colour alpha of 0.8 under a context alpha of 0.5 is drawn
    // at 0.4.
    context.batch.AddQuad(TransformedCorners(context.toScreen, local), uv, color * glm::vec4(1, 1, 1, context.alpha));
}

Element::Element(std::string elementName) : name(std::move(elementName)) {}

Element::~Element() {
    // The token turns false first, so a holder asking while the children are being destroyed
    // already sees this element as gone.
    if (_life) *_life = false;
    _children.clear();
    if (_canvas) _canvas->Forget(*this);
}

void Element::Adopt(std::unique_ptr<Element> child) {
    child->_parent = this;
    // A subtree built off a canvas holds nullptr throughout until its top element is adopted under
    // one.
    child->AttachTo(_canvas);
    _children.push_back(std::move(child));
}

void Element::AttachTo(Canvas* canvas) {
    _canvas = canvas;
    for (auto& c : _children) c->AttachTo(canvas);
}

void Element::Remove(Element& child) {
    const auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return;
    // Ownership moves out before the erase, which would otherwise destroy the child. Without a
    // canvas, the child dies when this function returns.
    std::unique_ptr<Element> doomed = std::move(*it);
    _children.erase(it);
    doomed->_parent = nullptr;
    if (_canvas) _canvas->Bury(std::move(doomed));
}

void Element::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    std::rotate(it, it + 1, siblings.end());
}

size_t Element::siblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    return static_cast<size_t>(it - siblings.begin());
}

void Element::SetSiblingIndex(size_t index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const auto from = siblings.begin() + static_cast<std::ptrdiff_t>(siblingIndex());
    const auto to = siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size() - 1));
    // In [A, B, C, D], moving B to 2 gives [A, C, B, D]; moving D to 1 gives [A, D, B, C].
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else if (to < from)
        std::rotate(to, from, from + 1);
}

void Element::MoveChild(Element& child, Element& newParent) {
    const auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return;
    // Adopting the child into its own subtree would make a cycle of owners cut off from the tree.
    for (const Element* e = &newParent; e; e = e->_parent)
        if (e == &child) return;
    std::unique_ptr<Element> moved = std::move(*it);
    _children.erase(it);
    newParent.Adopt(std::move(moved));
}

Element* Element::Find(std::string_view wanted) {
    if (name == wanted) return this;
    for (auto& c : _children)
        if (Element* found = c->Find(wanted)) return found;
    return nullptr;
}

void Element::SetActive(bool value) {
    if (_active == value) return;
    _active = value;
    if (!value && _canvas) _canvas->ForgetSubtree(*this);
}

bool Element::activeInHierarchy() const {
    for (const Element* e = this; e; e = e->_parent)
        if (!e->_active) return false;
    return true;
}

bool Element::interactableInHierarchy() const {
    for (const Element* e = this; e; e = e->_parent)
        if (!e->Interactable()) return false;
    return true;
}

std::array<glm::vec2, 4> Element::CanvasCorners() const { return TransformedCorners(_toCanvas, _localRect); }

glm::vec2 Element::CanvasToLocal(const glm::vec2& point) const {
    return TransformPoint(glm::inverse(_toCanvas), point);
}

bool Element::ContainsCanvasPoint(const glm::vec2& point) const {
    if (_localRect.size.x <= 0 || _localRect.size.y <= 0) return false;
    // A zero determinant has no inverse, so this must come before CanvasToLocal.
    if (glm::determinant(_toCanvas) == 0) return false;  // scaled to nothing
    return _localRect.Contains(CanvasToLocal(point));
}

}  // namespace Engine::UI
