/*
 * Routes a batch of pointer events to the receivers outside the canvases, withholding those a
 * canvas has claimed. Each press is hit-tested once, and the answer is kept per pointer id in the
 * engine state, so later drags and the release follow it across frames without another test.
 * Receivers are gathered once per batch, so one created by a handler gets nothing before the next
 * batch.
 */
#include "engine/ui/pointer_dispatch.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine_state.h"
#include "engine/core/scene.h"
#include "engine/input/pointer_dispatch_state.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {

namespace {

constexpr int kMaxPointers = PointerDispatchState::kMaxPointers;

// The checks run in this order so that HitTest is reached only on an enabled canvas with a
// positive scale; the first hit ends the search.
bool OnACanvas(const glm::vec2& position) {
    static std::vector<Canvas*> canvases;  // reused: no allocation once it has grown
    canvases.clear();
    SceneManager::ActiveScene().FindObjectsOfType(canvases);
    SceneManager::PersistentScene().FindObjectsOfType(canvases);
    for (Canvas* canvas : canvases)
        if (canvas->isActiveAndEnabled() && canvas->scaleFactor() > 0 && canvas->HitTest(position).target) return true;
    return false;
}

}  // namespace

void DispatchPointerEvents(std::span<const Engine::PointerEvent> events) {
    if (events.empty()) return;
    static std::vector<PointerReceiver*> receivers;  // reused: no allocation once it has grown
    receivers.clear();
    SceneManager::ActiveScene().FindObjectsOfType(receivers);
    SceneManager::PersistentScene().FindObjectsOfType(receivers);
    // The two scenes' lists are appended one after the other, so sorting by id merges them into a
    // single order.
    std::sort(receivers.begin(), receivers.end(),
              [](const PointerReceiver* a, const PointerReceiver* b) { return a->Id() < b->Id(); });
    for (const Engine::PointerEvent& event : events) {
        // An id outside the table has no slot, so its events skip the claim and go straight to the
        // receivers.
        if (event.pointerId >= 0 && event.pointerId < kMaxPointers) {
            bool& taken = CurrentEngineState().pointerDispatch->takenByCanvas[static_cast<size_t>(event.pointerId)];
            if (event.phase == Engine::PointerPhase::Down) taken = OnACanvas(event.position);
            // Copied before Up clears the slot, so the release is withheld too: pointer 1 pressed
            // on a button sets slot 1, its Drag and Up are skipped, and the slot ends false.
            const bool canvasHolds = taken;
            if (event.phase == Engine::PointerPhase::Up) taken = false;
            if (canvasHolds) continue;
        }
        const PointerEventData data{event.position, event.pointerId};
        for (PointerReceiver* receiver : receivers) {
            // A handler may deactivate or destroy a receiver; destruction waits for the end of the frame, so the
            // pointer stays valid and the checks see it.
            if (!receiver->IsAlive() || !receiver->isActiveAndEnabled()) continue;
            switch (event.phase) {
                case Engine::PointerPhase::Down: receiver->OnPointerDown(data); break;
                case Engine::PointerPhase::Drag: receiver->OnDrag(data); break;
                case Engine::PointerPhase::Up: receiver->OnPointerUp(data); break;
                case Engine::PointerPhase::Exit: receiver->OnPointerExit(data); break;
            }
        }
    }
}

}  // namespace Engine::UI
