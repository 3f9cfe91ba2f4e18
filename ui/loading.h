#pragma once
// Loading: the loading overlay. It survives scene loads, shows itself when the scene loader starts a load, fills its
// bar with the loader's progress and hides itself when the new scene is up. Without a loader it removes itself.
//
// There is no widget yet: the bar's fill and the shown state are plain values with change events that a renderer
// reads; the overlay's object is activated and deactivated with the shown state.
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"

namespace UI {

class Loading : public Brimlark::SingletonBehaviour<Loading> {
public:
    /// The fill amount of the loading bar (loadingBarImage), 0..1: the loader's last progress value.
    float loadingBarFill = 0;
    /// Fired with the new fill amount each time the loader reports progress.
    Brimlark::Event<float> OnBarFillChanged;
    /// Fired with true when the overlay shows (a load began) and false when it hides (the new scene is up).
    Brimlark::Event<bool> OnShownChanged;

    /// True while the overlay is shown: its object is active.
    bool IsShown() const { return gameObject().activeSelf(); }

    void Awake() override;

private:
    void SetShown(bool shown);
    void ShowProgress(float p);

    Brimlark::ScopedConnection _start, _finish, _progress;
};

}  // namespace UI
