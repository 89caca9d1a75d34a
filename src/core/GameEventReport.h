#pragma once
#include "core/GameEvents.h"

class Node;

// The reports of a level's events as the event sink receives them: each is
// stamped with the engine frame and the controller's game time, and names
// the level piece it happened at by its index under the level root.
namespace GameEventReport {

// Level piece index of a node of the level: the sibling index of its
// ancestor directly under the level root; -1 for a node off the level or
// when no level is built.
int PieceIndex(const Node* node);

// A ball's event (shot, bounce, land, removal, gem) at a level piece.
GameEvent OfBall(GameEvent::Kind kind, float gameTime, int ball, int object);

// The end of a tile (at its last piece) or of the level (object -1): the
// index of the tile just completed and the balls that survived it; the
// level is won with at least one.
GameEvent OfTileEnd(GameEvent::Kind kind, float gameTime, int tile, int survivors, int object);

}  // namespace GameEventReport
