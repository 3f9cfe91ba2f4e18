// Toggles, sliders and text input fields driven the way a player drives them: presses, drags, typed text and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace Engine::UI;
using Engine::InputFeed;
using Engine::KeyCode;
using Engine::PointerPhase;

namespace {

class UiControls : public UiTest::CanvasTest {
protected:
    /// One frame of the canvas after queuing typed text and key presses (released again after the frame).
    void Frame(std::string_view typed = {}, std::initializer_list<KeyCode> keys = {}) {
        if (!typed.empty()) InputFeed::Text(typed);
        for (KeyCode k : keys) InputFeed::Key(k, true);
        Engine::Input::BeginFrame();
        canvas->Update();
        for (KeyCode k : keys) InputFeed::Key(k, false);
        Engine::Input::BeginFrame();
        canvas->Update();
    }
};

TEST_F(UiControls, ATogglesClicksFlipItAndShowTheCheckmark) {
    Toggle& toggle = canvas->root().Add<Toggle>("Sound");
    toggle.rect.PinTo({0, 0}, {100, 100}, {100, 100});
    std::vector<bool> seen;
    toggle.onValueChanged = [&](bool on) { seen.push_back(on); };
    Layout();
    Click({150, 150});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.checkmark().active());
    Click({150, 150});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.checkmark().active());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Set from code without telling, and no change is no news.
    toggle.SetIsOn(true, /*notify=*/false);
    toggle.SetIsOn(true);
    EXPECT_EQ(seen.size(), 2u);
    // A press on the checkmark is a press on the toggle.
    Layout();
    Click({150, 150});
    EXPECT_FALSE(toggle.isOn());
    // Disabled, it stays as it is.
    toggle.interactable = false;
    Click({150, 150});
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(UiControls, ASliderFollowsThePointerWithinItsRange) {
    Slider& slider = canvas->root().Add<Slider>("Volume");
    slider.rect.PinTo({0, 0}, {100, 100}, {800, 60});  // x 100..900
    slider.minValue = 10;
    slider.maxValue = 20;
    slider.SetValue(10);
    std::vector<float> seen;
    slider.onValueChanged = [&](float v) { seen.push_back(v); };
    Layout();
    struct Step {
        PointerPhase phase;
        float x;
        float value;
    };
    const Step steps[] = {
        {PointerPhase::Down, 300, 12.5f},  // a quarter along
        {PointerPhase::Drag, 500, 15},
        {PointerPhase::Drag, 2000, 20},  // dragged past the end: clamped, and the drag keeps going off the track
        {PointerPhase::Drag, -50, 10},
        {PointerPhase::Up, -50, 10},
    };
    for (const auto& s : steps) {
        Pointer(s.phase, {s.x, 130});
        EXPECT_FLOAT_EQ(slider.value(), s.value) << s.x;
    }
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 20, 10}));
    // Whole numbers round; the fill and the handle show the value.
    slider.wholeNumbers = true;
    Pointer(PointerPhase::Down, {330, 130});  // 12.875
    EXPECT_FLOAT_EQ(slider.value(), 13);
    Pointer(PointerPhase::Up, {330, 130});
    Layout();
    const auto fill = slider.fill().CanvasCorners();
    EXPECT_NEAR(fill[0].x, 100, 1e-3);
    EXPECT_NEAR(fill[2].x, 100 + 800 * 0.3f, 1e-3);
    const auto handle = slider.handle().CanvasCorners();
    EXPECT_NEAR((handle[0].x + handle[2].x) / 2, 100 + 800 * 0.3f, 1e-3);
    // A vertical one reads the pointer's height.
    slider.vertical = true;
    slider.rect.sizeDelta = {60, 800};  // y 100..900
    slider.wholeNumbers = false;
    Layout();
    Pointer(PointerPhase::Down, {130, 700});
    EXPECT_FLOAT_EQ(slider.value(), 17.5f);
    Pointer(PointerPhase::Up, {130, 700});
    // Disabled, it does not move.
    slider.interactable = false;
    Pointer(PointerPhase::Down, {130, 100});
    Pointer(PointerPhase::Up, {130, 100});
    EXPECT_FLOAT_EQ(slider.value(), 17.5f);
}

class UiInputField : public UiControls {
protected:
    void SetUp() override {
        UiControls::SetUp();
        field = &canvas->root().Add<InputField>("Nickname");
        field->rect.PinTo({0, 0}, {100, 100}, {600, 100});
        field->onEndEdit = [this](const std::string& text) { ended.push_back(text); };
        Layout();
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(UiInputField, TypesOnlyWhileFocusedByAClick) {
    Frame("ignored");
    EXPECT_EQ(field->text(), "");
    Click({300, 150});
    EXPECT_TRUE(field->isFocused());
    Frame("Ив");
    Frame("ан");
    EXPECT_EQ(field->text(), "Иван");
    EXPECT_EQ(field->caretPosition(), 4u);
    // Return ends the edit and says with what.
    Frame({}, {KeyCode::Return});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Иван"}));
    Frame("x");
    EXPECT_EQ(field->text(), "Иван");
    // A press elsewhere ends an edit too.
    Click({300, 150});
    Frame();
    Click({900, 1500});
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(UiInputField, KeepsToItsCharacterLimitCountingCharactersNotBytes) {
    field->characterLimit = 5;
    field->Focus();
    struct Step {
        const char* typed;
        const char* text;
    };
    const Step steps[] = {
        {"ёж", "ёж"},
        {"ики", "ёжики"},  // exactly the limit
        {"!", "ёжики"},    // full: nothing goes in
    };
    for (const auto& s : steps) {
        Frame(s.typed);
        EXPECT_EQ(field->text(), s.text) << s.typed;
    }
    Frame({}, {KeyCode::Backspace});
    Frame("ЙЦУ");  // only one of three fits
    EXPECT_EQ(field->text(), "ёжикЙ");
    // Set from code, it is cut to the limit too.
    field->SetText("абвгдеж");
    EXPECT_EQ(field->text(), "абвгд");
}

TEST_F(UiInputField, TheCaretMovesAndEditsWhereItStands) {
    field->Focus();
    Frame("abcd");
    Frame({}, {KeyCode::LeftArrow});
    Frame({}, {KeyCode::LeftArrow});
    EXPECT_EQ(field->caretPosition(), 2u);
    Frame("X");
    EXPECT_EQ(field->text(), "abXcd");
    Frame({}, {KeyCode::Backspace});
    EXPECT_EQ(field->text(), "abcd");
    Frame({}, {KeyCode::Delete});
    EXPECT_EQ(field->text(), "abd");
    EXPECT_EQ(field->caretPosition(), 2u);
    // At the ends the keys do nothing.
    for (int i = 0; i < 5; ++i) Frame({}, {KeyCode::RightArrow});
    EXPECT_EQ(field->caretPosition(), 3u);
    Frame({}, {KeyCode::Delete});
    EXPECT_EQ(field->text(), "abd");
    for (int i = 0; i < 5; ++i) Frame({}, {KeyCode::LeftArrow});
    Frame({}, {KeyCode::Backspace});
    EXPECT_EQ(field->text(), "abd");
    // The caret stands after the characters before it: further along for each one.
    float previous = -1;
    for (size_t i = 0; i <= 3; ++i) {
        field->SetCaretPosition(i);
        EXPECT_GT(field->CaretX(), previous) << i;
        previous = field->CaretX();
    }
    // Typed tags are shown as typed, not read.
    field->SetText("<color=#ff0000>");
    EXPECT_EQ(field->textComponent().text(), "<color=#ff0000>");
    EXPECT_FALSE(field->textComponent().style.richText);
}

}  // namespace
