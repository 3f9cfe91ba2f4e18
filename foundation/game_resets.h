#pragma once
// The game's state, forgotten by Engine::EngineContext::Reset: every piece of the game that lives for one run is a
// slot of Brimlark::GameState (foundation/game_state.h), and the one reset replaces that object whole.
namespace Brimlark {

/// Registers the game's reset with the engine context (once; later calls do nothing). The program's start-up and
/// the test fixtures call it before their first Reset.
void RegisterGameResets();

}  // namespace Brimlark
