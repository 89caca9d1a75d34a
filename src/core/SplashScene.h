#pragma once

class GameContent;
class Scene;

// Build index of the splash scene, the first scene of the app.
inline constexpr int kSplashSceneIndex = 0;

// The splash scene: a canvas with the logo (a fruit and the game's name,
// dropping in), a progress bar at the bottom and the start-up component that
// waits for the kit and then loads the game scene. `content` gives the
// fruit; it must outlive the scene.
void BuildSplashScene(Scene& scene, const GameContent& content);
