/*
 * Forwards game code's pointer queries to the current engine's input state, fetched anew on each
 * call so that no reference outlives a change of engine.
 */
#include "platform/input/Input.h"

#include "platform/scene/Engine.h"

namespace {
InputState& S() { return Engine::Current().input(); }
}  // namespace

bool Input::PointerWentDown() { return S().wentDown(); }
bool Input::PointerWentUp() { return S().wentUp(); }
bool Input::PointerHeld() { return S().held(); }
Vec2 Input::PointerPosition() { return S().position(); }
bool Input::multiTouchEnabled() { return S().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouchEnabled = on; }
