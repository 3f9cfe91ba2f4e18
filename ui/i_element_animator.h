#pragma once
// IElementAnimator: how a screen hands its shows and hides to the animator on its object, which slides, scales or
// fades it on real time and decides when a hide's callback runs.
#include <glm/vec3.hpp>

#include "ui/i_screen.h"

namespace UI {

class IElementAnimator {
public:
    virtual ~IElementAnimator() = default;
    /// Called when a show has completed / when a hide has completed.
    virtual Action& OnShow() = 0;
    virtual Action& OnHide() = 0;
    /// `callCallbackAfterAnimation`: a hide's callback runs when its animation ends (else at once).
    virtual void Init(bool callCallbackAfterAnimation) = 0;
    virtual void Show() = 0;
    virtual void Hide(Action onHideCallback) = 0;
    virtual void InstantShow() = 0;
    virtual void InstantHide() = 0;
    virtual void SetShowHidePosition(const glm::vec3& showPosition, const glm::vec3& hidePosition) = 0;
};

}  // namespace UI
