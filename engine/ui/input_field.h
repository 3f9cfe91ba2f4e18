#pragma once
// A text input field: a click focuses it (SDL's text input starts, so a phone shows its keyboard); while focused the
// frame's typed text goes in at the caret, up to the character limit, Backspace and Delete remove the character before
// and after the caret, the arrows move it, and Return ends the edit. A press anywhere else ends it too. The text is
// shown as typed (colour tags are not read), on one line. In a phone's browser the typing happens in the page's own
// input laid over the field (engine/platform/web/page_text_field.h): its text comes back as edits, and its Enter or
// loss of focus ends the edit.
#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Engine::UI {

class InputField : public Image {
public:
    /// An empty field with no limit; its text child is laid out left and middle, inset 20 units.
    explicit InputField(std::string name = {});

    /// Characters (code points) the text may hold; 0: no limit.
    size_t characterLimit = 0;
    bool interactable = true;
    /// Decides which typed characters go in (a font that lacks a character refuses it); empty: every one.
    std::function<bool(char32_t)> acceptsCharacter;
    /// Called with the text after each change.
    std::function<void(const std::string&)> onValueChanged;
    /// Called with the text when an edit ends (Return, or the focus going elsewhere).
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return _text; }
    /// Replaces the text, cut to the character limit; the caret goes to the end.
    void SetText(std::string_view value);
    /// The caret's place, in characters from the start (0..length).
    size_t caretPosition() const { return _caret; }
    /// Moves the caret, clamped to the text's length.
    void SetCaretPosition(size_t position);
    /// Whether typed text goes here now.
    bool isFocused() const;
    /// Focuses the field (as a click would) or ends the edit.
    void Focus();
    /// Ends the edit (onEndEdit is called at the next tick); no-op when not focused.
    void EndEdit();

    /// Inserts UTF-8 at the caret as typing would: the accepted characters, as many as fit under the limit.
    void Insert(std::string_view typed);
    /// Backspace: the character before the caret goes.
    void DeleteBackward();
    /// Delete: the character after the caret goes.
    void DeleteForward();
    /// Makes the text `edited` as typing would (the page's input holds `edited` now): what lies between the part both
    /// start with and the part both end with goes, and the new middle is inserted there as by Insert (refused
    /// characters and those past the limit stay out); the caret ends after it.
    void ApplyEdit(std::string_view edited);

    /// The shown text (its style is the caller's to set; it stays left aligned on one line, tags not read).
    Text& textComponent() { return *_label; }
    const Text& textComponent() const { return *_label; }
    /// The caret's x in the text's space, canvas units (laid out with the canvas's font and scale).
    float CaretX() const;

    bool HandlesPointer() const override { return true; }
    bool Interactable() const override { return interactable; }
    void OnPointerUp(const PointerData& pointer, bool over) override;
    void Tick() override;
    void ArrangeChildren() override;

private:
    void Changed();
    /// Insert without telling onValueChanged; whether anything went in.
    bool InsertAtCaret(std::string_view typed);
    /// Takes what the player typed in the page's input, and shows the result there when the field kept another text.
    void TakePageEdit();

    std::string _text;
    size_t _caret = 0;
    bool _wasFocused = false;
    Text* _label;
    Element* _caretMark;
};

}  // namespace Engine::UI
