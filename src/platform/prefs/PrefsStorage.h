#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

using PrefsMap = std::map<std::string, int, std::less<>>;

struct PrefsLoadResult {
    PrefsMap values;
    // True when a damaged save was set aside and the game starts from defaults.
    bool recovered = false;
    // What happened, for stderr (names the file or key); empty when all is well.
    std::string message;
    // Non-empty when this run must not write at all, and why, in a few words
    // for the player: the save exists but could not be read (writing would
    // replace it), or another instance owns it. Play then goes on in memory.
    std::string notSaving;
};

// Where the preferences live between runs: a file, browser storage, memory.
class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;
    virtual PrefsLoadResult Load() = 0;
    // Returns false when the values could not be made durable.
    virtual bool Save(const PrefsMap& values) = 0;
    // Non-empty once another instance has taken the save over, and why in a
    // few words; this storage then never saves again. Asked every frame, so
    // it must be cheap and allocate nothing while the answer stays empty.
    virtual std::string_view Superseded() { return {}; }
};

class MemoryPrefsStorage : public PrefsStorage {
public:
    PrefsLoadResult Load() override { return {stored, false, {}, {}}; }
    bool Save(const PrefsMap& values) override {
        stored = values;
        ++saves;
        return true;
    }
    PrefsMap stored;
    int saves = 0;
};

// The save format shared by every storage: a small JSON object. Decode fails
// (with a reason) on anything that is not exactly that.
std::string EncodePrefs(const PrefsMap& values);
bool DecodePrefs(const std::string& text, PrefsMap& out, std::string& error);
