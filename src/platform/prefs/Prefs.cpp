/*
 * Looks up the current engine's store afresh on each call and forwards to it, so nothing here
 * keeps a store from one call to the next.
 */
#include "platform/prefs/Prefs.h"

#include "platform/scene/Engine.h"

namespace {
PrefsStore& S() { return Engine::Current().prefs(); }
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return S().GetInt(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int value) { S().SetInt(key, value); }
bool Prefs::HasKey(std::string_view key) { return S().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { S().DeleteKey(key); }
void Prefs::DeleteAll() { S().DeleteAll(); }
