#pragma once
// The direction provider templates the InputUISpawner instantiates, registered under their resource paths:
//   InputWrapper/InputProviderUIRelativeCenter   the floating stick (index 0 of the shipped list, the default)
//   InputWrapper/InputProviderUIForwardDelta     forward steering
//   InputWrapper/InputProviderUIAbsoluteCenter   the absolute zone
//   InputWrapper/InputProviderGyroscope          tilt steering
// Each touch provider carries a full-screen touch pad child wired to it. The tunables come from the InputController
// asset when it loads, else the component defaults.
namespace InputWrapper {

/// Registers (or replaces) the four templates. Call once at start-up, before the match UI spawns its provider.
void RegisterDirectionProviderTemplates();

}  // namespace InputWrapper
