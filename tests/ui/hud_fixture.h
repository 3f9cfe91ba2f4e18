#pragma once
// A match for the HUD's widgets: the match fixture's crowds and players, plus helpers that build a widget's elements
// in code (as its layout file would) and put the widget on an object with its fields set before it is created.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/element.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/match_fixture.h"
#include "ui/hud_marks.h"
#include "ui/timer.h"

namespace TestSupport {

class HudTest : public MatchTest {
protected:
    /// An object holding a T, inactive while `bind` sets its fields, then activated (its creation step runs).
    template <class T, class Bind>
    T* MakeWidget(const std::string& name, Bind bind) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        T* widget = object->AddComponent<T>();
        bind(*widget);
        object->SetActive(true);
        return widget;
    }

    /// Frames of `dt` seconds.
    static void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(dt);
    }

    /// A tap on the button, as the canvas routes one: pressed and lifted over it (nothing while it is disabled).
    static void Click(Engine::UI::Button& button) {
        const Engine::UI::PointerData pointer;
        button.OnPointerDown(pointer);
        button.OnPointerUp(pointer, true);
    }

    /// The elements a test builds live here (no canvas: nothing is drawn).
    Engine::UI::Element root{"root"};
};

}  // namespace TestSupport
