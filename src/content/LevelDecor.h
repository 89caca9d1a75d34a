#pragma once
#include "content/LevelContent.h"

class Node;

// The floor under a course: a strip of rounded flat tiles a little below each
// placed object and along the straight runs between consecutive objects,
// stepping up with the course. Every tile shares one mesh and the course's
// "tile" material, so a colour scheme recolours the whole floor and the
// renderer draws it as one batch. Tiles carry no collider and no level
// object: the floor is looks only.
namespace LevelDecor {

// Name of the node that holds the tiles.
inline constexpr const char* kFloorName = "floor";
// Bounds on the tiles, whatever the distances: a run between two objects
// gets at most kMaxTilesPerRun (longer runs leave gaps between tiles), the
// floor at most kMaxTiles. The shipped levels use about 40.
inline constexpr int kMaxTilesPerRun = 64;
inline constexpr int kMaxTiles = 1024;

// Adds the floor under `root` as one child holding every tile. Call it after
// the level's other pieces so their sibling indices stay as authored.
// Returns the holder (null when the level has no placed objects).
Node* BuildFloor(Node& root, const LevelContent& level);

}  // namespace LevelDecor
