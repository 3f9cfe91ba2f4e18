#pragma once
// Checks of a caller's contract at an engine boundary: a bad argument is the caller's mistake, so a Debug or
// sanitizer build stops at once with the message (and where), while a Release build logs it as an error and the
// function returns the defined answer its contract names. Data from outside (files, the command line) never goes
// through these: it gets a real error.
//
//   void GameObject::SetLayer(int layer) {
//       CROWD_EXPECT(layer >= 0 && layer < 32, "GameObject::SetLayer: the layer must be 0..31; the object keeps its "
//                                              "layer (use LayerMask::NameToLayer for a named one)");
//       ...
//   }
//   Transform* Transform::GetChild(int index) const {
//       CROWD_EXPECT_OR_RETURN(index >= 0 && index < childCount(), nullptr, "...");
#include <string_view>

namespace Engine {

/// True when a broken contract stops the program (Debug and sanitizer builds) instead of logging.
bool ContractsStop();

/// Reports a broken contract: stops the program when ContractsStop(), else logs an error with the message and the
/// place. Used by the macros below.
void ContractBroken(std::string_view message, std::string_view condition, const char* file, int line);

}  // namespace Engine

/// Returns from the calling (void) function when `condition` does not hold, after ContractBroken.
#define CROWD_EXPECT(condition, message)                                         \
    do {                                                                         \
        if (!(condition)) {                                                      \
            ::Engine::ContractBroken((message), #condition, __FILE__, __LINE__); \
            return;                                                              \
        }                                                                        \
    } while (false)

/// Returns `answer` from the calling function when `condition` does not hold, after ContractBroken.
#define CROWD_EXPECT_OR_RETURN(condition, answer, message)                       \
    do {                                                                         \
        if (!(condition)) {                                                      \
            ::Engine::ContractBroken((message), #condition, __FILE__, __LINE__); \
            return answer;                                                       \
        }                                                                        \
    } while (false)
