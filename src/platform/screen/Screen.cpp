/*
 * Reads the current engine's screen record on every call, so a changed size shows without any
 * caching here.
 */
#include "platform/screen/Screen.h"

#include "platform/scene/Engine.h"

int Screen::width() { return Engine::Current().screen().width; }
int Screen::height() { return Engine::Current().screen().height; }
float Screen::dpi() { return Engine::Current().screen().dpi; }
SafeInsets Screen::safeInsets() { return Engine::Current().screen().safeInsets; }
