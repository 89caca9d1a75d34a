#pragma once
#include <string>

#include "platform/prefs/PrefsStorage.h"

// Preferences in the browser's localStorage under one key, in the same JSON
// format as the save file. localStorage is synchronous and survives reloads,
// so a Save is durable when it returns true. A stored value that cannot be
// decoded is copied aside whole (key.damaged-N), removed and reported, and the game
// starts from defaults. Storage that is switched off or full makes Save fail;
// the store then keeps its values and retries on a later frame.
class LocalStoragePrefsStorage : public PrefsStorage {
public:
    explicit LocalStoragePrefsStorage(std::string key = "fruitarc.prefs") : key_(std::move(key)) {}

    PrefsLoadResult Load() override;
    bool Save(const PrefsMap& values) override;

    const std::string& key() const { return key_; }

private:
    std::string SetAside();

    std::string key_;
};
