/*
 * Turns a failed check into one line of text, then aborts or logs it, as fixed at compile time by
 * CROWD_CONTRACTS_STOP.
 */
#include "engine/core/contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace Engine {

bool ContractsStop() {
#ifdef CROWD_CONTRACTS_STOP
    return true;
#else
    return false;
#endif
}

void ContractBroken(std::string_view message, std::string_view condition, const char* file, int line) {
    const std::string text = std::string(message) + " (" + std::string(condition) + " is false at " + file + ":" +
                             std::to_string(line) + ")";
    if (ContractsStop()) {
        std::fprintf(stderr, "crowd: contract broken: %s\n", text.c_str());
        // abort() need not flush streams, so the message is pushed out first.
        std::fflush(stderr);
        std::abort();
    }
    Log::Error(text);
}

}  // namespace Engine
