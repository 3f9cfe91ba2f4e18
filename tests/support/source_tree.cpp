/*
 * Supplies the resources folder and crowd program path set by compile-time macros.
 */
#include "support/source_tree.h"

namespace TestSupport {

std::filesystem::path SourceResources() { return CROWD_SOURCE_RESOURCES; }

// Without the macro the result is an empty string, which callers have to tell apart from a path.
std::string CrowdBinary() {
#ifdef CROWD_BINARY
    return CROWD_BINARY;
#else
    return {};
#endif
}

}  // namespace TestSupport
