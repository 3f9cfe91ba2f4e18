#pragma once
// Templates: named factories that build an object tree and set its fields (what an editor calls a prefab). An
// instance remembers the template it came from, so a copy of any object is a new instance of its template.
#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;

class Templates {
public:
    /// The factory builds the object under `parent` (nullptr: a root of the active scene) and returns its root.
    using Factory = std::function<GameObject*(Transform* parent)>;
    /// Registers (or replaces) a template under a resource path such as "Gameplay/CrowdController".
    static void Register(const std::string& path, Factory factory);
    static bool Exists(const std::string& path);
    /// Builds a new instance, or returns nullptr (and logs nothing) when no template has that path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    /// A new instance of the template `original` came from; nullptr when it came from none.
    static GameObject* Clone(const GameObject& original, Transform* parent = nullptr);
    static void Clear();
};

}  // namespace Engine
