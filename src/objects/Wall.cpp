#include "objects/Wall.h"

#include "objects/ObjectTweens.h"
#include "platform/scene/Node.h"

void Wall::Layout() {
    wallCount = int(walls.size());
    curDelays.assign(size_t(wallCount), 0.0f);
    for (int i = 0; i < wallCount; ++i) {
        Node& w = *walls[size_t(i)];
        ObjectTweens::Kill(w, false);
        w.localPosition = {0.25f * float(i) - 0.25f, kDownY, 0};
    }
}

void Wall::UPD(float delta) {
    if (WaitDelay(delta)) return;
    for (int i = 0; i < wallCount; ++i) {
        float& t = curDelays[size_t(i)];
        t += delta;
        if (t < RiseThreshold(i)) continue;
        // The overshoot is dropped. A cycle wall waits for the segments after
        // this one, so all of them share one period and keep their order.
        t = wallType == WallType::Random ? 0.0f : -(wallDelay * float(wallCount - i));
        Rise(*walls[size_t(i)]);
    }
}

void Wall::Rise(Node& segment) {
    ObjectTweens::LocalYTo(segment, kWarnY, speed, 0, ObjectTweens::Motion::OutElastic11);
    ObjectTweens::LocalYTo(segment, kUpY, speed, speed, ObjectTweens::Motion::OutElastic11);
    ObjectTweens::LocalYTo(segment, kDownY, speed, 2 * speed, ObjectTweens::Motion::OutSine);
}
