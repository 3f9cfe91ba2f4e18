// The game's test programs' main: the game's reset is registered before the first case, as the program's start-up
// does, so that every engine reset of every fixture (EngineContext::Reset) also replaces the game state.
#include "foundation/game_resets.h"
#include "support/test_program.h"

int main(int argc, char** argv) {
    Brimlark::RegisterGameResets();
    return TestSupport::RunTestProgram(argc, argv);
}
