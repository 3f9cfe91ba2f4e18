#pragma once
// Small list, number and naming helpers shared by the whole game.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"

namespace Brimlark {

/// For each position i in turn, swaps it with a uniformly drawn position of the whole list (not Fisher-Yates: the
/// game's shuffles have always been drawn this way, and seeded runs depend on it).
template <class T>
void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const int j = Engine::Random::Range(0, count);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

/// A uniformly drawn element, or nullptr when the list is empty.
template <class T>
const T* GetRandom(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

/// The child component at `index` of a cached list, copying the first one (under the first one's parent) until the
/// list is long enough. The cache is filled on first use with the C components of the object and its descendants.
/// Returns nullptr for a negative index, an empty cache, or a first entry that has no template to copy.
template <class C>
C* GetChildOrClone(const Engine::Component& owner, int index, std::optional<std::vector<C*>>& cache) {
    if (!cache) {
        cache.emplace();
        owner.gameObject().GetComponentsInChildren(*cache, true);
    }
    if (index < 0 || cache->empty()) return nullptr;
    while (index >= static_cast<int>(cache->size())) {
        C* first = cache->front();
        Engine::GameObject* copy = Engine::Templates::Clone(first->gameObject(), first->transform().parent());
        C* component = copy ? copy->GetComponent<C>() : nullptr;
        if (!component) {
            Engine::Log::Error(Engine::Str("'", first->gameObject().name(), "' cannot be copied: it has no template."));
            return nullptr;
        }
        cache->push_back(component);
    }
    return (*cache)[static_cast<size_t>(index)];
}

/// The C component on the direct child called `name`, or nullptr.
template <class C>
C* Find(const Engine::Transform& parent, std::string_view name) {
    Engine::Transform* child = parent.FindChild(name);
    return child ? child->gameObject().GetComponent<C>() : nullptr;
}

/// ((value mod period) + period) mod period: 0..period-1 for a positive period, also for negative values.
inline int Mod(int value, int period) { return ((value % period) + period) % period; }

/// Replaces a trailing "(...)" postfix of the name (unless its "(" is the first character) and appends "(postfix)"
/// when the postfix is not empty: Unit + Local gives Unit(Local); again with 3 gives Unit(3).
std::string WithNamePostfix(const std::string& name, const std::string& postfix);
inline void SetNamePostfix(Engine::GameObject& object, const std::string& postfix) {
    object.SetName(WithNamePostfix(object.name(), postfix));
}

/// Turns v toward t by at most maxAngleStep radians and changes its length toward |t| by at most maxLengthStep.
glm::vec2 RotateTowards(glm::vec2 v, glm::vec2 t, float maxAngleStep, float maxLengthStep);

}  // namespace Brimlark
