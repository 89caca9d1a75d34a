#include "Replay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "common/JsonDepth.h"

#include "ContentHash.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// Written by Text and demanded by ReadHeader, so changing either constant makes files already
// written unreadable.
constexpr const char* kFormat = "fruitarc-replay";
constexpr int kVersion = 1;
constexpr size_t kMaxPrefs = 10000;
constexpr int kMaxNesting = 8;  // the deepest a valid line goes is 3

// JSON nested deeper than a replay ever is would only cost the parser's
// stack: refused before parsing.
bool ShallowEnough(const std::string& line) { return JsonTooDeepAt(line, kMaxNesting) == std::string_view::npos; }

// Fills h key by key, so after a false return h may hold part of the header. Optional keys that
// are absent leave the defaults of ReplayHeader, such as -1 for the template and 60 for fps.
bool ReadHeader(const Json& j, ReplayHeader& h, std::string& error) {
    if (!j.is_object() || !j.contains("format") || j["format"] != kFormat) {
        error = "not a fruitarc replay (no \"format\":\"fruitarc-replay\")";
        return false;
    }
    if (!j.contains("version") || j["version"] != kVersion) {
        error = "field 'version': this game reads replays of version 1";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        const bool isString = key == "recordedBy" || key == "content" || key == "policy";
        if (key == "format" || key == "version") continue;
        if (isString) {
            if (!value.is_string() || value.get<std::string>().size() > 64) {
                error = "field '" + key + "': must be a short string";
                return false;
            }
            (key == "recordedBy" ? h.recordedBy : key == "content" ? h.content : h.policy) = value.get<std::string>();
        } else if (key == "seed") {
            // The parser stores a whole number without a minus sign as unsigned, so -1 and 1.0
            // both fail here while the full 64-bit range passes.
            if (!value.is_number_unsigned()) {
                error = "field 'seed': must be a whole non-negative number";
                return false;
            }
            h.seed = value.get<uint64_t>();
        } else if (key == "template" || key == "fps") {
            const bool isTemplate = key == "template";
            const long long lo = isTemplate ? -1 : 0, hi = isTemplate ? 100000 : 1000;
            // Unsigned values are compared as uint64_t, since 18446744073709551615 read as long
            // long would turn into -1 and pass as a template. A template of -1 takes the signed
            // branch and passes; an fps of -1 fails there against lo = 0.
            const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(hi)
                              : value.is_number_integer() && value.get<long long>() >= lo && value.get<long long>() <= hi;
            if (!fits) {
                error = "field '" + key + "': must be a whole number from " + (isTemplate ? "-1 to 100000" : "0 to 1000");
                return false;
            }
            (isTemplate ? h.templateIndex : h.fps) = value.get<int>();
        } else if (key == "interface" || key == "debugMenu" || key == "splash") {
            if (!value.is_boolean()) {
                error = "field '" + key + "': must be true or false";
                return false;
            }
            (key == "interface" ? h.interface : key == "debugMenu" ? h.debugMenu : h.splash) = value.get<bool>();
        } else if (key == "prefs") {
            if (!value.is_object() || value.size() > kMaxPrefs) {
                error = "field 'prefs': must be an object of at most 10000 saved values";
                return false;
            }
            for (const auto& [name, v] : value.items()) {
                const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                  : v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
                                        v.get<long long>() <= std::numeric_limits<int>::max();
                if (!fits) {
                    error = "field 'prefs': the value of '" + name.substr(0, 64) + "' must be a 32-bit whole number";
                    return false;
                }
                h.prefs[name] = v.get<int>();
            }
        } else {
            // An unknown key is an error and not skipped, so a new header field must be added to
            // this chain as well as to Text.
            error = "unknown field '" + key.substr(0, 64) + "'";
            return false;
        }
    }
    if (h.content.empty()) {
        error = "field 'content': missing (the hash of the content the run was recorded with)";
        return false;
    }
    // Looked up in the JSON because 0 is a valid seed and also the default, so h.seed cannot tell
    // that the field was missing.
    if (!j.contains("seed")) {
        error = "field 'seed': missing";
        return false;
    }
    return true;
}
}  // namespace

std::string Replay::Text() const {
    Json head;
    head["format"] = kFormat;
    head["version"] = kVersion;
    head["recordedBy"] = header.recordedBy;
    head["content"] = header.content;
    head["seed"] = header.seed;
    head["template"] = header.templateIndex;
    head["policy"] = header.policy;
    head["fps"] = header.fps;
    head["interface"] = header.interface;
    head["debugMenu"] = header.debugMenu;
    head["splash"] = header.splash;
    head["prefs"] = Json::object();
    for (const auto& [key, value] : header.prefs) head["prefs"][key] = value;
    std::string out = head.dump() + "\n";
    input.Write(out);
    Json end;
    end["end"] = input.frames();
    // ReadFile insists on an object here, so an empty summary is written as {}. Parsing it embeds
    // the summary as JSON and not as a quoted string.
    end["summary"] = Json::parse(summary.empty() ? std::string("{}") : summary, nullptr, false);
    out += end.dump() + "\n";
    return out;
}

bool Replay::WriteFile(const std::string& path, std::string& error) const {
    const std::string text = Text();
    // Kept beside the target so the rename stays within one directory, and tagged with the process
    // id so that two processes writing the same path do not share it.
    const std::string temporary = path + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        // Pushes buffered bytes out before the check, so a full disk shows up here and not in the
        // destructor, where the error would be lost. The block then closes the file before the
        // rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool Replay::ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // Checked before opening, so a FIFO or a device never blocks the read.
    if (!fs::is_regular_file(path, ec)) {
        error = path + ": not a replay file (" + (ec ? ec.message() : std::string("not a regular file")) + ")";
        return false;
    }
    const uintmax_t size = fs::file_size(path, ec);
    // The limit itself is allowed: 67108864 bytes pass, one more does not.
    if (ec || size > kMaxFileBytes) {
        error = path + ": " + (ec ? ec.message() : std::string("over 64 MiB, larger than any replay"));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    *this = Replay{};
    std::string line;
    long long number = 0;
    bool ended = false;
    auto fail = [&](const std::string& why) {
        error = path + " line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped but still counted, so line numbers in messages match the file,
        // and they may follow the end line.
        if (line.empty()) continue;
        if (ended) return fail("lines after the end line");
        if (!ShallowEnough(line)) return fail("nested too deeply to be a replay line");
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) return fail("not JSON");
        std::string why;
        if (number == 1) {
            if (!ReadHeader(j, header, why)) return fail(why);
        } else if (j.is_object() && j.contains("end")) {
            // EndAt runs only when the type is right. With a wrong type why stays empty, and that
            // picks the general message.
            if (!j["end"].is_number_integer() || !input.EndAt(j["end"].get<long long>(), why))
                return fail(why.empty() ? "field 'end': must be the number of frames" : why);
            if (!j.contains("summary") || !j["summary"].is_object()) return fail("field 'summary': must be an object");
            // Dumped again in compact form with the keys in file order, so that a replay's summary
            // can be compared with it as text.
            summary = j["summary"].dump();
            ended = true;
        } else if (!input.ReadLine(j, why)) {
            return fail(why);
        }
    }
    if (number == 0) return fail("empty");
    if (!ended) {
        error = path + ": no end line (the recording was cut short)";
        return false;
    }
    return true;
}

bool Replay::CheckContent(const std::string& path, const std::string& assetsDir, std::string& error) const {
    std::string why;
    const std::string here = ContentHash(assetsDir, why);
    if (here.empty()) {
        error = why;
        return false;
    }
    if (here == header.content) return true;
    error = path + " was recorded with other content (content hash " + header.content + "; the content in " +
            assetsDir + " hashes to " + here + "): replay it with the assets it was recorded with";
    return false;
}
