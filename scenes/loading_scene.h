#pragma once
// The loading scene: the scene the program opens first. It holds the loader and the loading overlay (both survive
// every load), the display and physics-step setup, the shared update component, the loading panel with its tip, and
// the initializer that asks for the gameplay scene after 3 seconds.
//
// Start-up:   Scenes::RegisterAll();  Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);  then run frames.
// New match:  Scenes::ScenesController::Instance()->Restart();   (reloads the gameplay scene)
#include <string>

namespace Scenes {

/// The loading scene's name.
inline const std::string kLoadingScene = "Loading";

/// Registers the loading scene, and connects the loader to the gameplay scene's initializer (its progress and end
/// finish every load) and to the local profile (saved when a scene is up, on pause, focus loss and quit).
void RegisterLoadingScene();

}  // namespace Scenes
