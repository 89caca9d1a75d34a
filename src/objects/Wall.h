#pragma once
#include <cstdint>
#include <vector>

#include "objects/Obstacle.h"

class Node;

// Raises a row of wall segments one after another. Each rise is a short
// elastic lift (warning), a full elastic rise (blocking) and a smooth drop,
// `speed` seconds each.
class Wall : public Obstacle {
public:
    enum class WallType : uint8_t { Cycle = 0, Random = 1 };

    WallType wallType = WallType::Cycle;
    std::vector<Node*> walls;  // segments, in order
    float wallDelay = 0;       // stagger between consecutive segments, seconds
    std::vector<float> curDelays;  // one timer per segment
    int wallCount = 0;

    // Local heights of a segment: lowered, warning, blocking.
    static constexpr float kDownY = -0.33f;
    static constexpr float kWarnY = -0.25f;
    static constexpr float kUpY = 0.0f;

    void Start() override { Layout(); }
    void ResetObj() override { Layout(); }
    void UPD(float delta) override;

    // Seconds a segment's timer must reach before it rises.
    float RiseThreshold(int i) const { return wallDelay * float(i) + speed * 3 + 1; }

private:
    void Layout();
    void Rise(Node& segment);
};
