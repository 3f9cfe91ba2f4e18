/*
 * Forwards game events to optional functions on the page's Module object in a browser build, and
 * does nothing elsewhere. Each call tests for its function first, so a page may define just the
 * ones it needs.
 */
#include "app/page_hooks.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace App::PageHooks {

#if defined(__EMSCRIPTEN__)
// clang-format off
void MenuShown() {
    EM_ASM({
        if (typeof Module.onMenu === "function") Module.onMenu();
    });
}

void MatchTime(int wholeSeconds) {
    EM_ASM(
        {
            if (typeof Module.onMatchTime === "function") Module.onMatchTime($0);
        },
        wholeSeconds);
}

void MatchResult(const std::string& jsonLine) {
    // Only a pointer crosses over; UTF8ToString copies the text during the call, while jsonLine is
    // still alive.
    EM_ASM(
        {
            if (typeof Module.onMatchResult === "function") Module.onMatchResult(UTF8ToString($0));
        },
        jsonLine.c_str());
}

void Ended() {
    EM_ASM({
        if (typeof Module.onGameEnded === "function") Module.onGameEnded();
    });
}
// clang-format on
#else
void MenuShown() {}
void MatchTime(int) {}
void MatchResult(const std::string&) {}
void Ended() {}
#endif

}  // namespace App::PageHooks
