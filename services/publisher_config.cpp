/*
 * Hands out the run's single publisher configuration from the game state.
 */
#include "services/publisher_config.h"

#include "foundation/game_state.h"

namespace Brimlark {

PublisherConfig& PublisherConfig::Current() { return GameSlot<PublisherConfig>(); }

}  // namespace Brimlark
