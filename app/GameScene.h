#pragma once

class Scene;

// Build indices of the game's scenes.
inline constexpr int kGameSceneIndex = 1;

// Fills a freshly loaded game scene. For now it holds only the start-up
// component that applies the tuning, as the game controller will.
void BuildGameScene(Scene& scene);
