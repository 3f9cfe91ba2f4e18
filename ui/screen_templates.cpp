/*
 * Holds the run's screen templates as one flat list, searched from front to back both to add an
 * entry and to gather a folder's.
 */
#include "ui/screen_templates.h"

#include <algorithm>

#include "foundation/game_state.h"

namespace UI {

namespace {
/// The templates registered in this run (each start-up registers them again), a slot of its game state.
struct RegisteredScreenTemplates {
    std::vector<ScreenTemplate> entries;
    bool operator==(const RegisteredScreenTemplates&) const = default;
};
std::vector<ScreenTemplate>& Entries() { return Brimlark::GameSlot<RegisteredScreenTemplates>().entries; }
}  // namespace

void ScreenTemplates::Add(ScreenTemplate entry) {
    auto& entries = Entries();
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const ScreenTemplate& e) { return e.path == entry.path; });
    // A replaced entry keeps its place, so In still lists it where its path was first added.
    if (it != entries.end())
        *it = std::move(entry);
    else
        entries.push_back(std::move(entry));
}

std::vector<ScreenTemplate> ScreenTemplates::In(const std::string& folder) {
    // With the slash, "Screens" does not match "ScreensOld/Popup".
    const std::string prefix = folder + "/";
    std::vector<ScreenTemplate> found;
    for (const ScreenTemplate& e : Entries())
        if (e.path.compare(0, prefix.size(), prefix) == 0) found.push_back(e);
    return found;
}

}  // namespace UI
