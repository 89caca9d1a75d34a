#pragma once
#include <string>

#include "common/Vec2.h"

class Canvas;
class Node;
class Scene;
class UIRect;

// Shorthands for building UI trees in scene and template builders. Every
// node they make is on the UI layer and carries a UIRect.
namespace UiBuild {
// A root node laid out as the 1080 x 1920 reference canvas.
Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// A child rectangle anchored at the parent's centre.
UIRect& CreateRect(Node& parent, std::string name, Vec2 anchoredPosition = {}, Vec2 size = {100, 100});
// A child rectangle that fills its parent.
UIRect& CreateStretchedRect(Node& parent, std::string name);
}  // namespace UiBuild
