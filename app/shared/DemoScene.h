#pragma once

class Engine;
class GameContent;

// The renderer's showcase, behind --demo (desktop) and ?demo=1 (browser):
// a short course with baskets, a spring and fruits flying along preview
// arcs, the game's fog and sky, particles, a floating "+1" and a UI label.
// It is drawn with the game's models, materials, colour scheme, font and
// sprites. Shared by the desktop and browser entry points.
namespace DemoScene {

// Registers the demo at build index 0 and asks for it (built at the start
// of the next frame). The boot has loaded `content` and its interface.
void Start(Engine& engine, GameContent& content);

}  // namespace DemoScene
