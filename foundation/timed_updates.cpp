/*
 * Advances timed callbacks by the scaled frame time, once per Update. Updates started from inside
 * a callback wait in _starting, because growing _running mid-pass would invalidate the loop's
 * entry reference. Survivors are packed to the front in order and the tail is cut off.
 */
#include "foundation/timed_updates.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Brimlark {

namespace {
// An owner counts as gone from the moment its destruction, or its object's, is requested.
bool OwnerAlive(const Engine::Ref<Engine::Component>& owner) {
    const Engine::Component* component = owner.Get();
    return component && component->gameObject().IsAlive();
}
}  // namespace

void TimedUpdates::Run(float duration, Step step, Completion completion, Engine::Component* owner) {
    Entry entry;
    entry.duration = std::max(0.0f, duration);
    entry.step = std::move(step);
    entry.completion = std::move(completion);
    // An empty owner reference could mean "none given" or "gone", so this flag keeps ownerless
    // updates from being dropped.
    entry.hasOwner = owner != nullptr;
    entry.owner = owner;
    (_inPass ? _starting : _running).push_back(std::move(entry));
}

void TimedUpdates::Update() {
    if (!_starting.empty()) {
        for (auto& entry : _starting) _running.push_back(std::move(entry));
        _starting.clear();
    }
    if (_running.empty()) return;
    const float delta = Engine::Time::deltaTime();
    _inPass = true;
    size_t kept = 0;
    for (size_t i = 0; i < _running.size(); ++i) {
        Entry& entry = _running[i];
        if (entry.hasOwner && !OwnerAlive(entry.owner)) continue;  // its owner is gone: dropped silently
        entry.elapsed += delta;
        if (entry.step) entry.step(std::clamp(entry.elapsed, 0.0f, entry.duration));
        if (entry.elapsed < entry.duration) {
            // If entry 0 ends and entry 1 continues, entry 1 moves to slot 0. The check prevents
            // self-moves.
            if (kept != i) _running[kept] = std::move(entry);
            ++kept;
            continue;
        }
        // The step may have destroyed the owner, so it is checked again.
        if (entry.completion && (!entry.hasOwner || OwnerAlive(entry.owner))) entry.completion();
    }
    _running.resize(kept);
    _inPass = false;
}

}  // namespace Brimlark
