#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// One remotely delivered value, as the remote configuration wrote it. The
// game decides what a key means and whether the value fits it.
struct RemoteValue {
    enum class Kind { Integer, Real, Other };
    Kind kind = Kind::Other;
    int64_t integer = 0;  // when Integer
    double real = 0;      // when Integer or Real
    std::string text;     // the value as written, for messages
};

// The remote configuration the kit currently holds. `source` names where it
// came from (a file path, or "" for none); `revision` changes whenever the
// values are replaced, across every kit of the process.
struct RemoteValues {
    std::string source;
    std::map<std::string, RemoteValue, std::less<>> entries;
    uint64_t revision = 0;

    static uint64_t NextRevision();
};

// Parses a JSON object of remote values. Fails (with a reason) when the text
// is not a JSON object; values of any kind are kept for the game to judge.
bool ParseRemoteValues(const std::string& text, RemoteValues& out, std::string& error);

enum class RemoteFileStatus { Loaded, Absent, Damaged };

// Reads a remote configuration file. An absent file is normal (no remote
// values arrived) and leaves `out` empty; a damaged one also leaves it empty
// and says why in `error`.
RemoteFileStatus LoadRemoteValuesFile(const std::string& path, RemoteValues& out, std::string& error);
