#pragma once
#include <cstdint>
#include <string>

#include "platform/input/InputRecorder.h"
#include "platform/prefs/PrefsStorage.h"

// How a recorded run was started: with these, the same content and the
// recorded input, a fresh game plays the same run.
struct ReplayHeader {
    std::string recordedBy;  // "fruitarc-sim play", "fruitarc", "fruitarc (browser)"
    std::string content;     // ContentHash of the content folder
    uint64_t seed = 0;
    int templateIndex = -1;  // the template every level was built from; -1: the save's level
    std::string policy;      // the scripted player ("hold", ...), or "player"
    int fps = 60;            // the fixed step; 0 when the steps came from a clock
    bool interface = false;  // the font and sprites were loaded (a drawn game)
    bool debugMenu = false;  // the debug menu was on the screen (it takes presses)
    bool splash = false;     // the run began at the splash scene, as the apps open
    PrefsMap prefs;          // the save as the run started
};

// A replay file: JSON lines. The header, the frame lines of InputRecorder,
// then the end: the number of frames and the summary line the recording
// run printed, which a replay prints again.
//   {"format":"fruitarc-replay","version":1,"recordedBy":...,"prefs":{...}}
//   {"frame":1,"delta":0.016666666666666666,"screen":[1080,1920]}
//   {"frame":31,"events":[["down",540.0,960.0,0]]}
//   {"end":412,"summary":{"template":0,...}}
struct Replay {
    ReplayHeader header;
    InputRecorder input;
    std::string summary;  // one JSON object, as printed

    static constexpr uintmax_t kMaxFileBytes = 64u << 20;

    std::string Text() const;
    // Written whole or not at all (a temporary file renamed over `path`).
    bool WriteFile(const std::string& path, std::string& error) const;
    // Refuses (naming the file, line and field) anything but a whole
    // replay: not a regular file, over kMaxFileBytes, a bad line, no end.
    bool ReadFile(const std::string& path, std::string& error);
    // Refuses a replay recorded with other content than `assetsDir`'s.
    bool CheckContent(const std::string& path, const std::string& assetsDir, std::string& error) const;
};
