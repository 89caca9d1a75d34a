/*
 * Splits each frame's real time into an uncapped running total and a capped, scaled step that
 * drives game time.
 */
#include "platform/time/Clock.h"

#include <algorithm>

void Clock::Advance(double realDeltaSeconds) {
    realDeltaSeconds = std::max(realDeltaSeconds, 0.0);
    realtime_ += realDeltaSeconds;
    unscaledDelta_ = float(std::min(realDeltaSeconds, double(maximumDeltaTime)));
    deltaTime_ = unscaledDelta_ * timeScale;
    time_ += deltaTime_;
    ++frameCount_;
}
