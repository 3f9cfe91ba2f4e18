#include "services/my_script.h"

#include "services/analytics.h"

namespace Services {

void MyScript::Start() { Analytics::Initialize(); }

}  // namespace Services
