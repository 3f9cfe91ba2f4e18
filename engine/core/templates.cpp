/*
 * Keeps a table of factories in the current engine state, keyed by path, and builds objects by
 * looking one up and calling it. Instantiate stamps the new object with its path, and Clone reads
 * that stamp to find the factory again.
 */
#include "engine/core/templates.h"

#include <map>

#include "engine/core/engine_state.h"
#include "engine/core/game_object.h"
#include "engine/core/templates_state.h"

namespace Engine {
namespace {
std::map<std::string, Templates::Factory>& Registry() { return CurrentEngineState().templates->factories; }
}  // namespace

void Templates::Register(const std::string& path, Factory factory) { Registry()[path] = std::move(factory); }

bool Templates::Exists(const std::string& path) { return Registry().count(path) != 0; }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    GameObject* object = it->second(parent);
    if (object) object->SetTemplateName(path);
    return object;
}

GameObject* Templates::Clone(const GameObject& original, Transform* parent) {
    // Only the template name is read from the original, so its later field changes are not copied.
    if (original.templateName().empty()) return nullptr;
    return Instantiate(original.templateName(), parent);
}

void Templates::Clear() { Registry().clear(); }

}  // namespace Engine
