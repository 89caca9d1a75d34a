#pragma once
#include <functional>
#include <map>
#include <string>

using PrefsMap = std::map<std::string, int, std::less<>>;

struct PrefsLoadResult {
    PrefsMap values;
    // True when a damaged save was set aside and the game starts from defaults.
    bool recovered = false;
    std::string message;
};

// Where the preferences live between runs: a file, browser storage, memory.
class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;
    virtual PrefsLoadResult Load() = 0;
    // Returns false when the values could not be made durable.
    virtual bool Save(const PrefsMap& values) = 0;
};

class MemoryPrefsStorage : public PrefsStorage {
public:
    PrefsLoadResult Load() override { return {stored, false, {}}; }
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
