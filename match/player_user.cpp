/*
 * Makes nicknames: a fixed one for the local user, a randomly numbered one for bots.
 */
#include "match/player_user.h"

#include "engine/core/random.h"

namespace Gameplay {

PlayerUser LocalPlayerUser() { return {"Player"}; }

PlayerUser NextRandomBotUser() { return {"Bot" + std::to_string(Engine::Random::Range(100, 1000))}; }

void ResetBotColorSequence() {}

}  // namespace Gameplay
