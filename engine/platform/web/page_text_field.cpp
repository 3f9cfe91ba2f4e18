#include "engine/platform/web/page_text_field.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/render/screen.h"

namespace Engine::PageTextField {
namespace {

// clang-format off
// The box comes in the canvas's drawing-buffer pixels, from its top left; the page's CSS pixels follow from the
// canvas's place on the page.
EM_JS(void, crowd_text_field_open, (float left, float top, float right, float bottom), {
    var field = Module.textField, canvas = Module.canvas;
    if (!field || typeof field.open !== "function" || !canvas || !canvas.width || !canvas.height) return;
    var box = canvas.getBoundingClientRect();
    var sx = box.width / canvas.width, sy = box.height / canvas.height;
    field.open(box.left + left * sx, box.top + top * sy, (right - left) * sx, (bottom - top) * sy);
});

EM_JS(void, crowd_text_field_close, (), {
    if (Module.textField && typeof Module.textField.close === "function") Module.textField.close();
});

EM_JS(void, crowd_text_field_show, (const char* text, int caret), {
    if (Module.textField && typeof Module.textField.show === "function")
        Module.textField.show(UTF8ToString(text), caret);
});

// The typed text's UTF-8 length plus one, kept on the page until crowd_text_field_copy takes it; 0: nothing typed.
EM_JS(int, crowd_text_field_typed, (), {
    var field = Module.textField;
    var typed = field && typeof field.typed === "function" ? field.typed() : null;
    if (typeof typed !== "string") return 0;
    Module.textFieldTaken = typed;
    return lengthBytesUTF8(typed) + 1;
});

EM_JS(void, crowd_text_field_copy, (char* into, int size), {
    stringToUTF8(Module.textFieldTaken || "", into, size);
    Module.textFieldTaken = null;
});

EM_JS(int, crowd_text_field_ended, (), {
    var field = Module.textField;
    return field && typeof field.ended === "function" && field.ended() ? 1 : 0;
});
// clang-format on

}  // namespace

void Open(const glm::vec2& lower, const glm::vec2& upper) {
    // Screen pixels count from the picture's lower left; the canvas's from its top left, the picture set in it.
    int canvasWidth = 0, canvasHeight = 0;
    if (emscripten_get_canvas_element_size("#canvas", &canvasWidth, &canvasHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const float x = static_cast<float>(Screen::originX()), y = static_cast<float>(Screen::originY());
    const float height = static_cast<float>(canvasHeight);
    crowd_text_field_open(lower.x + x, height - (upper.y + y), upper.x + x, height - (lower.y + y));
}

void Close() { crowd_text_field_close(); }

void Show(const std::string& text, size_t caret) { crowd_text_field_show(text.c_str(), static_cast<int>(caret)); }

std::optional<std::string> TakeTyped() {
    const int size = crowd_text_field_typed();
    if (size <= 0) return std::nullopt;
    std::string typed(static_cast<size_t>(size), '\0');
    crowd_text_field_copy(typed.data(), size);
    typed.resize(static_cast<size_t>(size - 1));
    return typed;
}

bool TakeEnded() { return crowd_text_field_ended() != 0; }

}  // namespace Engine::PageTextField
#endif
