#pragma once
// A transparency group: fades its whole subtree by one alpha, and can let the pointer through it (a fading banner
// over the play area) or keep its controls from responding (a panel on its way out).
#include "engine/ui/element.h"

namespace Engine::UI {

class CanvasGroup : public Element {
public:
    explicit CanvasGroup(std::string elementName = {}) : Element(std::move(elementName)) {}

    /// Multiplies the subtree's alpha, 0..1.
    float alpha = 1;
    /// False: the pointer passes through the subtree to what lies under it.
    bool blocksPointer = true;
    /// False: the subtree's controls ignore the pointer (they still block it when blocksPointer is true).
    bool interactable = true;

    float GroupAlpha() const override { return alpha; }
    bool BlocksPointer() const override { return blocksPointer; }
    bool Interactable() const override { return interactable; }
};

}  // namespace Engine::UI
