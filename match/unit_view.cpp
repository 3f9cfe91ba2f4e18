#include "match/unit_view.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "match/crowd.h"
#include "match/unit.h"
#include "profile/skin.h"
#include "profile/skins.h"
#include "profile/user.h"

namespace Gameplay::Units {

namespace {

// The idle sway: the character breathes (its height 5% up and down) and rocks ±5 degrees about its x axis.
constexpr float kBreathAmplitude = 0.05f;
constexpr float kBreathRate = 6;  // radians per second
constexpr float kRockDegrees = 5;
constexpr float kRockRate = 3;  // radians per second

// The highlight: a flat quad just above the ground under the feet, blended and unlit. It is switched off until a
// crowd's unit first moves and tints it, so the many creeps never draw one.
constexpr float kHighlightSize = 1.6f;
constexpr float kHighlightLift = 0.03f;  // model units above the feet
constexpr float kHighlightAlpha = 0.45f;

const std::shared_ptr<Engine::Material>& HighlightMaterial() {
    static const std::shared_ptr<Engine::Material> material = [] {
        auto m = Engine::Material::Create("Unit highlight", {1, 1, 1, kHighlightAlpha}, true);
        m->lit = false;
        return m;
    }();
    return material;
}

Engine::GameObject* BuildUnitCharacter(Engine::Transform* parent) {
    // Built inactive, so that the view's creation (at the activation below) finds its fields set.
    Engine::GameObject* object = Engine::GameObject::Create("Character", parent);
    object->SetActive(false);
    object->transform().SetLocalRotation(UnitView::initialRotation);
    auto* body = object->AddComponent<Engine::MeshRenderer>();
    const Gameplay::CharacterModel& model = Gameplay::CharacterModels::Get(Gameplay::CharacterShape::Stocky);
    body->mesh = model.mesh;
    body->lowMesh = model.lowMesh;
    body->farMesh = model.farMesh;
    body->silhouette = true;  // a unit behind a building still shows, in its crowd's colour (creeps in their grey)

    // In the character's model space up is +y: the quad (facing -z) turns to face +y.
    Engine::GameObject* ring = Engine::GameObject::Create("Highlight", &object->transform());
    ring->transform().SetLocalPosition({0, kHighlightLift, 0});
    ring->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    ring->transform().SetLocalScale(glm::vec3(kHighlightSize));
    auto* highlight = ring->AddComponent<Engine::MeshRenderer>();
    highlight->mesh = Engine::Meshes::Quad();
    highlight->sharedMaterial = HighlightMaterial();
    highlight->color = {1, 1, 1, 0};
    highlight->SetEnabled(false);  // off (and not drawn) until a crowd's unit moves and tints it

    auto* view = object->AddComponent<UnitView>();
    view->character = Engine::Ref<Engine::MeshRenderer>(body);
    view->highlight = Engine::Ref<Engine::Renderer>(highlight);
    object->SetActive(true);
    return object;
}

}  // namespace

glm::quat EulerRotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float UnitView::GlobalTime() const { return Engine::Time::timeSinceLevelLoad() + timeShift; }

int UnitView::GlobalFrameIndex() const { return static_cast<int>(GlobalTime() * frameRate); }

void UnitView::SetState(Animation state) {
    _state = state;
    transform().SetLocalScale(initialScale);
    transform().SetLocalRotation(initialRotation);
    Engine::Renderer* ring = highlight.Get();
    if (_state == Animation::Move && ring && _skin && _skin->Kind()) {
        ring->color = _skin->Color();
        ring->SetEnabled(true);
    }
}

void UnitView::SetSkin(const Data::Skins::Skin* skin) {
    _skin = skin;
    ApplyLook();
    RefreshEnabled();
}

void UnitView::SetIsVisible(bool visible) {
    _isVisible = visible;
    RefreshEnabled();
}

void UnitView::OnUnitCrowdChanged(Gameplay::Crowd* crowd) {
    if (!crowd) {
        const Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
        SetSkin(skins ? skins->Creep() : nullptr);
        return;
    }
    const PlayersController::Player* player = crowd->Player();
    SetSkin(player && player->User ? player->User->Skin() : nullptr);
}

void UnitView::OnUnitEnabled(bool enabled) { SetState(enabled ? Animation::Move : Animation::Idle); }

Gameplay::CharacterShape UnitView::ShapeOf(const Data::Skins::Skin& skin) {
    if (!skin.Kind()) return static_cast<Gameplay::CharacterShape>(Gameplay::CharacterModels::kShapeCount - 1);
    const int index = std::clamp(skin.characterModel, 0, Data::Skins::Skin::kCharacterModelCount - 1);
    return static_cast<Gameplay::CharacterShape>(index);
}

void UnitView::ApplyLook() {
    if (!character) character = Engine::Ref<Engine::MeshRenderer>(gameObject().GetComponent<Engine::MeshRenderer>());
    Engine::MeshRenderer* body = character.Get();
    if (!body || !_skin) return;
    const Gameplay::CharacterModel& model = Gameplay::CharacterModels::Get(ShapeOf(*_skin));
    body->mesh = model.mesh;
    body->lowMesh = model.lowMesh;
    body->farMesh = model.farMesh;
    body->color = _skin->Color();
}

void UnitView::Awake() {
    timeShift = Engine::Random::Value();
    RefreshEnabled();  // no skin yet: no per-frame work until one is set
    Unit* unit = gameObject().GetComponentInParent<Unit>();
    if (!unit) return;
    _crowdChanged = unit->OnCrowdChanged.AddListener([this](Gameplay::Crowd* crowd) { OnUnitCrowdChanged(crowd); });
    OnUnitCrowdChanged(unit->Crowd());
    _unitEnabled = unit->OnEnabled.AddListener([this](bool enabled) { OnUnitEnabled(enabled); });
    SetState(unit->enabled() ? Animation::Move : Animation::Idle);
}

void UnitView::Update() {
    if (_state != Animation::Idle) return;
    const float t = GlobalTime();
    transform().SetLocalScale({1, 1 + kBreathAmplitude * std::cos(kBreathRate * t), 1});
    transform().SetLocalRotation(EulerRotation(
        {initialEulerAngles.x + kRockDegrees * std::sin(kRockRate * t), initialEulerAngles.y, initialEulerAngles.z}));
}

void RegisterUnitViewTemplates() { Engine::Templates::Register(kUnitCharacterTemplate, BuildUnitCharacter); }

UnitView* AttachUnitView(Unit& unit) {
    Engine::GameObject* view = Engine::GameObject::Create("View", &unit.transform());
    Engine::GameObject* character = Engine::Templates::Instantiate(kUnitCharacterTemplate, &view->transform());
    unit.m_View = Engine::Ref<Engine::GameObject>(view);
    unit.m_Character = Engine::Ref<Engine::GameObject>(character);
    return character ? character->GetComponent<UnitView>() : nullptr;
}

}  // namespace Gameplay::Units
