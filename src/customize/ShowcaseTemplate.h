#pragma once

class CustomizeJuciyNode;
class CustomizeNode;
class Node;
class Scene;

// The cocktail showcase as the game scene shows it above the customise
// screen: four fruit points with their arrows on the canvas, in the upper
// half, and the big glass on an overlay stage of its own.
namespace ShowcaseTemplate {

// Builds the showcase under `canvas` (the canvas node or a full-screen rect
// on it), reading the selection from `customize`. The showcase starts
// inactive: activate it when the customise screen opens and call Hide()
// when it closes.
CustomizeJuciyNode& Build(Scene& scene, Node& canvas, CustomizeNode* customize);

}  // namespace ShowcaseTemplate
