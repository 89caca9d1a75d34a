#pragma once
#include "platform/scene/Template.h"

class Node;
class UIController;
struct LevelsSettings;

// The game scene's interface as one template: a canvas holding the main
// menu (level label over a full-screen play control), the HUD (level label,
// course progress bar, tutorial hint), the praise label, the gem counter and
// the end-of-level result, with the UI controller and the praise label wired
// to them. `levels` gives the ball kinds whose icons the controller makes;
// it must outlive the scene. Instantiate it at the root.
namespace GameHud {

Template Make(const LevelsSettings* levels);
void Build(Node& root, const LevelsSettings* levels);
// The controller of an instantiated HUD.
UIController* ControllerOf(Node& root);

}  // namespace GameHud
