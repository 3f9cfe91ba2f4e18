#include "services/my_script.h"

#include "services/ad_analytics.h"

namespace Services {

void MyScript::Start() {
    // A copy that found an instance is on its way out: the service has been started already.
    if (Instance() != this) return;
    AdAnalytics::Initialize();
}

}  // namespace Services
