/*
 * Holds one process-wide configuration, built on first use, whose reset is registered on every
 * call to Current.
 */
#include "services/publisher_config.h"

#include "engine/platform/engine_context.h"

namespace Brimlark {

PublisherConfig& PublisherConfig::Current() {
    static PublisherConfig config;
    Engine::EngineContext::AddReset("publisher configuration", [] { config = PublisherConfig{}; });
    return config;
}

}  // namespace Brimlark
