#pragma once
// A toggle: a button that flips between on and off on each click and shows its checkmark child while on.
#include <functional>

#include "engine/ui/button.h"

namespace Engine::UI {

class Toggle : public Button {
public:
    /// A toggle, off, with a checkmark image inset in it (its look is the caller's to set).
    explicit Toggle(std::string name = {});

    bool isOn() const { return _isOn; }
    /// Sets the state; `notify` calls onValueChanged when it changes.
    void SetIsOn(bool value, bool notify = true);
    /// Called with the new state when a click or SetIsOn changes it.
    std::function<void(bool)> onValueChanged;
    /// The image shown while on.
    Image& checkmark() { return *_checkmark; }

protected:
    void Clicked() override;

private:
    bool _isOn = false;
    Image* _checkmark;
};

}  // namespace Engine::UI
