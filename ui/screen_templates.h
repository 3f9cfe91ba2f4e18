#pragma once
// ScreenTemplates: the packaged screen templates, each an Engine template ("Screens/KillPopup") known with the full
// class name of the screen it builds, so that the locator can pick the template of a class without building the
// others. The screen files under resources/screens/ add themselves here at start-up (RegisterScreenTemplates).
#include <string>
#include <vector>

namespace UI {

struct ScreenTemplate {
    std::string path;       ///< the Engine template's path, "Screens/KillPopup"
    std::string className;  ///< "UI.Screens.KillPopup"
    bool operator==(const ScreenTemplate&) const = default;
};

class ScreenTemplates {
public:
    /// Adds (or replaces, by path) a template.
    static void Add(ScreenTemplate entry);
    /// The templates whose path lies in `folder` ("Screens": "Screens/..."), in the order they were added.
    static std::vector<ScreenTemplate> In(const std::string& folder);
};

}  // namespace UI
