#pragma once
// LoadingPanel: the loading scene's panel. On its first frame its bar fills in 3 seconds, in step with the loading
// scene's wait; then it fades out in 0.3 seconds and removes itself, and the loading overlay takes over.
//
// Its look (ui/loading_look.h) lies in the canvas's Overlay layer, over the loading overlay's, bound to the panel's
// object: the background in bgColor, the bar, a tip, all faded by the panel's alpha and removed with the panel. The
// fill and the alpha are also kept as values with change events. The timed updates run on the scene's shared update
// component (Brimlark::TimedUpdates).
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "foundation/event.h"
#include "foundation/game_state.h"
#include "foundation/loading_scene_initializer.h"
#include "ui/loading_look.h"

namespace GameUI {

/// Whether the loading panel's bar has had its 3 seconds in this run: a slot of the run's game state.
struct LoadingBarProgress {
    bool finished = false;
    bool operator==(const LoadingBarProgress&) const = default;
};

class LoadingPanel : public Engine::Component {
public:
    /// Seconds the bar takes to fill: the loading scene's wait, 3.
    static constexpr float kFillSeconds = Scenes::LoadingSceneInitializer::kWaitSeconds;
    /// Seconds of the fade-out after the bar is full.
    static constexpr float kFadeSeconds = 0.3f;

    /// False while the panel's timed bar runs; true once the bar has had its 3 seconds (the run's
    /// LoadingBarProgress).
    static bool IsLoadingFinished() { return Brimlark::GameSlot<LoadingBarProgress>().finished; }

    /// The panel's background colour (bgColor image), RGBA 0..1: the layout's until it is set; the background takes
    /// it on the first frame.
    glm::vec4 bgColor{0, 0, 0, 1};
    /// The fill amount of the bar (loadingBarImage), 0..1.
    float loadingBarFill = 0;
    /// The panel's transparency (its canvas group's alpha), 1 = opaque.
    float alpha = 1;
    Brimlark::Event<float> OnBarFillChanged;
    Brimlark::Event<float> OnAlphaChanged;

    /// The panel's elements (none while the application quits).
    const UI::LoadingLook& look() const { return _look; }

    void Awake() override;
    void Start() override;

private:
    Engine::Routine ShowRoutine();
    void SetBarFill(float fill);
    void SetAlpha(float value);

    UI::LoadingLook _look;
};

}  // namespace GameUI
