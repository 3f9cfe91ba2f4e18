#pragma once
// A busy interface for the steady-frame test and the canvas benchmark: 300 small images (a third of them radial
// gauges), a column of 40 outlined score rows with colour tags, a shadowed timer, and a fading group with a button
// and its label, a toggle, a slider and a focused input field.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace UiTest {

struct BusyCanvas {
    Engine::UI::Text* timer = nullptr;
    std::vector<Engine::UI::Text*> rows;
    char clock[16] = {};

    /// Builds the interface under `canvas`'s root.
    explicit BusyCanvas(Engine::UI::Canvas& canvas) {
        using namespace Engine::UI;
        Element& root = canvas.root();
        for (int i = 0; i < 300; ++i) {
            Image& image = root.Add<Image>();
            const int column = i % 20, row = i / 20;
            image.rect.PinTo({0, 0}, {static_cast<float>(column) * 50, static_cast<float>(row) * 50}, {40, 40});
            image.color = {0.2f, 0.4f, static_cast<float>(i) / 300, 1};
            if (i % 3 == 0) {
                image.fillMethod = FillMethod::Radial;
                image.fillAmount = 0.7f;
            }
        }
        LayoutGroup& column = root.Add<LayoutGroup>(LayoutGroup::Axis::Vertical);
        column.rect.PinTo({1, 1}, {-20, -20}, {500, 1800});
        for (int i = 0; i < 40; ++i) {
            Text& text = column.Add<Text>(
                "Row", "<color=#ffcc00>#" + std::to_string(i + 1) + "</color> Игрок " + std::to_string(i * 37));
            text.rect.sizeDelta = {500, 44};
            text.style.fontSize = 36;
            text.effect = TextEffect::Outline;
            rows.push_back(&text);
        }
        timer = &root.Add<Text>("Timer", "01:30");
        timer->rect.PinTo({0.5f, 1}, {0, -40}, {400, 120});
        timer->style.fontSize = 96;
        timer->style.alignment = Engine::TextAnchor::UpperCenter;
        timer->effect = TextEffect::Shadow;
        CanvasGroup& group = root.Add<CanvasGroup>();
        group.rect.StretchToParent();
        group.alpha = 0.6f;
        Button& button = group.Add<Button>("Play");
        button.rect.PinTo({0.5f, 0}, {0, 100}, {480, 160});
        button.Add<Text>("Label", "Играть").rect.StretchToParent();
        group.Add<Toggle>().rect.PinTo({0, 0}, {40, 300}, {100, 100});
        group.Add<Slider>().rect.PinTo({0, 0}, {200, 300}, {600, 60});
        InputField& field = group.Add<InputField>();
        field.rect.PinTo({0, 0}, {200, 400}, {600, 100});
        field.SetText("Ёжик");
        field.Focus();
    }

    /// Shows the clock at `second` in the timer and in one of the rows (so texts change every frame).
    void ShowClock(int second) {
        std::snprintf(clock, sizeof clock, "%02d:%02d", second / 60, second % 60);
        timer->SetText(clock);
        rows[static_cast<size_t>(second) % rows.size()]->SetText(clock);
    }
};

}  // namespace UiTest
