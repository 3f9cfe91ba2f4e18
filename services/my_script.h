#pragma once
// MyScript: the one component that starts the analytics service the ad events rely on; it survives scene loads, and
// a copy in a later scene removes itself, so the service starts once per run.
#include "foundation/singleton_behaviour.h"

namespace Services {

class MyScript : public Brimlark::SingletonBehaviour<MyScript> {
public:
    /// Starts the analytics service (Services::AdAnalytics::Initialize).
    void Start() override;
};

}  // namespace Services
