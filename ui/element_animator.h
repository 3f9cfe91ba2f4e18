#pragma once
// ElementAnimator: slides a screen in from or out to one side of the canvas, scales it from or to nothing, or fades
// it, on unscaled real time (animations play at full speed while the game is paused or slowed). It also decides when
// a hide's callback runs: at once, or only when the hide animation has ended, which is how the screen controller
// chains hiding one screen and showing the next.
//
// The moving part is the element bound to the object (Engine::UI::ElementView): positions are its rectangle's
// anchored position in canvas units, sizes its rectangle's scale. An object without a bound element moves its
// transform instead (world position, local scale).
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "ui/i_element_animator.h"

namespace Engine::UI {
class CanvasGroup;
class Element;
}  // namespace Engine::UI

namespace UI {

enum class HideSideType { None = 0, MoveTop = 1, MoveBottom = 2, MoveLeft = 3, MoveRight = 4, Scale = 5, Alpha = 6 };

class ElementAnimator : public Engine::Component, public IElementAnimator {
public:
    /// Called when a show begins / when a hide begins.
    Action OnStartShow;
    Action OnStartHide;
    /// How the element comes in; also its hidden state (off to that side, scale zero, or transparent).
    HideSideType ShowType = HideSideType::MoveTop;
    /// Seconds of show animations, and of every fade (in and out).
    float ShowTime = 0.5f;
    /// How the element goes out.
    HideSideType HideType = HideSideType::MoveTop;
    /// Seconds of hide slides and hide scaling.
    float HideTime = 0.5f;
    /// After a hide slide the element comes back from the side it left by.
    bool ShowFromHide = false;
    /// Ease slides and scaling instead of moving linearly.
    bool Elastic = false;
    /// Overshoot strength of the showing ease.
    float ElasticJump = 2;

    Action& OnShow() override { return _onShow; }
    Action& OnHide() override { return _onHide; }
    void Init(bool callCallbackAfterAnimation) override;
    void Show() override;
    void Hide(Action onHideCallback) override;
    void Hide() { Hide(nullptr); }
    void InstantShow() override;
    void InstantHide() override;
    void SetShowHidePosition(const glm::vec3& showPosition, const glm::vec3& hidePosition) override;
    void SetShowHidePosition(const glm::vec3& showPosition, const glm::vec3& startPosition,
                             const glm::vec3& hidePosition);

    /// True for the four slides.
    static bool IsMoveType(HideSideType type);
    /// t²·(1 − jump) + t³·jump: t² with jump 0.
    static float EaseIn(float t, float jump = 0);
    /// t³·jump + (jump + 2)·t − t²·(2·jump + 1): 0 at 0 and 1 at 1; with jump 2 it peaks at 1.037 at t = 2/3.
    static float EaseOut(float t, float jump = 0);

    /// The part that moves (measured on first use); nullptr when the object has no bound element.
    Engine::UI::Element* MovingElement() const { return _movingElement; }
    /// The opacity control of fades; nullptr until a fade type needs one.
    Engine::UI::CanvasGroup* Group() const { return _canvasGroup; }
    const glm::vec3& ShowPosition() const { return _showPosition; }
    const glm::vec3& HidePosition() const { return _hidePosition; }
    const glm::vec3& StartPosition() const { return _startPosition; }
    /// True after a show request, false after a hide request.
    bool IsShownState() const { return _active; }

    /// The moving part's position / local scale / the fades' opacity, as the routines read and write them.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::vec3 LocalScale() const;
    void SetLocalScale(const glm::vec3& scale);
    float Opacity() const;
    void SetOpacity(float alpha);

private:
    bool IsGone() const;
    bool TypesDiffer() const;
    void Detect();
    /// Where a side type leaves the element, from `position`.
    glm::vec3 SidePosition(HideSideType type, const glm::vec3& position);
    void AcquireGroup();
    void StopRoutines();
    Engine::Routine Slide(glm::vec3 target, bool showing, Action onDone);
    Engine::Routine ScaleTo(glm::vec3 target, bool showing, Action onDone);
    Engine::Routine Fade(float target, Action onDone);
    /// Starts the routine of a type toward its shown value (showing) or its hidden one.
    Engine::RoutineHandle StartToward(HideSideType type, bool showing, Action onDone);

    Engine::RoutineHandle _showRoutine;
    Engine::RoutineHandle _hideRoutine;
    glm::vec3 _showPosition{0};
    glm::vec3 _hidePosition{0};
    glm::vec3 _startPosition{0};
    glm::vec3 _showSize{1};
    float _startAlpha = 1;
    Engine::UI::CanvasGroup* _canvasGroup = nullptr;
    bool _active = false;
    bool _initialized = false;
    Engine::UI::Element* _movingElement = nullptr;
    bool _showNextAfterAnimation = false;
    Action _onShow;
    Action _onHide;
};

}  // namespace UI
