/*
 * Shows and hides a screen by sliding, scaling or fading its UI element, or its transform when it
 * has no element. Detect runs its setup once, before the first change, to choose what moves and
 * where it comes from and goes to. Show and Hide start coroutines through StartToward, whose end
 * callbacks call InstantShow or InstantHide to set the exact final state. When ShowType and
 * HideType animate different properties, both have to be restored, which is why there are two
 * routine handles. _active tells a show's late callback whether a hide has come in between.
 */
#include "ui/element_animator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/element_view.h"

namespace UI {

namespace {

/// The element's width and height: its laid-out rectangle, else (before the first layout) its size fields.
glm::vec2 ElementSize(const Engine::UI::Element& element) {
    const glm::vec2 laidOut = element.localRect().size;
    return laidOut.x > 0 || laidOut.y > 0 ? laidOut : element.rect.sizeDelta;
}

/// The canvas's size in canvas units: its last layout, else the layout the current screen will get.
glm::vec2 CanvasUnits(Engine::UI::Canvas& canvas) {
    const glm::vec2 size = canvas.size();
    if (size.x > 0 && size.y > 0) return size;
    return Engine::UI::CanvasSize({Engine::Screen::width(), Engine::Screen::height()});
}

}  // namespace

// Relies on the four move types having the values 1 to 4 in HideSideType; renumbering them breaks
// this test.
bool ElementAnimator::IsMoveType(HideSideType type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 4;
}

// Runs from 0 to 1, slow at first. A jump of 0 gives t squared and 1 gives t cubed: at t 0.5 that
// is 0.25 and 0.125.
float ElementAnimator::EaseIn(float t, float jump) { return t * t * (1 - jump) + t * t * t * jump; }

// Runs from 0 to 1, slow at the end. A jump above 1 overshoots before settling: with jump 2 it
// gives about 1.03 at t 0.75 and exactly 1 at t 1.
float ElementAnimator::EaseOut(float t, float jump) {
    return t * t * t * jump + (jump + 2) * t - t * t * (2 * jump + 1);
}

bool ElementAnimator::IsGone() const { return !IsAlive() || !gameObject().IsAlive(); }

// Two different slides count as the same, since both animate the position; a slide and a fade
// differ.
bool ElementAnimator::TypesDiffer() const {
    return ShowType != HideType && !(IsMoveType(ShowType) && IsMoveType(HideType));
}

// The flag decides when Hide calls its callback: after the animation, or as soon as the hide has
// started.
void ElementAnimator::Init(bool callCallbackAfterAnimation) {
    _showNextAfterAnimation = callCallbackAfterAnimation;
    Detect();
}

void ElementAnimator::Detect() {
    if (_initialized) return;
    // The object is switched on even when the first call is InstantHide, which switches it off
    // again at its end.
    gameObject().SetActive(true);
    auto* view = gameObject().GetComponent<Engine::UI::ElementView>();
    Engine::UI::Element* element = view ? view->element() : nullptr;
    if (element && element->canvas() && element == &element->canvas()->root()) {
        // A canvas's root is laid out over the whole canvas and cannot move within it: a stretched child takes over
        // its children and moves instead.
        std::vector<Engine::UI::Element*> children;
        // Collected before MovingObject is added, so that it is not moved into itself, and before
        // the moves change the child count.
        for (size_t i = 0; i < element->childCount(); ++i) children.push_back(&element->child(i));
        Engine::UI::Element& moving = element->Add<Engine::UI::Element>("MovingObject");
        moving.rect.StretchToParent();
        moving.rect.pivot = {0.5f, 0.5f};
        moving.rect.anchoredPosition = {0, 0};
        moving.rect.scale = {1, 1};
        for (Engine::UI::Element* child : children) element->MoveChild(*child, moving);
        element = &moving;
    }
    _movingElement = element;
    // The current place is taken as the shown place, so the element must stand there when Detect
    // first runs.
    _showPosition = _hidePosition = _startPosition = Position();
    _showSize = LocalScale();
    const glm::vec3 current = Position();
    _hidePosition = SidePosition(HideType, current);
    _startPosition = SidePosition(ShowType, current);
    _initialized = true;
}

// Gives the off-screen place for a slide, keeping the other coordinate. Other types get the
// position back unchanged, and Alpha also acquires the group it will fade.
glm::vec3 ElementAnimator::SidePosition(HideSideType type, const glm::vec3& position) {
    if (type == HideSideType::Alpha) {
        AcquireGroup();
        return position;
    }
    if (!IsMoveType(type)) return position;
    Engine::UI::Canvas* canvas = _movingElement ? _movingElement->canvas() : nullptr;
    if (!canvas) {
        // Nothing to measure against: well past the screen's edge.
        const glm::vec2 pixels{Engine::Screen::width(), Engine::Screen::height()};
        // Measured from 0, not from the current position: a screen 1080 wide gives x 1296 on the
        // right and -1296 on the left.
        switch (type) {
            case HideSideType::MoveTop: return {position.x, 1.2f * pixels.y, position.z};
            case HideSideType::MoveBottom: return {position.x, -1.2f * pixels.y, position.z};
            case HideSideType::MoveLeft: return {-1.2f * pixels.x, position.y, position.z};
            default: return {1.2f * pixels.x, position.y, position.z};
        }
    }
    const glm::vec2 canvasSize = CanvasUnits(*canvas);
    const glm::vec2 size = ElementSize(*_movingElement);
    // The element's own size is added beyond the canvas: one 300 wide on a canvas 1080 wide goes
    // to x 1380 on the right or -300 on the left.
    switch (type) {
        case HideSideType::MoveTop: return {position.x, canvasSize.y + size.y, position.z};
        case HideSideType::MoveBottom: return {position.x, 0 - size.y, position.z};
        case HideSideType::MoveLeft: return {0 - size.x, position.y, position.z};
        default: return {canvasSize.x + size.x, position.y, position.z};
    }
}

void ElementAnimator::AcquireGroup() {
    // Both types may be Alpha, so a second call reuses the group and only reads its opacity again.
    // _startAlpha is the opacity a finished show returns to.
    if (_canvasGroup) {
        _startAlpha = _canvasGroup->alpha;
        return;
    }
    if (auto* group = dynamic_cast<Engine::UI::CanvasGroup*>(_movingElement)) {
        _canvasGroup = group;
    } else if (_movingElement && _movingElement->parent()) {
        // No group on the element: one goes in its place, covering the same parent, and holds it. The object's view
        // is bound to the group from now on, so that showing, hiding and removing the screen take the group along.
        Engine::UI::Element* element = _movingElement;
        Engine::UI::Element& parent = *element->parent();
        // Read before the group is added, so that the group can take the element's place among its
        // siblings.
        const size_t index = element->siblingIndex();
        auto& added = parent.Add<Engine::UI::CanvasGroup>(element->name + " Group");
        added.rect.StretchToParent();
        added.SetSiblingIndex(index);
        parent.MoveChild(*element, added);
        element->SetActive(true);
        // A view bound to another element keeps its binding, as when Detect made a MovingObject
        // under the canvas's root.
        if (auto* view = gameObject().GetComponent<Engine::UI::ElementView>(); view && view->element() == element)
            view->Bind(*added.canvas(), added);
        _canvasGroup = &added;
    }
    _startAlpha = _canvasGroup ? _canvasGroup->alpha : 1;
}

// An element has no depth, so z is 0 here and SetPosition drops it; the transform keeps all three
// coordinates.
glm::vec3 ElementAnimator::Position() const {
    if (_movingElement) return {_movingElement->rect.anchoredPosition, 0};
    return transform().position();
}

void ElementAnimator::SetPosition(const glm::vec3& position) {
    if (_movingElement)
        _movingElement->rect.anchoredPosition = {position.x, position.y};
    else
        transform().SetPosition(position);
}

glm::vec3 ElementAnimator::LocalScale() const {
    if (_movingElement) return {_movingElement->rect.scale, 1};
    return transform().localScale();
}

void ElementAnimator::SetLocalScale(const glm::vec3& scale) {
    if (_movingElement)
        _movingElement->rect.scale = {scale.x, scale.y};
    else
        transform().SetLocalScale(scale);
}

// Without a group the opacity reads as 1 and SetOpacity does nothing.
float ElementAnimator::Opacity() const { return _canvasGroup ? _canvasGroup->alpha : 1; }

void ElementAnimator::SetOpacity(float alpha) {
    if (_canvasGroup) _canvasGroup->alpha = alpha;
}

void ElementAnimator::SetShowHidePosition(const glm::vec3& showPosition, const glm::vec3& hidePosition) {
    SetShowHidePosition(showPosition, hidePosition, hidePosition);
}

// Has to come after Init or another call that runs Detect, whose first run computes all three
// positions and would overwrite these.
void ElementAnimator::SetShowHidePosition(const glm::vec3& showPosition, const glm::vec3& startPosition,
                                          const glm::vec3& hidePosition) {
    _showPosition = showPosition;
    _startPosition = startPosition;
    _hidePosition = hidePosition;
}

// Stops both animations where they stand; their end callbacks do not run.
void ElementAnimator::StopRoutines() {
    StopCoroutine(_showRoutine);
    StopCoroutine(_hideRoutine);
    _showRoutine = {};
    _hideRoutine = {};
}

// Animates the one property that `type` stands for, to its shown or hidden value. The returned
// handle is empty when the change completed at once.
Engine::RoutineHandle ElementAnimator::StartToward(HideSideType type, bool showing, Action onDone) {
    if (!gameObject().activeInHierarchy()) {
        // A routine cannot run on an object that is not in the shown hierarchy: the change completes at once.
        if (IsMoveType(type)) SetPosition(showing ? _showPosition : _hidePosition);
        if (type == HideSideType::Scale) SetLocalScale(showing ? _showSize : glm::vec3(0));
        if (type == HideSideType::Alpha) SetOpacity(showing ? _startAlpha : 0);
        // The same swap that Slide makes at its end, also ahead of the callback.
        if (!showing && IsMoveType(type) && ShowFromHide) std::swap(_hidePosition, _startPosition);
        if (onDone) onDone();
        return {};
    }
    if (IsMoveType(type))
        return StartCoroutine(Slide(showing ? _showPosition : _hidePosition, showing, std::move(onDone)));
    if (type == HideSideType::Scale)
        return StartCoroutine(ScaleTo(showing ? _showSize : glm::vec3(0), showing, std::move(onDone)));
    if (type == HideSideType::Alpha) return StartCoroutine(Fade(showing ? _startAlpha : 0, std::move(onDone)));
    // For None nothing is animated and onDone is not called; Show and Hide call their end
    // callbacks themselves in that case.
    return {};
}

void ElementAnimator::Show() {
    if (IsGone()) return;
    Detect();
    gameObject().SetActive(true);
    _active = true;
    // A hide still running is dropped together with its end callback, so the object is not
    // switched off under the new show.
    StopRoutines();
    if (OnStartShow) OnStartShow();
    // Brings back the property an interrupted hide left half-way: with ShowType Scale and HideType
    // Alpha, the opacity returns to _startAlpha while the scale grows.
    if (TypesDiffer()) _hideRoutine = StartToward(HideType, true, nullptr);
    Action done = [this] {
        // Hidden while the show ran (its routine goes on when the hide animates another property): the hide's own
        // end finishes the change, and the page never counts as shown.
        if (!_active) return;
        InstantShow();
        if (_onShow) _onShow();
    };
    if (ShowType == HideSideType::None)
        done();
    else
        _showRoutine = StartToward(ShowType, true, std::move(done));
}

void ElementAnimator::Hide(Action onHideCallback) {
    if (IsGone()) {
        // The callback still runs when there is nothing left to hide, so a caller waiting for it
        // can go on.
        if (onHideCallback) onHideCallback();
        return;
    }
    Detect();
    _active = false;
    // A show animating the same property has to stop, or both routines would write it in each
    // frame. One animating another property goes on until InstantHide stops it.
    if (!TypesDiffer()) {
        StopCoroutine(_showRoutine);
        _showRoutine = {};
    }
    StopCoroutine(_hideRoutine);
    _hideRoutine = {};
    if (OnStartHide) OnStartHide();
    // Read now, so that an Init call during the animation cannot make the callback run twice or
    // not at all.
    const bool afterAnimation = _showNextAfterAnimation;
    const bool slide = IsMoveType(HideType);
    Action done = [this, slide, afterAnimation, onHideCallback] {
        if (slide && !ShowFromHide) SetPosition(_startPosition);
        InstantHide();
        if (_onHide) _onHide();
        if (afterAnimation && onHideCallback) onHideCallback();
    };
    if (HideType == HideSideType::None)
        done();
    else
        _hideRoutine = StartToward(HideType, false, std::move(done));
    // Called here while the hide may still be running, so that the next page can come in as this
    // one leaves.
    if (!afterAnimation && onHideCallback) onHideCallback();
}

void ElementAnimator::InstantShow() {
    if (IsGone()) return;
    Detect();
    _active = true;
    StopRoutines();
    // Types other than Scale and Alpha, None included, set the position.
    const auto toShown = [this](HideSideType type) {
        if (type == HideSideType::Scale)
            SetLocalScale(_showSize);
        else if (type == HideSideType::Alpha)
            SetOpacity(_startAlpha);
        else
            SetPosition(_showPosition);
    };
    toShown(ShowType);
    if (TypesDiffer()) toShown(HideType);
}

// Leaves the object ready for the next show: ShowType's property at its starting value and, if the
// types differ, HideType's back at its shown value. With Scale and Alpha that means scale 0 and
// opacity _startAlpha.
void ElementAnimator::InstantHide() {
    if (IsGone()) return;
    Detect();
    _active = false;
    StopRoutines();
    if (ShowType == HideSideType::Scale)
        SetLocalScale(glm::vec3(0));
    else if (ShowType == HideSideType::Alpha)
        SetOpacity(0);
    else
        SetPosition(_startPosition);
    if (TypesDiffer()) {
        if (HideType == HideSideType::Scale)
            SetLocalScale(_showSize);
        else if (HideType == HideSideType::Alpha)
            SetOpacity(_startAlpha);
        else
            SetPosition(_showPosition);
    }
    // Comes last, after the properties are set.
    gameObject().SetActive(false);
}

Engine::Routine ElementAnimator::Slide(glm::vec3 target, bool showing, Action onDone) {
    // Starts from wherever the object is, so turning round half-way makes no jump, though it still
    // takes the full duration.
    const glm::vec3 initial = Position();
    const float duration = showing ? ShowTime : HideTime;
    float t = 0;
    const auto apply = [&](float at) {
        float e = at;
        // Without Elastic the movement is linear.
        if (Elastic) e = showing ? EaseOut(at, ElasticJump) : EaseIn(at);
        SetPosition(initial + (target - initial) * e);
    };
    apply(0);
    co_await Engine::Wait::NextFrame();
    while (true) {
        // Unscaled time keeps the animation going when the time scale is 0. With a duration of
        // 0.5, a frame of 0.02 seconds adds 0.04; a duration of 0 or less ends on the first step.
        t = duration > 0 ? t + Engine::Time::unscaledDeltaTime() / duration : 1;
        if (t >= 1) {
            SetPosition(target);
            // With ShowFromHide the next show comes from where this hide went, and the next hide
            // goes to the old start. The swap precedes onDone because InstantHide may place the
            // object at _startPosition.
            if (!showing && ShowFromHide) std::swap(_hidePosition, _startPosition);
            if (onDone) onDone();
            co_return;
        }
        apply(t);
        co_await Engine::Wait::NextFrame();
    }
}

// Works as Slide does, but swaps nothing, since the hidden scale is 0 on either side.
Engine::Routine ElementAnimator::ScaleTo(glm::vec3 target, bool showing, Action onDone) {
    const glm::vec3 initial = LocalScale();
    const float duration = showing ? ShowTime : HideTime;
    float t = 0;
    const auto apply = [&](float at) {
        float e = at;
        if (Elastic) e = showing ? EaseOut(at, ElasticJump) : EaseIn(at);
        SetLocalScale(initial + (target - initial) * e);
    };
    apply(0);
    co_await Engine::Wait::NextFrame();
    while (true) {
        t = duration > 0 ? t + Engine::Time::unscaledDeltaTime() / duration : 1;
        if (t >= 1) {
            SetLocalScale(target);
            if (onDone) onDone();
            co_return;
        }
        apply(t);
        co_await Engine::Wait::NextFrame();
    }
}

Engine::Routine ElementAnimator::Fade(float target, Action onDone) {
    // Fades take ShowTime both ways, with no easing.
    float distance = std::abs(target - Opacity());
    // Signed and derived from the remaining distance: from 1 to 0 in 0.5 seconds it is -2 a
    // second, from 0.5 it is -1, so a partial fade also takes the whole ShowTime.
    const float speed = ShowTime > 0 ? (target - Opacity()) / ShowTime : 0;
    if (ShowTime <= 0) {
        SetOpacity(target);
        distance = 0;
    }
    while (true) {
        // Tested before the wait, so a fade already at its target ends at once, while a normal one
        // calls back a frame after reaching it.
        if (!(distance > 0)) {
            if (onDone) onDone();
            co_return;
        }
        const float step = speed * Engine::Time::unscaledDeltaTime();
        // Counting down the distance works in both directions, and the step that uses it up sets
        // the target exactly instead of passing it.
        distance -= std::abs(step);
        if (distance > 0)
            SetOpacity(Opacity() + step);
        else
            SetOpacity(target);
        co_await Engine::Wait::NextFrame();
    }
}

}  // namespace UI
