#pragma once
// Loading: the loading overlay. It survives scene loads, shows itself when the scene loader starts a load, fills its
// bar with the loader's progress and hides itself when the new scene is up. Without a loader it removes itself.
//
// Its look (ui/loading_look.h) lies in the canvas's Overlay layer, bound to the overlay's object: it is drawn exactly
// while the overlay is shown, and each show picks a new tip. The fill and the shown state are also kept as values
// with change events.
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"
#include "ui/loading_look.h"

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
    /// The overlay's elements (none while the application quits).
    const LoadingLook& look() const { return _look; }

    void Awake() override;

private:
    void SetShown(bool shown);
    void ShowProgress(float p);

    LoadingLook _look;
    Brimlark::ScopedConnection _start, _finish, _progress;
};

}  // namespace UI
