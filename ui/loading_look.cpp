/*
 * Builds the loading look from its layout file and checks it before handing it out.
 * MakeLoadingLook instantiates the layout, looks up the elements through Part, and fills the
 * result once all are found; an early return gives back an empty result. The tip's object is made
 * last, when the text it binds to is known to exist.
 */
#include "ui/loading_look.h"

#include "engine/core/log.h"
#include "foundation/localize_text.h"
#include "ui/canvas_text.h"
#include "ui/loading_note.h"
#include "ui/screen_files.h"
#include "ui/ui_canvas.h"

namespace UI {
namespace {

/// The element named `name` below `root` when it is a T; otherwise logs what the layout lacks.
template <class T>
T* Part(Engine::UI::Element& root, const char* name, const char* kind, bool& complete) {
    // Casting the null of a failed search gives null again, so a missing element and one of the
    // wrong type both end in the log.
    if (auto* part = dynamic_cast<T*>(root.Find(name))) return part;
    Engine::Log::Error(std::string("resources/") + LoadingLook::kLayoutPath + ".json: the loading look needs " + kind +
                       " named \"" + name + "\"");
    // Lowered here and never raised again, so the caller can look up every part, log each one
    // lacking and decide once at the end.
    complete = false;
    return nullptr;
}

}  // namespace

LoadingLook MakeLoadingLook(Engine::GameObject& owner, const std::string& name) {
    LoadingLook look;
    UICanvas* canvas = UICanvas::Instance();
    if (!canvas) return look;
    Engine::GameObject* object =
        InstantiateLayout(LoadingLook::kLayoutPath, canvas->Layer(UILayer::Overlay), &owner.transform());
    if (!object) return look;
    auto* view = object->GetComponent<Engine::UI::ElementView>();
    Engine::UI::Element* root = view ? view->element() : nullptr;
    bool complete = root != nullptr;
    auto* group = dynamic_cast<Engine::UI::CanvasGroup*>(root);
    if (root && !group) {
        Engine::Log::Error(std::string("resources/") + LoadingLook::kLayoutPath +
                           ".json: the loading look's root must be a canvasGroup");
        complete = false;
    }
    Engine::UI::Image* background = root ? Part<Engine::UI::Image>(*root, "Background", "an image", complete) : nullptr;
    Engine::UI::Image* track = root ? Part<Engine::UI::Image>(*root, "LoadingBarTrack", "an image", complete) : nullptr;
    Engine::UI::Image* bar = root ? Part<Engine::UI::Image>(*root, "LoadingBar", "an image", complete) : nullptr;
    Engine::UI::Text* text = root ? Part<Engine::UI::Text>(*root, "LoadingNote", "a text", complete) : nullptr;
    if (!complete) {
        // Hidden before it is destroyed, so an incomplete look is not drawn while its removal is
        // pending.
        object->SetActive(false);
        Engine::GameObject::Destroy(object);
        return look;
    }
    // The group is not null here: a missing root or one of another type has already cleared the
    // flag.
    group->name = name;
    object->SetName(name);
    look.view = view;
    look.group = group;
    look.background = background;
    look.barTrack = track;
    look.loadingBarImage = bar;
    look.noteText = text;

    // The tip: its text element's view first, then the widget, the translation into it and the note that picks.
    Engine::GameObject* noteObject = Engine::GameObject::Create("LoadingNote", &owner.transform());
    noteObject->AddComponent<Engine::UI::ElementView>()->Bind(canvas->Canvas(), *text);
    noteObject->AddComponent<CanvasText>();
    noteObject->AddComponent<Brimlark::LocalizeText>();
    look.note = noteObject->AddComponent<LoadingNote>();
    return look;
}

}  // namespace UI
