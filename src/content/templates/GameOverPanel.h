#pragma once

class GameOverNode;
class JuceAnimation;
class Node;
struct LevelsSettings;

// The blend screen's panel on the canvas (the blender itself stands on its
// own stage, BlenderStage.h).
namespace BlendScreenTemplates {

// Four ingredient slots (bar, check mark, icon holder) in a row under
// `panel`, a UI rectangle centred on the canvas, and the GameOverNode on
// `panel` wired to them and to `shaker`. Its getFruit hook is left for the
// UI controller.
GameOverNode& BuildGameOverPanel(Node& panel, JuceAnimation& shaker, const LevelsSettings* levels);

}  // namespace BlendScreenTemplates
