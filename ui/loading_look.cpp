#include "ui/loading_look.h"

#include "foundation/localize_text.h"
#include "ui/canvas_text.h"
#include "ui/loading_note.h"
#include "ui/ui_canvas.h"

namespace UI {

LoadingLook MakeLoadingLook(Engine::GameObject& owner, const char* name) {
    LoadingLook look;
    UICanvas* canvas = UICanvas::Instance();
    if (!canvas) return look;
    Engine::UI::Canvas& uiCanvas = canvas->Canvas();

    auto& group = canvas->Layer(UILayer::Overlay).Add<Engine::UI::CanvasGroup>(name);
    group.rect.StretchToParent();
    auto& background = group.Add<Engine::UI::Image>("Background");
    background.rect.StretchToParent();
    background.color = LoadingLook::kBackgroundColor;
    background.raycastTarget = true;  // a tap during the load reaches nothing under it

    auto& track = group.Add<Engine::UI::Image>("LoadingBarTrack");
    track.rect.PinTo({0.5f, 0}, {0, LoadingLook::kBarHeight - LoadingLook::kBarSize.y / 2}, LoadingLook::kBarSize);
    track.color = LoadingLook::kTrackColor;
    auto& bar = track.Add<Engine::UI::Image>("LoadingBar");
    bar.rect.StretchToParent();
    bar.color = LoadingLook::kBarColor;
    bar.fillMethod = Engine::UI::FillMethod::Horizontal;
    bar.fillAmount = 0;

    auto& text = group.Add<Engine::UI::Text>("LoadingNote");
    text.rect.PinTo({0.5f, 0}, {0, LoadingLook::kNoteHeight - LoadingLook::kNoteSize.y / 2}, LoadingLook::kNoteSize);
    text.style.fontSize = LoadingLook::kNoteFontSize;
    text.style.color = LoadingLook::kNoteColor;
    text.style.alignment = Engine::TextAnchor::MiddleCenter;

    look.view = owner.AddComponent<Engine::UI::ElementView>();
    look.view->Bind(uiCanvas, group);
    look.group = &group;
    look.background = &background;
    look.barTrack = &track;
    look.loadingBarImage = &bar;
    look.noteText = &text;

    // The tip: its text element's view first, then the widget, the translation into it and the note that picks.
    Engine::GameObject* noteObject = Engine::GameObject::Create("LoadingNote", &owner.transform());
    noteObject->AddComponent<Engine::UI::ElementView>()->Bind(uiCanvas, text);
    noteObject->AddComponent<CanvasText>();
    noteObject->AddComponent<Brimlark::LocalizeText>();
    look.note = noteObject->AddComponent<LoadingNote>();
    return look;
}

}  // namespace UI
