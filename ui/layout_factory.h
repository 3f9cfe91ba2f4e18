#pragma once
// The element factory of a packaged layout file: each call builds the layout's elements as the last child of the
// parent it is given (translated texts, sprites on the parent's canvas). The file is read on the first call and
// kept.
#include <string>

#include "ui/element_factory.h"

namespace UI {

/// A factory for the layout at `path` (a resource path without its extension, "screens/marks/PlayerTeamSizeMark").
/// A layout that cannot be read or built makes nothing; the error, naming the file and the field, is logged once.
ElementFactory LayoutFactory(std::string path);

}  // namespace UI
