#pragma once
// InputUITouchPad: the screen area that catches the steering finger and forwards its pointer down, drag and up to a
// touch-driven direction provider.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_dispatch.h"
#include "input/input_provider_ui.h"

namespace InputWrapper {

class InputUITouchPad : public Engine::UI::PointerReceiver {
public:
    /// The provider to drive (set by the template); pointers are dropped while it is none.
    Engine::Ref<InputProviderUI> inputProvider;

    /// Forwards to inputProvider->OnPointerStart.
    void OnPointerDown(const Engine::UI::PointerEventData& pointer) override;
    /// Forwards to inputProvider->OnPointerMove.
    void OnDrag(const Engine::UI::PointerEventData& pointer) override;
    /// Forwards to inputProvider->OnPointerStop.
    void OnPointerUp(const Engine::UI::PointerEventData& pointer) override;
};

}  // namespace InputWrapper
