/*
 * Turns JSON descriptions of screens into live objects in two stages. At registration each file is
 * parsed into a ScreenFile and checked, elements included, and the result is kept inside a
 * template callback, so opening a screen reads no screen file. When the template is instantiated,
 * BuildScreen creates the object, its components and its elements under the UICanvas. Problems
 * travel as LayoutError with the file and field in the text; RegisterScreenTemplates, its
 * callbacks and InstantiateLayout catch and log them, while ReadScreenFile and BuildScreen let
 * them through.
 */
#include "ui/screen_files.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/ui/element_view.h"
#include "engine/ui/layout_loader.h"
#include "foundation/localizator.h"
#include "ui/abstract_screen.h"
#include "ui/screen_classes.h"
#include "ui/screen_templates.h"

namespace UI {

namespace {

using Engine::UI::LayoutError;
using nlohmann::json;

// Passed both to the layout builder and to RetranslateInterface, so first and later translations
// come from the same source.
std::string Translate(std::string_view key) { return Brimlark::Localizator::s(key); }

Engine::UI::LayoutOptions Options(const std::string& fileName, Engine::UI::Canvas* canvas) {
    Engine::UI::LayoutOptions options;
    options.fileName = fileName;
    options.spriteFolder = Engine::Resources::PathOf("ui");
    // Without a canvas there is no sprite store to hand over; ReadScreenFile relies on this to
    // check a layout before any canvas is involved.
    options.sprites = canvas ? &canvas->sprites() : nullptr;
    options.translate = Translate;
    return options;
}

/// "resources/screens/KillPopup.json" for a file under the resources, else the path as it is.
std::string DisplayName(const std::filesystem::path& file) {
    const std::filesystem::path relative = file.lexically_relative(Engine::Resources::Root());
    // The comparison works on the path text alone. An empty result means the paths have no common
    // base, and a leading ".." means the file lies outside the resources.
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return (std::filesystem::path("resources") / relative).generic_string();
}

// "UI.Screens.KillPopup" gives "KillPopup"; a name without a dot is returned whole.
std::string ShortName(const std::string& className) {
    const size_t dot = className.rfind('.');
    return dot == std::string::npos ? className : className.substr(dot + 1);
}

HideSideType SideType(const json& j, const std::string& where) {
    static const std::pair<const char*, HideSideType> kTypes[] = {{"None", HideSideType::None},
                                                                  {"MoveTop", HideSideType::MoveTop},
                                                                  {"MoveBottom", HideSideType::MoveBottom},
                                                                  {"MoveLeft", HideSideType::MoveLeft},
                                                                  {"MoveRight", HideSideType::MoveRight},
                                                                  {"Scale", HideSideType::Scale},
                                                                  {"Alpha", HideSideType::Alpha}};
    // Names match exactly, case included: "movetop" is refused. A value that is not a string skips
    // the loop and meets the same error.
    if (j.is_string())
        for (const auto& [name, type] : kTypes)
            if (j.get<std::string>() == name) return type;
    throw LayoutError(where + ": expected None, MoveTop, MoveBottom, MoveLeft, MoveRight, Scale or Alpha");
}

bool Flag(const json& j, const std::string& where) {
    // Strict on purpose of the format: 0, 1 and "true" in quotes are refused.
    if (!j.is_boolean()) throw LayoutError(where + ": expected true or false");
    return j.get<bool>();
}

float Seconds(const json& j, const std::string& where) {
    // The type is tested first, because reading text as a float would throw the JSON library's own
    // exception instead of a LayoutError. 0 and 0.5 pass; -0.1 and "0.5" do not.
    if (!j.is_number() || j.get<float>() < 0) throw LayoutError(where + ": expected a number of seconds, 0 or more");
    return j.get<float>();
}

AnimatorSettings Animator(const json& j, const std::string& where) {
    if (!j.is_object()) throw LayoutError(where + ": expected an object");
    // Starts from the defaults, so {"ShowTime": 0.2} changes that time alone and leaves HideTime
    // at 0.5 and both types at MoveTop.
    AnimatorSettings settings;
    for (const auto& [key, value] : j.items()) {
        // Extends the location for errors, as in "resources/screens/KillPopup.json:
        // animator.ShowTime".
        const std::string at = where + "." + key;
        if (key == "ShowType")
            settings.ShowType = SideType(value, at);
        else if (key == "HideType")
            settings.HideType = SideType(value, at);
        else if (key == "ShowTime")
            settings.ShowTime = Seconds(value, at);
        else if (key == "HideTime")
            settings.HideTime = Seconds(value, at);
        else if (key == "ShowFromHide")
            settings.ShowFromHide = Flag(value, at);
        else if (key == "Elastic")
            settings.Elastic = Flag(value, at);
        else if (key == "ElasticJump") {
            // Unlike the times, this number may be negative.
            if (!value.is_number()) throw LayoutError(at + ": expected a number");
            settings.ElasticJump = value.get<float>();
        } else
            throw LayoutError(at + ": unknown field for an animator");
    }
    return settings;
}

}  // namespace

ScreenFile ReadScreenFile(const std::filesystem::path& file) {
    ScreenFile screen;
    // Set before anything can fail, since each error below starts with it.
    screen.fileName = DisplayName(file);
    json j;
    try {
        j = Engine::UI::ReadLayoutFile(file);
    } catch (const LayoutError& e) {
        // Named as the other errors name it.
        const std::string what = e.what();
        // Counts on the message opening with the full path and swaps that part for the display
        // name. With resources under /app, "/app/resources/screens/KillPopup.json" is 37
        // characters, so the text from character 37 on is kept. The min keeps substr from throwing
        // when the message is shorter than the path.
        throw LayoutError(screen.fileName + what.substr(std::min(what.size(), file.string().size())));
    }
    const std::string& name = screen.fileName;
    if (!j.is_object()) throw LayoutError(name + ": expected an object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = name + ": " + key;
        if (key == "class") {
            if (!value.is_string()) throw LayoutError(at + ": expected a class name");
            screen.className = value.get<std::string>();
        } else if (key == "layer") {
            // A value of the wrong type and an unknown layer name both end as an empty optional
            // and share one error. A file without this key leaves the layer unset, and BuildScreen
            // chooses it.
            const std::optional<UILayer> layer =
                value.is_string() ? UICanvas::LayerNamed(value.get<std::string>()) : std::nullopt;
            if (!layer) throw LayoutError(at + ": expected Marks, Screens, Panels, Popups or Overlay");
            screen.layer = layer;
        } else if (key == "HideScreenAtInit") {
            screen.hideScreenAtInit = Flag(value, at);
        } else if (key == "ShowNextAfterAnimation") {
            screen.showNextAfterAnimation = Flag(value, at);
        } else if (key == "InstantShowAtReturn") {
            screen.instantShowAtReturn = Flag(value, at);
        } else if (key == "animator") {
            screen.animator = Animator(value, at);
        } else if (key == "root") {
            // Kept as JSON rather than as elements, so that each BuildScreen call can make its own
            // set.
            screen.root = value;
        } else {
            throw LayoutError(at + ": unknown field for a screen");
        }
    }
    // Required fields are checked after the loop because keys may come in any order. An empty
    // class name counts as missing, as does a null root.
    if (screen.className.empty()) throw LayoutError(name + ": class: missing");
    // Checked now so that a misspelled class shows up at registration, not when the screen is
    // first opened.
    if (!ScreenClasses::TypeOf(screen.className))
        throw LayoutError(name + ": class: no screen class " + screen.className + " is registered");
    if (screen.root.is_null()) throw LayoutError(name + ": root: missing");
    Engine::UI::BuildLayout(screen.root, Options(name, nullptr));  // checks the elements and the sprite files
    return screen;
}

Engine::GameObject* BuildScreen(const ScreenFile& screen, Engine::Transform* parent) {
    UICanvas* uiCanvas = UICanvas::Instance();
    Engine::UI::Canvas& canvas = uiCanvas->Canvas();
    // Done before the object is created: if the layout throws, there is no half-built object to
    // remove.
    std::unique_ptr<Engine::UI::Element> root = Engine::UI::BuildLayout(screen.root, Options(screen.fileName, &canvas));

    // Built inactive, so that the screen wakes up with its elements bound and its fields set.
    Engine::GameObject* object = Engine::GameObject::Create(ShortName(screen.className), parent);
    object->SetActive(false);
    auto* view = object->AddComponent<Engine::UI::ElementView>();
    if (screen.animator) {
        auto* animator = object->AddComponent<ElementAnimator>();
        animator->ShowType = screen.animator->ShowType;
        animator->ShowTime = screen.animator->ShowTime;
        animator->HideType = screen.animator->HideType;
        animator->HideTime = screen.animator->HideTime;
        animator->ShowFromHide = screen.animator->ShowFromHide;
        animator->Elastic = screen.animator->Elastic;
        animator->ElasticJump = screen.animator->ElasticJump;
    }
    AbstractScreen* component = ScreenClasses::AddScreen(screen.className, *object);
    // Covers a description that did not come through ReadScreenFile. The elements are still owned
    // by root here and go with it, so the object alone needs destroying.
    if (!component) {
        Engine::GameObject::Destroy(object);
        throw LayoutError(screen.fileName + ": class: no screen class " + screen.className + " is registered");
    }
    // These are optionals so that a field absent from the file leaves the component's own default
    // alone; a plain bool would overwrite it with false.
    if (screen.hideScreenAtInit) component->HideScreenAtInit = *screen.hideScreenAtInit;
    if (screen.showNextAfterAnimation) component->ShowNextAfterAnimation = *screen.showNextAfterAnimation;
    if (screen.instantShowAtReturn) component->InstantShowAtReturn = *screen.instantShowAtReturn;
    // Needs the component, so it comes after AddScreen. A popup with "layer": "Overlay" goes on
    // Overlay; without the key it goes on Popups.
    const UILayer layer = screen.layer           ? *screen.layer
                          : component->IsPopup() ? UILayer::Popups
                          : component->IsPanel() ? UILayer::Panels
                                                 : UILayer::Screens;
    // The layer takes ownership and root is empty afterwards, so the returned reference is used
    // from here on.
    Engine::UI::Element& element = uiCanvas->Layer(layer).AddChild(std::move(root));
    view->Bind(canvas, element);
    object->SetActive(true);
    return object;
}

std::filesystem::path ScreenFolder(const std::string& resourcesPath) {
    std::string folder = resourcesPath;
    // "Screens" becomes the folder "screens", while template paths keep the name as given. The
    // unsigned char parameter matters: tolower is undefined for negative values.
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Engine::Resources::PathOf(folder);
}

int RegisterScreenTemplates(const std::string& resourcesPath) {
    const std::filesystem::path folder = ScreenFolder(resourcesPath);
    std::error_code ec;
    // A missing folder is not an error: nothing is logged and 0 is returned.
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    std::vector<std::filesystem::path> files;
    // Subfolders are not entered, so layouts such as those in screens/marks are not taken for
    // screens.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order on every machine
    int registered = 0;
    for (const std::filesystem::path& file : files) {
        try {
            // Shared ownership lets the callback keep the description after this pass of the loop
            // has ended; it is const because repeated builds read the same one.
            auto screen = std::make_shared<const ScreenFile>(ReadScreenFile(file));
            // The path comes from the class, not the file name: kill.json with class
            // "UI.Screens.KillPopup" becomes "Screens/KillPopup".
            const std::string path = resourcesPath + "/" + ShortName(screen->className);
            Engine::Templates::Register(path, [screen](Engine::Transform* parent) -> Engine::GameObject* {
                // The callback runs later, outside the loop's own try, so it needs its own
                // handler; its caller gets nullptr.
                try {
                    return BuildScreen(*screen, parent);
                } catch (const LayoutError& e) {
                    Engine::Log::Error(e.what());
                    return nullptr;
                }
            });
            ScreenTemplates::Add({path, screen->className});
            ++registered;
        } catch (const LayoutError& e) {
            Engine::Log::Error(e.what());
        }
    }
    return registered;
}

Engine::GameObject* InstantiateLayout(const std::string& path, Engine::UI::Element& parent,
                                      Engine::Transform* parentObject) {
    const std::filesystem::path file = Engine::Resources::PathOf(path + ".json");
    try {
        json description;
        // The inner handler rewrites the path in the message and throws again; the outer one logs
        // it and returns nullptr.
        try {
            description = Engine::UI::ReadLayoutFile(file);
        } catch (const LayoutError& e) {
            const std::string what = e.what();
            throw LayoutError(DisplayName(file) + what.substr(std::min(what.size(), file.string().size())));
        }
        Engine::UI::Canvas* canvas = parent.canvas();
        std::unique_ptr<Engine::UI::Element> root =
            Engine::UI::BuildLayout(description, Options(DisplayName(file), canvas));
        // Read before root is moved away below. An unnamed root in DirectionArrow.json gives the
        // name "DirectionArrow".
        const std::string name = root->name.empty() ? file.stem().string() : root->name;
        // Attached after the whole layout has been built, so a failed build leaves the parent
        // unchanged.
        Engine::UI::Element& element = parent.AddChild(std::move(root));
        Engine::GameObject* object = Engine::GameObject::Create(name, parentObject);
        // A parent outside a canvas still gets its elements and an object, but no view to bind
        // them.
        if (canvas) object->AddComponent<Engine::UI::ElementView>()->Bind(*canvas, element);
        return object;
    } catch (const LayoutError& e) {
        Engine::Log::Error(e.what());
        return nullptr;
    }
}

void RetranslateInterface() {
    // Before the canvas exists there are no texts to update, and Instance() is not called.
    if (!UICanvas::IsInstanced()) return;
    Engine::UI::RetranslateTexts(UICanvas::Instance()->Canvas().root(), Translate);
}

}  // namespace UI
