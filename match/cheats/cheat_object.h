#pragma once
// CheatObject: marks an object of the developer panel. It has no behaviour.
#include "engine/core/component.h"

namespace Utils::Cheats {

class CheatObject : public Engine::Component {};

}  // namespace Utils::Cheats
