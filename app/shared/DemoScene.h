#pragma once
#include <string>

class Engine;

// The scene the front ends show until the game's own scenes are registered:
// a short course with a basket, a spring and fruits flying along a preview
// arc, fog over a gradient sky, particles, a floating "+1" and a UI label.
// Shared by the desktop and browser entry points.
namespace DemoScene {

// Loads the fonts, sprites and matcaps the renderer needs (the first .ttf or .otf
// in `assetsDir`/fonts, else the system's rounded bold font), registers the demo at build index 0
// and loads it.
void Start(Engine& engine, const std::string& assetsDir);

}  // namespace DemoScene
