#include "foundation/scene_initializer.h"

namespace Brimlark {

void InitScenePreferences() {}

}  // namespace Brimlark
