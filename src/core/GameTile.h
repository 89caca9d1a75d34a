#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

class GameObj;

// One line of an authored tile: its placed objects in visit order.
struct GameTileLine {
    std::vector<GameObj*> gameObjs;
};

// A tile authored as a unit (an authoring aid: play cuts tiles from the
// level's object list and never reads these).
class GameTile : public Component {
public:
    enum class TileType : int32_t { Single = 0, Double = 1, Start = 2, Prize = 3 };
    enum class TileHardness : int32_t { Easy = 0, Medium = 1, Hard = 2 };

    TileType tileType = TileType::Single;
    TileHardness tileHardness = TileHardness::Easy;
    std::vector<GameTileLine> gameLines;

    // Resets every object of every line in order, aims each spring from the
    // previous object's landing node to the next one's (the tile's own node
    // at either end of a line) and sets up each basket.
    void SetupObjects();
};
