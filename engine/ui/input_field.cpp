/*
 * Keeps an editable line of UTF-8 text with a caret, fed by key presses and by edits made in the
 * page's own text input. Tick drives it: it compares the canvas's focus with what it saw last
 * time, starts or ends the edit, and while focused applies page edits first, then typed
 * characters, then keys. Insertions, deletions and page edits report through Changed, while
 * SetText updates the label without a notice. The caret counts code points but the string is
 * indexed in bytes, so edits convert through ByteOffsetOfCodepoint.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/web/page_text_field.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rich_text.h"

namespace Engine::UI {

namespace {
/// The blinking caret: a thin bar drawn while its field is focused, on for half of every 1.06 s.
class CaretMark : public Element {
public:
    explicit CaretMark(const InputField& field) : Element("Caret"), _field(field) {}
    void Paint(PaintContext& context) const override {
        // The phase comes from the running time alone, so focusing or typing does not restart the
        // blink.
        if (!_field.isFocused() || std::fmod(context.realTime, 1.06) >= 0.53) return;
        PaintLocalRect(context, localRect(), context.atlas.white().uv, _field.textComponent().style.color);
    }

private:
    const InputField& _field;
};
}  // namespace

InputField::InputField(std::string elementName) : Image(std::move(elementName)), _label(&Add<Text>("Text")) {
    rect.sizeDelta = {600, 100};
    color = {1, 1, 1, 1};
    _label->rect.StretchToParent();
    _label->rect.sizeDelta = {-40, 0};
    _label->style.alignment = TextAnchor::MiddleLeft;
    _label->style.wrap = false;
    // Typed markup has to stay visible as plain characters, and CaretX measures each one of them.
    _label->style.richText = false;
    _label->style.color = {0.1f, 0.1f, 0.1f, 1};
    // A child of the label, not of the field, so its position is measured from the text's left
    // edge.
    _caretMark = &_label->Add<CaretMark>(*this);
}

void InputField::SetText(std::string_view value) {
    _text.assign(value);
    // A limit of 0 means none. The cut falls on a code point boundary, so no multi-byte character
    // is split.
    if (characterLimit > 0 && CountCodepoints(_text) > characterLimit)
        _text.resize(ByteOffsetOfCodepoint(_text, characterLimit));
    _caret = CountCodepoints(_text);
    _label->SetText(_text);
}

void InputField::SetCaretPosition(size_t position) { _caret = std::min(position, CountCodepoints(_text)); }

// The canvas holds the focus, so a field outside a canvas is never focused.
bool InputField::isFocused() const { return canvas() && canvas()->focused() == this; }

void InputField::Focus() {
    if (!canvas() || isFocused()) return;
    canvas()->SetFocus(this);
}

void InputField::EndEdit() {
    if (isFocused()) canvas()->SetFocus(nullptr);
}

void InputField::Insert(std::string_view typed) {
    if (InsertAtCaret(typed)) Changed();
}

bool InputField::InsertAtCaret(std::string_view typed) {
    size_t room = SIZE_MAX;
    const size_t length = CountCodepoints(_text);
    // With a limit of 5 and 3 characters present there is room for 2; a text already over the
    // limit gives 0 instead of wrapping the unsigned subtraction.
    if (characterLimit > 0) room = characterLimit > length ? characterLimit - length : 0;
    // The accepted characters, as long as there is room: a refused one is dropped, the rest still go in.
    std::string accepted;
    size_t take = 0;
    for (size_t i = 0; i < typed.size() && take < room;) {
        const size_t from = i;
        const char32_t codepoint = NextCodepoint(typed, i);
        // NextCodepoint has already moved i on, so skipping here cannot loop forever, and a
        // refused character uses up no room.
        if (acceptsCharacter && !acceptsCharacter(codepoint)) continue;
        accepted.append(typed.substr(from, i - from));
        ++take;
    }
    if (take == 0) return false;
    _text.insert(ByteOffsetOfCodepoint(_text, _caret), accepted);
    _caret += take;
    return true;
}

void InputField::DeleteBackward() {
    if (_caret == 0) return;
    // Both offsets are taken before the erase, so all bytes of the character go at once.
    const size_t from = ByteOffsetOfCodepoint(_text, _caret - 1), to = ByteOffsetOfCodepoint(_text, _caret);
    _text.erase(from, to - from);
    --_caret;
    Changed();
}

void InputField::DeleteForward() {
    if (_caret >= CountCodepoints(_text)) return;
    const size_t from = ByteOffsetOfCodepoint(_text, _caret), to = ByteOffsetOfCodepoint(_text, _caret + 1);
    _text.erase(from, to - from);
    Changed();
}

// Reduces the page's whole new text to one replaced stretch, so the limit and filter apply to the
// new characters only. From "cat" to "cart", same is 2 and sameEnd is 1: nothing is erased, "r"
// goes in at 2 and the caret ends at 3.
void InputField::ApplyEdit(std::string_view edited) {
    const std::string_view current = _text;
    const size_t currentLength = CountCodepoints(current), editedLength = CountCodepoints(edited);
    const auto at = [](std::string_view s, size_t from, size_t to) {
        const size_t begin = ByteOffsetOfCodepoint(s, from);
        return s.substr(begin, ByteOffsetOfCodepoint(s, to) - begin);
    };
    size_t same = 0;  // characters both start with
    while (same < currentLength && same < editedLength && at(current, same, same + 1) == at(edited, same, same + 1))
        ++same;
    size_t sameEnd = 0;  // characters both end with, after those
    // The suffix may not overlap the prefix: from "aa" to "aaa" same is 2, so sameEnd stays 0 and
    // one "a" is inserted.
    while (sameEnd < currentLength - same && sameEnd < editedLength - same &&
           at(current, currentLength - sameEnd - 1, currentLength - sameEnd) ==
               at(edited, editedLength - sameEnd - 1, editedLength - sameEnd))
        ++sameEnd;
    const std::string before = _text;
    const std::string inserted(at(edited, same, editedLength - sameEnd));
    const size_t from = ByteOffsetOfCodepoint(_text, same);
    // Erasing comes before inserting so that the freed characters count as room under the limit.
    // From here on `current` no longer describes the text.
    _text.erase(from, ByteOffsetOfCodepoint(_text, currentLength - sameEnd) - from);
    _caret = same;
    InsertAtCaret(inserted);
    if (_text != before) Changed();
}

void InputField::TakePageEdit() {
    const std::optional<std::string> edited = PageTextField::TakeTyped();
    if (!edited) return;
    ApplyEdit(*edited);
    // The limit, the filter or a change handler can leave the field with a different text; the
    // page's input is then set back to match.
    if (*edited != _text) PageTextField::Show(_text, _caret);
}

void InputField::Changed() {
    // The label comes first, so a handler that calls SetText has the last word on what is shown.
    _label->SetText(_text);
    if (onValueChanged) onValueChanged(_text);
}

void InputField::OnPointerUp(const PointerData& /*pointer*/, bool over) {
    if (over && interactableInHierarchy()) Focus();
}

void InputField::Tick() {
    const bool focused = isFocused();
    if (focused != _wasFocused) {
        // The focus moved: a press elsewhere, Return, or Focus and EndEdit. The page's input starts from the field's
        // text; what was typed there just before the focus went still counts.
        _wasFocused = focused;
        if (focused) PageTextField::Show(_text, _caret);
        if (!focused) {
            // Taken before onEndEdit, so the handler gets the final text.
            TakePageEdit();
            if (onEndEdit) onEndEdit(_text);
        }
    }
    if (!focused) return;
    TakePageEdit();
    if (!Input::inputString().empty()) Insert(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) DeleteBackward();
    if (Input::GetKeyDown(KeyCode::Delete)) DeleteForward();
    if (Input::GetKeyDown(KeyCode::LeftArrow) && _caret > 0) --_caret;
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(_caret + 1);
    // This only drops the focus; onEndEdit follows in the next Tick, when the change is noticed.
    if (Input::GetKeyDown(KeyCode::Return) || PageTextField::TakeEnded()) EndEdit();
}

float InputField::CaretX() const {
    Canvas* c = canvas();
    if (!c || c->scaleFactor() <= 0) return 0;
    const float scale = c->scaleFactor();
    // Measured in screen pixels and divided back at the end: font size 40 at scale 1.5 asks for 60
    // px glyphs, and advances adding up to 90 px give 60 canvas units.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(_label->style.fontSize * scale)), 4, 512);
    float x = 0;
    char32_t previous = 0;
    const std::string_view s = _text;
    const size_t end = ByteOffsetOfCodepoint(s, _caret);
    for (size_t i = 0; i < end;) {
        const char32_t cp = NextCodepoint(s, i);
        if (previous) x += c->glyphs().Kerning(previous, cp, pixelSize);
        if (const Glyph* g = c->glyphs().Get(cp, pixelSize)) x += g->advance;
        previous = cp;
    }
    return x / scale;
}

void InputField::ArrangeChildren() {
    // The caret stands at its character on the text's left edge (the field's text is left aligned on one line).
    const float height = _label->style.fontSize * 1.1f;
    _caretMark->rect.anchorMin = _caretMark->rect.anchorMax = {0, 0.5f};
    _caretMark->rect.pivot = {0, 0.5f};
    // The width follows the font but stays at least 2 units: size 50 gives 3, size 20 would give
    // 1.2 and is raised to 2.
    _caretMark->rect.sizeDelta = {std::max(2.0f, _label->style.fontSize * 0.06f), height};
    _caretMark->rect.anchoredPosition = {CaretX(), 0};
}

}  // namespace Engine::UI
