#pragma once
#include "content/LevelContent.h"
#include "platform/scene/Template.h"

// The level template of an authored level: a root whose direct children are
// the placed objects in visit order, followed by the obstacles and the gem
// markers. The level builder collects the placed objects by child order.
namespace LevelTemplate {

Template Make(const LevelContent& level);
// Fills `root` with the level's pieces.
void Build(Node& root, const LevelContent& level);

}  // namespace LevelTemplate
