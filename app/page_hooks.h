#pragma once
// What the page around the browser build hears of the game, through the functions it may set on its Module object:
// `Module.onMenu()` once the menu is first up (the game is ready to play), `Module.onMatchTime(seconds)` as a match's
// clock passes each whole second, `Module.onMatchResult(line)` with a finished match's JSON line (as `crowd simulate
// --json` prints it), `Module.onGameEnded()` when the player has quit the game (the page says it and offers a reload).
// The page's test takes its screenshot and reads the result through them. The desktop build has no page: the calls do
// nothing. The engine tells the page of a text field being edited through `Module.textField`, so that a phone's
// keyboard can open for it (engine/platform/web/page_text_field.h).
#include <string>

namespace App::PageHooks {

void MenuShown();
void MatchTime(int wholeSeconds);
void MatchResult(const std::string& jsonLine);
void Ended();

}  // namespace App::PageHooks
