/*
 * Fills in game event records and finds which level piece a node belongs to. OfTileEnd starts from
 * OfBall, so both get their frame stamp in one place.
 */
#include "core/GameEventReport.h"

#include "core/LevelBuilder.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

namespace GameEventReport {

int PieceIndex(const Node* n) {
    const Node* root = LevelBuilder::instance ? LevelBuilder::instance->levelGO : nullptr;
    if (!root) return -1;
    while (n && n->parent() != root) n = n->parent();
    // The climb stops at a direct child of the root or runs out at null; starting from the root
    // itself also runs out and gives -1.
    return n ? n->GetSiblingIndex() : -1;
}

GameEvent OfBall(GameEvent::Kind kind, float gameTime, int ball, int object) {
    GameEvent e;
    e.kind = kind;
    e.frame = Time::frameCount();
    e.gameTime = gameTime;
    e.ball = ball;
    e.object = object;
    return e;
}

GameEvent OfTileEnd(GameEvent::Kind kind, float gameTime, int tile, int survivors, int object) {
    GameEvent e = OfBall(kind, gameTime, -1, object);
    e.tile = tile;
    e.survivors = survivors;
    e.won = survivors >= 1;
    return e;
}

}  // namespace GameEventReport
