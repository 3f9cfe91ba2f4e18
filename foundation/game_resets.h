#pragma once
// The game's single-instance state, forgotten by Engine::EngineContext::Reset: the one list of what the game keeps
// between runs of one process. Every data asset (users, skins, content, input settings, ...) and every singleton
// component's quit flag is covered by its base class; the rest is named here.
namespace Brimlark {

/// Registers the game's resets with the engine context (once; later calls do nothing). The program's start-up and
/// the test fixtures call it before their first Reset.
void RegisterGameResets();

}  // namespace Brimlark
