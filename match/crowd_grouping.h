#pragma once
// How a crowd's members are kept from contacts with each other, chosen for the whole run at start-up
// (App::StartOptions::crowdGrouping; tests and benchmarks choose) and kept in a slot of the run's game state, so a new
// run starts with the default. Units read it whenever they set up their colliders or judge a contact (unit.cpp).
#include "foundation/game_state.h"

namespace Gameplay::Units {

/// None, not at all; Triggers (the default), their colliders carry the crowd's overlap group, so trigger overlaps
/// inside a crowd never happen while members still push each other apart (and neutral units share
/// Unit::kNeutralOverlapGroup, so two of them never overlap as triggers either); AllColliders, the crowd's collision
/// group on every collider, so members make no contacts with each other at all.
enum class CrowdGrouping { None, Triggers, AllColliders };

/// The run's choice (the old `Unit::crowdGrouping`).
struct CrowdGroupingOption {
    CrowdGrouping grouping = CrowdGrouping::Triggers;
    bool operator==(const CrowdGroupingOption&) const = default;
};

/// The grouping of the run going on; assign to choose it before the match's units are made.
inline CrowdGrouping& RunCrowdGrouping() { return Brimlark::GameSlot<CrowdGroupingOption>().grouping; }

}  // namespace Gameplay::Units
