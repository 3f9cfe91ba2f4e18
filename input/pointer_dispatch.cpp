#include "input/pointer_dispatch.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "input/input_ui_touch_pad.h"

namespace InputWrapper {

void DispatchPointerEvents(std::span<const Engine::PointerEvent> events) {
    if (events.empty()) return;
    static std::vector<InputUITouchPad*> pads;  // reused: no allocation once it has grown
    pads.clear();
    Engine::SceneManager::ActiveScene().FindObjectsOfType(pads);
    Engine::SceneManager::PersistentScene().FindObjectsOfType(pads);
    std::sort(pads.begin(), pads.end(),
              [](const InputUITouchPad* a, const InputUITouchPad* b) { return a->Id() < b->Id(); });
    for (const Engine::PointerEvent& event : events) {
        const PointerEventData data{event.position, event.pointerId};
        for (InputUITouchPad* pad : pads) {
            // A handler may deactivate or destroy a pad; destruction waits for the end of the frame, so the pointer
            // stays valid and the checks see it.
            if (!pad->IsAlive() || !pad->isActiveAndEnabled()) continue;
            switch (event.phase) {
                case Engine::PointerPhase::Down: pad->OnPointerDown(data); break;
                case Engine::PointerPhase::Drag: pad->OnDrag(data); break;
                case Engine::PointerPhase::Up: pad->OnPointerUp(data); break;
                case Engine::PointerPhase::Exit: pad->OnPointerExit(data); break;
            }
        }
    }
}

}  // namespace InputWrapper
