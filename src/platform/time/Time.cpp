/*
 * Forwards each static call to the clock of the current engine, looked up anew every time, so
 * results follow whichever engine is current.
 */
#include "platform/time/Time.h"

#include "platform/scene/Engine.h"

namespace {
Clock& C() { return Engine::Current().clock(); }
}  // namespace

float Time::deltaTime() { return C().deltaTime(); }
// Narrowed to float, so steps get coarser as the clock grows; timeAsDouble keeps the full
// precision.
float Time::time() { return float(C().time()); }
double Time::timeAsDouble() { return C().time(); }
float Time::timeSinceLevelLoad() { return float(C().timeSinceLevelLoad()); }
float Time::realtimeSinceStartup() { return float(C().realtimeSinceStartup()); }
long long Time::frameCount() { return C().frameCount(); }
int Time::targetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = scale; }
