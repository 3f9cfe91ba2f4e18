#pragma once
// The house ads' objects of the loading scene: the loader of the promoted games and the panel's controller, made
// only when config/houseads.json names a promotion database (otherwise one information line says they are off).
namespace Scenes {

/// Adds the house ads to the scene being built.
void AddHouseAds();

}  // namespace Scenes
