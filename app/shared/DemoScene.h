#pragma once
#include <string>

class Engine;

// The renderer's showcase, behind --demo (desktop) and ?demo=1 (browser):
// a short course with a basket, a spring and fruits flying along a preview
// arc, fog over a gradient sky, particles, a floating "+1" and a UI label.
// Shared by the desktop and browser entry points.
namespace DemoScene {

// Loads the fonts, sprites and matcaps the renderer needs (the first .ttf or .otf
// in `assetsDir`/fonts, else the system's rounded bold font), registers the demo at build index 0
// and asks for it (built at the start of the next frame).
void Start(Engine& engine, const std::string& assetsDir);

}  // namespace DemoScene
