#include "ui/screen_classes.h"

#include <map>

#include "foundation/game_state.h"
#include "ui/abstract_screen.h"

namespace UI {

namespace {
struct Entry {
    std::type_index type;
    ScreenClasses::AddTo addTo;
};
/// The classes registered in this run (each start-up registers them again), a slot of its game state.
struct RegisteredScreenClasses {
    std::map<std::string, Entry> entries;
    bool IsFresh() const { return entries.empty(); }  // an entry holds a function: nothing to compare
};
std::map<std::string, Entry>& Entries() { return Brimlark::GameSlot<RegisteredScreenClasses>().entries; }
}  // namespace

void ScreenClasses::Register(std::string fullName, std::type_index type, AddTo addTo) {
    Entries().insert_or_assign(std::move(fullName), Entry{type, std::move(addTo)});
}

std::optional<std::type_index> ScreenClasses::TypeOf(const std::string& fullName) {
    const auto it = Entries().find(fullName);
    if (it == Entries().end()) return std::nullopt;
    return it->second.type;
}

std::string ScreenClasses::NameOf(std::type_index type) {
    // Searches every entry in name order, so a type registered under two names gives the
    // alphabetically first.
    for (const auto& [name, entry] : Entries())
        if (entry.type == type) return name;
    return {};
}

AbstractScreen* ScreenClasses::AddScreen(const std::string& fullName, Engine::GameObject& object) {
    const auto it = Entries().find(fullName);
    // An empty addTo also gives nullptr, as calling it would throw.
    if (it == Entries().end() || !it->second.addTo) return nullptr;
    return it->second.addTo(object);
}

}  // namespace UI
