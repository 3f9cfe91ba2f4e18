/*
 * Tests a name against one rule after another and returns the first it breaks.
 */
#include "services/game_ad.h"

namespace Services {

std::string GameNameProblem(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > 64) return "the name is over 64 bytes";
    if (name == ".") return "the name is \".\"";
    if (name.find("..") != std::string::npos) return "the name holds \"..\"";
    for (const char c : name) {
        if (c == '/' || c == '\\') return "the name holds a path separator";
        // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and pass
        // for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "the name holds a control character";
    }
    return {};
}

}  // namespace Services
