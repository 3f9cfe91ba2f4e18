/*
 * Makes the marks that follow leaders and bonuses, and runs the half-time alarm. Init turns
 * templates into mark objects through CreateMark, and crowd changes then switch the leaders' marks
 * on and off until HideAllMarks sets _finishedMatch, which keeps them hidden. Separately,
 * LateUpdate polls the timer's half-time flag and starts HalfTimeGame, which raises the panel and
 * slows the global time scale; ContinueGame or OnDisable restores it, with _panelUp telling
 * whether there is anything to restore. Badges shares one layout of free places among its callers
 * within a frame.
 */
#include "ui/hud_marks.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/element.h"
#include "engine/ui/element_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/sound_manager.h"
#include "foundation/sound_names.h"
#include "foundation/utils.h"
#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "match/units_controller.h"
#include "services/ad_manager.h"
#include "ui/ad_banner_strip.h"
#include "ui/graphic.h"
#include "ui/imposter_screen.h"
#include "ui/timer.h"
#include "ui/unwatched_run.h"
#include "ui/widget_object.h"

namespace UI::Gameplay {
namespace {

/// A mark's object under `parent`, inactive, bound to the elements the template made; nullptr when it made none.
template <class Mark>
Mark* MakeMarkObject(Engine::GameObject& parent, Engine::UI::Element* area, const HUDMarks::MarkTemplate<Mark>& mark) {
    // Without a marks area there is nowhere to put the elements, so the factory is not called and
    // the template counts as having made nothing.
    Engine::UI::Element* element = area && mark.elements ? mark.elements(*area) : nullptr;
    if (!element || !mark.addMark) {
        Engine::Log::Warning("HUDMarks: the mark template " + mark.name + " made nothing");
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Create(mark.name, &parent.transform());
    // Stays inactive on return, so that the caller can set the target and call Init before the
    // mark first runs.
    object->SetActive(false);
    if (Engine::UI::Canvas* canvas = element->canvas())
        object->AddComponent<Engine::UI::ElementView>()->Bind(*canvas, *element);
    Mark* instance = mark.addMark(*object);
    instance->BindElements(*element);
    return instance;
}

/// Widens [low, high] to hold the last laid-out corners of every image and text that shows in `element` (itself
/// or a descendant), in `area`'s space from its lower-left corner: a button's label may stick out of the button, and
/// a hidden hint leaves only its empty holder, which covers nothing.
void AddShownBounds(const Engine::UI::Element& area, const Engine::UI::Element& element, glm::vec2& low,
                    glm::vec2& high) {
    // A hidden element ends the walk for its whole subtree, so active children under it add
    // nothing.
    if (!element.active()) return;
    const bool draws =
        dynamic_cast<const Engine::UI::Image*>(&element) || dynamic_cast<const Engine::UI::Text*>(&element);
    if (draws)
        for (const glm::vec2& corner : element.CanvasCorners()) {
            // Subtracting the rectangle's minimum moves the origin to the lower-left corner: with
            // a minimum of (-540, -960), the local point (-500, -900) becomes (40, 60).
            const glm::vec2 local = area.CanvasToLocal(corner) - area.localRect().min;
            low = glm::min(low, local);
            high = glm::max(high, local);
        }
    for (size_t i = 0; i < element.childCount(); ++i) AddShownBounds(area, element.child(i), low, high);
}

}  // namespace

const Engine::UI::Element* HUDMarks::AbilityButtonElement() const {
    // Gives null when the button is absent, is hidden by itself or by a parent, or has no element
    // view, so callers must check.
    const Engine::GameObject* button = AbilityButton.Get();
    const auto* view =
        button && button->activeInHierarchy() ? button->GetComponent<Engine::UI::ElementView>() : nullptr;
    return view ? view->element() : nullptr;
}

void HUDMarks::BindElements(Engine::UI::Element& view) { marksArea = &view; }

void HUDMarks::Awake() {
    if (imposterButton)
        AddClickListener(*imposterButton, [ref = Engine::Ref<HUDMarks>(this)] {
            if (HUDMarks* self = ref.Get()) self->ContinueGame();
        });
}

void HUDMarks::Start() { SetActive(ImposterPanel, false); }

void HUDMarks::Init(::Gameplay::Units::UnitsController& units, ::Gameplay::Bonuses::BonusesController* bonuses) {
    // A unit without a player counts as not local and gets the bots' marks.
    const auto isLocal = [](const ::Gameplay::Units::Unit& unit) { return unit.Player() && unit.Player()->IsLocal; };
    for (::Gameplay::Units::Unit* unit : units.PlayerUnits())
        if (unit && !isLocal(*unit)) CreateMarks(playerInfoPrefabs, *unit);
    if (bonuses && !bonusInfoPrefabs.empty())
        for (const auto& bonus : bonuses->Bonuses())
            if (auto* target = bonus.Get())
                for (const BonusMarkTemplate& mark : bonusInfoPrefabs) CreateMark(mark, *target);
    // The player's own marks last: a bot's badge passing by never covers the player's number.
    for (::Gameplay::Units::Unit* unit : units.PlayerUnits())
        if (unit && isLocal(*unit)) CreateMarks(localPlayerInfoPrefabs, *unit);
    // Drops the subscription of an earlier call before a new one is made. The finished check
    // covers a match that ended before this listener was added, and it comes after the marks are
    // made so that they are hidden too.
    _finished = {};
    if (::Gameplay::GameplayController::IsInstanced()) {
        ::Gameplay::GameplayController* gameplay = ::Gameplay::GameplayController::Instance();
        if (gameplay->IsFinished()) HideAllMarks();
        _finished = gameplay->OnFinished.AddListener([this] { HideAllMarks(); });
    }
}

void HUDMarks::CreateMarks(const std::vector<PlayerMarkTemplate>& marks, ::Gameplay::Units::Unit& playerUnit) {
    for (const PlayerMarkTemplate& mark : marks) {
        PlayerMarkBehaviour* instance = CreateMark(mark, playerUnit);
        if (!instance) continue;
        Engine::Ref<Engine::GameObject> object(&instance->gameObject());
        // The listener captures this, so its connection is kept in the component. The mark and the
        // unit are held as references because either may be gone when the crowd changes.
        _crowdChanged.push_back(playerUnit.OnCrowdChanged.AddListener(
            [this, object, unit = Engine::Ref<::Gameplay::Units::Unit>(&playerUnit)](::Gameplay::Crowd*) {
                Engine::GameObject* markObject = object.Get();
                const ::Gameplay::Units::Unit* leader = unit.Get();
                // The finish outranks leadership: a crowd change after the match has ended cannot
                // bring a mark back.
                if (markObject && leader) markObject->SetActive(!_finishedMatch && leader->IsMaster());
            }));
    }
}

HUDMarks::PlayerMarkBehaviour* HUDMarks::CreateMark(const PlayerMarkTemplate& mark, ::Gameplay::Units::Unit& target) {
    PlayerMarkBehaviour* instance = MakeMarkObject(gameObject(), marksArea, mark);
    if (!instance) return nullptr;
    instance->Target = Engine::Ref<Engine::GameObject>(&target.gameObject());
    Brimlark::SetNamePostfix(instance->gameObject(), target.gameObject().name());
    instance->Init(target);
    // Applies the same rule as the crowd listener, which reports only later changes and so cannot
    // set the first state.
    instance->gameObject().SetActive(!_finishedMatch && target.IsMaster());
    _marks.emplace_back(instance);
    return instance;
}

HUDMarks::BonusMarkBehaviour* HUDMarks::CreateMark(const BonusMarkTemplate& mark,
                                                   ::Gameplay::Bonuses::BonusesController::BonusBehaviour& target) {
    BonusMarkBehaviour* instance = MakeMarkObject(gameObject(), marksArea, mark);
    if (!instance) return nullptr;
    instance->Target = Engine::Ref<Engine::GameObject>(&target.gameObject());
    Brimlark::SetNamePostfix(instance->gameObject(), target.gameObject().name());
    instance->Init(target);
    // A bonus has no leader to check, so its mark is active from the start unless the match is
    // over.
    instance->gameObject().SetActive(!_finishedMatch);
    _marks.emplace_back(instance);
    return instance;
}

std::vector<Engine::UI::UiRect> HUDMarks::ShownHudAreas() const {
    std::vector<Engine::UI::UiRect> areas;
    if (!marksArea) return areas;
    std::vector<const Engine::UI::Element*> shown(hudElements.begin(), hudElements.end());
    shown.push_back(AbilityButtonElement());
    for (const Engine::UI::Element* element : shown) {
        if (!element || !element->activeInHierarchy()) continue;
        // Starting from an inverted, infinite box lets the first corner set both ends. If nothing
        // is drawn the box stays inverted and the size test below drops it; low (40, 60) and high
        // (240, 120) give a rectangle at (40, 60) of size (200, 60).
        glm::vec2 low(INFINITY), high(-INFINITY);
        AddShownBounds(*marksArea, *element, low, high);
        if (low.x < high.x && low.y < high.y) areas.push_back({low, high - low});
    }
    return areas;
}

BadgePlaces& HUDMarks::Badges() {
    // Only the first call in a frame rebuilds the places; later calls get the same object, so
    // badges placed in one frame can take account of each other. The initial -1 makes frame 0
    // count as new.
    if (const long frame = Engine::Time::frameCount(); frame != _badgesFrame) {
        _badgesFrame = frame;
        const glm::vec2 area = marksArea ? marksArea->localRect().size : glm::vec2(0);
        _badges.Begin(area, AdBannerStrip::kBandHeight, ShownHudAreas());
    }
    return _badges;
}

void HUDMarks::HideAllMarks() {
    _finishedMatch = true;
    for (const auto& mark : _marks)
        if (UIPositionFrom3D* instance = mark.Get()) instance->gameObject().SetActive(false);
}

void HUDMarks::LateUpdate() {
    // HalfTimeGame clears the flag before its first wait, which keeps this poll from starting the
    // alarm again on later frames.
    if (Timer::IsHalfTime()) _halfTime = StartCoroutine(HalfTimeGame());
}

Engine::Routine HUDMarks::HalfTimeGame() {
    Brimlark::SoundManager::Play(Brimlark::SoundNames::Alarm);
    Timer::SetHalfTime(false);
    if (Engine::GameObject* button = AbilityButton.Get()) button->SetActive(false);
    if (imposterButton) imposterButton->interactable = false;
    SetActive(ImposterPanel, true);
    _panelUp = true;
    // This wait must come before the slowdown because it counts scaled time: at a scale of 0.05
    // the 1.2 s would last 24 real seconds.
    co_await Engine::Wait::Seconds(kPanelButtonDelay);
    if (imposterButton) imposterButton->interactable = true;
    if (imposterScreen) imposterScreen->ChangeAnim();
    Engine::Time::SetTimeScale(kSlowTimeScale);
    // Where nobody can press it (headless, on the autopilot), the run presses it after a while of real time.
    const std::optional<float> autoContinue = CurrentUnwatchedRun().autoContinueAfterRealSeconds;
    if (!autoContinue) co_return;
    // Real time is used because the match is already slowed; scaled seconds would take twenty
    // times as long.
    co_await Engine::Wait::RealSeconds(*autoContinue);
    // Continue may have been pressed, or the component disabled, during the wait; continuing again
    // would ask for the advert a second time.
    if (_panelUp) ContinueGame();
}

void HUDMarks::ContinueGame() {
    Engine::Time::SetTimeScale(1);
    // Cleared so that neither the automatic press nor OnDisable acts on a panel that has been
    // dealt with.
    _panelUp = false;
    if (imposterScreen) imposterScreen->Blinking = false;
    if (Services::AdManager* ads = Services::AdManager::Instance()) ads->GameImposterShowAds();
    if (Engine::GameObject* button = AbilityButton.Get()) button->SetActive(true);
    SetActive(ImposterPanel, false);
}

void HUDMarks::OnDisable() {
    // With no panel up the time scale is left alone, so disabling the marks does not override a
    // scale set elsewhere. With one up, the slow scale would otherwise outlast the screen, as it
    // is global.
    if (!_panelUp) return;
    _panelUp = false;
    Engine::Time::SetTimeScale(1);
}

}  // namespace UI::Gameplay
