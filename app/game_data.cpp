/*
 * Searches for the resources and points the engine at the folder found; the search result also
 * keeps the places tried, so that a failure can list them.
 */
#include "app/game_data.h"

#include "engine/core/resources.h"

namespace App {

bool UseGameData(const std::filesystem::path& chosen, std::ostream& err) {
    const Engine::ResourceSearch search = Engine::Resources::SearchFrom(chosen);
    if (search.found) {
        Engine::Resources::Use(*search.found);
        return true;
    }
    err << "crowd: the game's resources are missing: looked in";
    for (size_t i = 0; i < search.looked.size(); ++i) err << (i == 0 ? " " : ", ") << search.looked[i].string();
    err << " (--resources DIR names the folder)\n";
    return false;
}

}  // namespace App
