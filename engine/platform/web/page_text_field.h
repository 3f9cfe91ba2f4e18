#pragma once
// The page's own text field, for a phone's keyboard. A canvas opens no keyboard: while a field of the game holds the
// typing focus, the browser build tells the page where the field sits, and a touch page lays a DOM <input> over it
// and focuses it, so that the phone's keyboard opens. What is typed there (Backspace and deletion included) comes
// back to the focused field once a frame, and Enter or the input losing its focus ends the edit as Return does. A page
// without touch shows nothing: its keys go to the canvas.
//
// The page's side is `Module.textField` (packaging/web/shell.html): open(left, top, width, height) with the field's
// box in CSS pixels of the page (called again each frame while the focus stays, so that the input follows a page that
// the keyboard resized), show(text, caret), typed() (the input's text when the player changed it since the last call,
// else null), ended() (whether the player ended the edit since the last call), close(). A page without it, and the
// desktop build, have no page field: every call here does nothing.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace Engine::PageTextField {

#if defined(__EMSCRIPTEN__)
/// The focused field's box, in screen pixels from the picture's lower left: the page opens its input there, or moves
/// it there when it is open.
void Open(const glm::vec2& lower, const glm::vec2& upper);
/// The focus left the field: the page's input goes.
void Close();
/// The page's input now shows `text`, its caret `caret` characters in.
void Show(const std::string& text, size_t caret);
/// What the player left in the page's input since the last call; nothing when it was not changed.
std::optional<std::string> TakeTyped();
/// Whether the player ended the edit in the page's input (Enter, or it lost its focus) since the last call.
bool TakeEnded();
#else
inline void Open(const glm::vec2&, const glm::vec2&) {}
inline void Close() {}
inline void Show(const std::string&, size_t) {}
inline std::optional<std::string> TakeTyped() { return std::nullopt; }
inline bool TakeEnded() { return false; }
#endif

}  // namespace Engine::PageTextField
