#pragma once
// A button: an image that shows its normal look, its pressed look while a pointer holds it, or its disabled look, and
// calls its click handler when a pointer pressed on it is lifted over it. A disabled button still takes the pointer
// (nothing under it is pressed through it) but does nothing.
#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/image.h"

namespace Engine::UI {

/// One look of a control: a colour multiplied with the image's, and the sprite to show (kNoSprite: the image's own).
struct ControlLook {
    glm::vec4 color{1};
    SpriteId sprite = kNoSprite;
};

class Button : public Image {
public:
    explicit Button(std::string name = {});

    ControlLook normalLook;
    ControlLook pressedLook{{0.78f, 0.78f, 0.78f, 1}, kNoSprite};
    ControlLook disabledLook{{0.78f, 0.78f, 0.78f, 0.5f}, kNoSprite};
    /// False: the disabled look, and no clicks.
    bool interactable = true;
    /// Called on a click, before the listeners.
    std::function<void()> onClick;
    /// Adds a listener called on every click after onClick, in the order they were added; the id removes it.
    int AddClickListener(std::function<void()> listener);
    /// Removes a listener (no-op for an unknown id); a listener may remove itself or another one while called.
    void RemoveClickListener(int id);
    size_t clickListenerCount() const { return _listeners.size(); }

    /// Whether a pointer holds the button down over it now.
    bool isPressed() const { return _pressedBy >= 0 && _over; }

    bool HandlesPointer() const override { return true; }
    bool Interactable() const override { return interactable; }
    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer, bool over) override;
    void Paint(PaintContext& context) const override;

protected:
    /// A click happened (the base calls onClick).
    virtual void Clicked();

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    int _pressedBy = -1;
    bool _over = false;
    int _nextListenerId = 1;
    std::vector<Listener> _listeners;
};

}  // namespace Engine::UI
