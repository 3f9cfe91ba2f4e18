#pragma once
// Screens as data. Each file resources/screens/<Name>.json describes one screen:
//
//   {"class": "UI.Screens.KillPopup",        the screen component's class (registered in UI::ScreenClasses)
//    "layer": "Popups",                      optional: Marks, Screens, Panels, Popups or Overlay; by default the
//                                            screen's kind (full screens on Screens, popups on Popups, panels on
//                                            Panels)
//    "HideScreenAtInit": true, "ShowNextAfterAnimation": false, "InstantShowAtReturn": false,   optional
//    "animator": {"ShowType": "MoveTop", "ShowTime": 0.5, "HideType": "MoveTop", "HideTime": 0.5,
//                 "ShowFromHide": false, "Elastic": false, "ElasticJump": 2},                  optional
//    "root": {...}}                          the screen's elements (engine/ui/layout_loader.h)
//
// RegisterScreenTemplates makes each one the Engine template "Screens/<Name of the class>": an object named after the
// class, with an Engine::UI::ElementView bound to the elements built under the UICanvas's layer, an ElementAnimator
// when the file has "animator", then the screen component. Other layout files (a mark, a score bar's row) are
// built under any element with InstantiateLayout.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/element_animator.h"
#include "ui/ui_canvas.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace UI {

struct AnimatorSettings {
    HideSideType ShowType = HideSideType::MoveTop;
    float ShowTime = 0.5f;
    HideSideType HideType = HideSideType::MoveTop;
    float HideTime = 0.5f;
    bool ShowFromHide = false;
    bool Elastic = false;
    float ElasticJump = 2;
};

struct ScreenFile {
    std::string fileName;   ///< named in errors
    std::string className;  ///< "UI.Screens.KillPopup"
    std::optional<UILayer> layer;
    std::optional<bool> hideScreenAtInit, showNextAfterAnimation, instantShowAtReturn;
    std::optional<AnimatorSettings> animator;
    nlohmann::json root;
};

/// Reads and checks a screen file (its elements too, without building them): Engine::UI::LayoutError naming the
/// file and the field when something is wrong, or when the class is not registered.
ScreenFile ReadScreenFile(const std::filesystem::path& file);

/// Builds the screen a file describes under `parent` (nullptr: a root of the active scene); its elements go under
/// the UICanvas. Throws Engine::UI::LayoutError when a sprite cannot be drawn.
Engine::GameObject* BuildScreen(const ScreenFile& screen, Engine::Transform* parent = nullptr);

/// The folder of a resource folder name ("Screens": resources/screens).
std::filesystem::path ScreenFolder(const std::string& resourcesPath = "Screens");

/// Registers every screen file of resources/screens/ as the template "Screens/<short class name>" (and in
/// ScreenTemplates). A file that cannot be read is logged in one line naming it and the field, and left out.
/// Returns how many were registered.
int RegisterScreenTemplates(const std::string& resourcesPath = "Screens");

/// Builds a layout file (resources/<path>.json, e.g. "screens/marks/DirectionArrow") as the last child of `parent`,
/// bound to a new object under `parentObject` (nullptr: a root of the active scene) named after the layout's root
/// element. nullptr, with the error logged, when the file cannot be read or built.
Engine::GameObject* InstantiateLayout(const std::string& path, Engine::UI::Element& parent,
                                      Engine::Transform* parentObject);

/// Translates again every text of the interface that shows a translation key (after a change of language).
void RetranslateInterface();

}  // namespace UI
