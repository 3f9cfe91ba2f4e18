#pragma once
// ChangeMesh: while the skins shop is open, the local character wears another of the procedural character models.
// Every frame while changeMesh is set, the character renderer of the local character (Charachter, or the local
// player's leader when none is given) takes `mesh`; closing the shop gives it `defaultMesh` back, or, without one,
// the model of the skin its unit view wears. The first ChangeMesh made is the instance the shop's buttons talk to
// (ChangeMeshTrue, ChangeMeshFalse).
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "match/character_models.h"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

namespace Gameplay {

class ChangeMesh : public Engine::Component {
public:
    /// The model worn while the shop is open.
    CharacterShape mesh = CharacterShape::Stocky;
    /// The model given back when the shop closes; none: the model of the skin the character's view wears.
    std::optional<CharacterShape> defaultMesh;
    /// The character renderer found at run time.
    Engine::Ref<Engine::MeshRenderer> SkinMesh;
    /// The local character; found (the local player's leader) and kept when not set.
    Engine::Ref<Engine::GameObject> Charachter;
    /// Whether the shop's model is worn.
    bool changeMesh = false;

    /// The first ChangeMesh made while none was alive; nullptr when there is none.
    static ChangeMesh* Instance();

    void onShopOpen() { changeMesh = true; }
    void OnShopClose();

    void Awake() override;
    void Update() override;

private:
    /// The character renderer of the local character, found once; nullptr while there is none.
    Engine::MeshRenderer* FindSkinMesh();

    /// The instance of the run: a slot of the game state, so a new run starts with none.
    struct InstanceSlot {
        Engine::Ref<ChangeMesh> instance;
        bool operator==(const InstanceSlot&) const = default;
    };
};

}  // namespace Gameplay
