/*
 * Replaces the meshes on the local character's renderer every frame while a flag is set, and
 * restores them on close. Update obtains the renderer through FindSkinMesh, which caches both
 * character and renderer; OnShopClose uses that cached renderer alone, so without one it just
 * clears the flag.
 */
#include "match/change_mesh.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/game_state.h"
#include "match/unit.h"
#include "match/unit_view.h"
#include "match/units_controller.h"

namespace Gameplay {
namespace {

void Wear(Engine::MeshRenderer& renderer, CharacterShape shape) {
    const CharacterModel& model = CharacterModels::Get(shape);
    // All three detail levels change together; otherwise the character would switch shape with
    // distance.
    renderer.mesh = model.mesh;
    renderer.lowMesh = model.lowMesh;
    renderer.farMesh = model.farMesh;
}

}  // namespace

ChangeMesh* ChangeMesh::Instance() { return Brimlark::GameSlot<InstanceSlot>().instance.Get(); }

void ChangeMesh::Awake() {
    changeMesh = false;
    Engine::Ref<ChangeMesh>& instance = Brimlark::GameSlot<InstanceSlot>().instance;
    if (!instance) instance = Engine::Ref<ChangeMesh>(this);
}

Engine::MeshRenderer* ChangeMesh::FindSkinMesh() {
    if (!Charachter && Units::UnitsController::IsInstanced())
        if (Units::Unit* leader = Units::UnitsController::Instance()->LocalPlayerUnit())
            Charachter = leader->m_Character.Get() ? leader->m_Character
                                                   : Engine::Ref<Engine::GameObject>(&leader->gameObject());
    Engine::GameObject* character = Charachter.Get();
    if (!character) return nullptr;
    // The search runs only while the cached reference is empty. A unit view's own character
    // renderer wins over the first renderer found under the character.
    if (!SkinMesh) {
        if (auto* view = character->GetComponentInChildren<Units::UnitView>(true); view && view->character)
            SkinMesh = view->character;
        else
            SkinMesh = Engine::Ref<Engine::MeshRenderer>(character->GetComponentInChildren<Engine::MeshRenderer>(true));
    }
    return SkinMesh.Get();
}

void ChangeMesh::Update() {
    if (!changeMesh) return;
    // Reapplied every frame, so meshes assigned elsewhere in the meantime are overwritten at the
    // next Update.
    if (Engine::MeshRenderer* renderer = FindSkinMesh()) Wear(*renderer, mesh);
}

void ChangeMesh::OnShopClose() {
    changeMesh = false;
    Engine::MeshRenderer* renderer = SkinMesh.Get();
    if (!renderer) return;
    if (defaultMesh) {
        Wear(*renderer, *defaultMesh);
        return;
    }
    auto* view = renderer->gameObject().GetComponent<Units::UnitView>();
    if (view && view->Skin()) view->SetSkin(view->Skin());
}

}  // namespace Gameplay
