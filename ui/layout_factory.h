#pragma once
// The element factory of a packaged layout file: each call instantiates the layout under the parent it is given.
#include <string>

#include "ui/element_factory.h"

namespace UI {

/// A factory for the layout at `path` (a resource path without ".json", "screens/rows/LeaderboardRow"; the folders are
/// lower case on disk, so "Screens/Marks/PlayerTeamSizeMark" is resources/screens/marks/PlayerTeamSizeMark.json).
/// A layout that cannot be read makes nothing (logged, naming the file).
ElementFactory LayoutFactory(std::string path);

}  // namespace UI
