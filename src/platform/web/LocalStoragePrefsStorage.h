#pragma once
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStorage.h"

// Preferences in the browser's localStorage under one key, in the same JSON
// format as the save file. localStorage is synchronous and survives reloads,
// so a Save is durable when it returns true. A stored value that cannot be
// decoded is copied aside whole (key.damaged-N), removed and reported, and
// the game starts from defaults. Storage that is switched off or full makes
// Save fail; the store then keeps its values and retries on a later frame.
//
// The newest tab owns the save: Load writes a fresh owner token under
// key.owner. A tab whose token was replaced (it hears of it through the
// storage event, and checks again before every save) stops saving for good,
// so two tabs never overwrite each other's progress. A page that goes away
// gets one last flush.
class LocalStoragePrefsStorage : public PrefsStorage {
public:
    explicit LocalStoragePrefsStorage(std::string key = "fruitarc.prefs") : key_(std::move(key)) {}

    PrefsLoadResult Load() override;
    bool Save(const PrefsMap& values) override;
    std::string_view Superseded() override;

    const std::string& key() const { return key_; }

private:
    std::string SetAside();

    std::string key_;
    std::string superseded_;
};
