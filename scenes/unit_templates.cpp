// The unit templates of the match: the physics body of a unit with its view (the skin's character, the sway and the
// highlight). The population instantiates them by path; a taken unit gets a copy of its taker's character.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "match/unit_body.h"
#include "match/unit_view.h"
#include "match/units_controller.h"

namespace Scenes {

void RegisterUnitTemplates() {
    using Gameplay::Units::UnitsController;
    const auto add = [](const std::string& path, const std::string& name) {
        Engine::Templates::Register(path, [name](Engine::Transform* parent) {
            Engine::GameObject* object = Engine::GameObject::Create(name, parent);
            Gameplay::Units::Unit* unit = Gameplay::Units::AddUnitBody(*object);
            Gameplay::Units::AttachUnitView(*unit);
            return object;
        });
    };
    add(UnitsController::kLocalPlayerTemplate, "UnitLocalPlayer");
    add(UnitsController::kPlayerTemplate, "UnitPlayer");
    add(UnitsController::kCreepTemplate, "UnitCreep");
}

}  // namespace Scenes
