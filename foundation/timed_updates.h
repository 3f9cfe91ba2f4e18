#pragma once
// TimedUpdates: the scene's shared update component. It runs timed updates: a step called every frame for a number of
// seconds of scaled game time, then an optional completion. One lives in each scene and dies with it; reach it through
// Instance().
//
//   TimedUpdates::Instance()->Run(3, [this](float t) { fill = t / 3; }, {}, this);
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "foundation/singleton_behaviour.h"

namespace Brimlark {

class TimedUpdates : public SingletonBehaviour<TimedUpdates> {
public:
    /// Called every frame with t = the elapsed scaled seconds clamped to 0..duration.
    using Step = std::function<void(float t)>;
    using Completion = std::function<void()>;

    bool Destroyable() const override { return true; }

    /// Starts a timed update of `duration` seconds (scaled; negative counts as 0). From the next frame on, every frame
    /// adds the frame's scaled duration to the elapsed time e and calls `step` with e clamped to 0..duration; after the
    /// first frame in which e is no longer below the duration it stops and runs `completion` (may be empty). The last
    /// step therefore always sees t = duration. When `owner` is given and is destroyed first, the update is dropped
    /// (or its object is) without its completion. May be called from inside a step or a completion.
    void Run(float duration, Step step, Completion completion = {}, Engine::Component* owner = nullptr);

    /// Number of timed updates still running (started ones included).
    size_t RunningCount() const { return _running.size() + _starting.size(); }

    void Update() override;

private:
    struct Entry {
        float duration = 0;
        float elapsed = 0;
        Step step;
        Completion completion;
        bool hasOwner = false;
        Engine::Ref<Engine::Component> owner;
    };
    std::vector<Entry> _running;
    std::vector<Entry> _starting;  // started during a pass; they join after it
    bool _inPass = false;
};

}  // namespace Brimlark
