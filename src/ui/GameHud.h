#pragma once
#include <string>

#include "platform/scene/Template.h"

class Node;
class UIController;
struct LevelsSettings;

// The game scene's interface as one template: a canvas holding the main
// menu (level label over a full-screen play control), the HUD (level label,
// course progress bar, tutorial hint), the praise label, the gem counter,
// the end screens (the blend panel with its claim, blend and sell buttons
// and reward badge, the failed panel with its retry button) and the flying
// gems of a payout, with the UI controller wired to them; and, beside the
// canvas, the blender's stage. `levels` gives the ball kinds whose icons
// and balls the end screen shows; it must outlive the scene. Instantiate it
// at the root, once per scene. `assetsDir` (may be empty) holds the font
// notice the settings' info panel shows.
namespace GameHud {

Template Make(const LevelsSettings* levels, std::string assetsDir = {});
void Build(Node& root, const LevelsSettings* levels, const std::string& assetsDir = {});
// The controller of an instantiated HUD.
UIController* ControllerOf(Node& root);

}  // namespace GameHud
