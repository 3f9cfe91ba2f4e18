#pragma once
// MyScript: the analytics starter. One instance survives scene loads; when it starts, it initialises the analytics
// service for the run (services/analytics.h), before any event.
#include "foundation/singleton_behaviour.h"

namespace Services {

class MyScript : public Brimlark::SingletonBehaviour<MyScript> {
public:
    void Start() override;
};

}  // namespace Services
