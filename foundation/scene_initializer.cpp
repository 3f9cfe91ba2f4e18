/*
 * Keeps the scene_initializer.h template header free of save_prefs.h.
 */
#include "foundation/scene_initializer.h"

#include "foundation/save_prefs.h"

namespace Brimlark {

void InitScenePreferences() { SavePrefs::Init(); }

}  // namespace Brimlark
