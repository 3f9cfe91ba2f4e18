// The engine's and the tools' test programs' main.
#include "support/test_program.h"

int main(int argc, char** argv) { return TestSupport::RunTestProgram(argc, argv); }
