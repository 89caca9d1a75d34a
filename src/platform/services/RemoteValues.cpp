/*
 * Turns a flat JSON object into a map of typed values, each with a short text for messages.
 * LoadRemoteValuesFile vets the file and reads it up to a size limit, then hands the text to
 * ParseRemoteValues, which checks the nesting, parses and converts member by member. Both empty
 * the entries and take a new revision before anything can fail, so a failed load also counts as a
 * replacement.
 */
#include "platform/services/RemoteValues.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "common/JsonDepth.h"

uint64_t RemoteValues::NextRevision() {
    // The first number handed out is 1, which differs from the 0 of a default-built record. The
    // counter is atomic so that concurrent callers get different numbers.
    static std::atomic<uint64_t> revision{0};
    return ++revision;
}

namespace {
// Remote configurations are flat: a value nested past this is refused
// before parsing, and no value is ever walked into.
constexpr int kMaxDepth = 64;
constexpr size_t kTextChars = 60;
constexpr size_t kMaxFileBytes = size_t(1) << 20;

// The value as written for messages, bounded: a list or an object by its
// size, a long string cut (at a UTF-8 boundary).
std::string Describe(const nlohmann::json& v) {
    const auto count = [&](const char* one, const char* many) {
        return std::to_string(v.size()) + " " + (v.size() == 1 ? one : many);
    };
    if (v.is_array()) return "a list of " + count("value", "values");
    if (v.is_object()) return "an object of " + count("field", "fields");
    if (v.is_string() && v.get_ref<const std::string&>().size() > kTextChars) {
        const std::string& s = v.get_ref<const std::string&>();
        // The loop steps back while the byte at the cut continues a character. With a two-byte
        // character in bytes 59 and 60, the cut moves from 60 to 59 and the whole character is
        // left out.
        size_t cut = kTextChars;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        return nlohmann::json(s.substr(0, cut)).dump() + "...";
    }
    // Invalid UTF-8 is replaced here, where the default handler would throw.
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Strings, booleans, null, lists and objects stay Kind::Other and carry only their text.
RemoteValue ToRemoteValue(const nlohmann::json& v) {
    RemoteValue out;
    out.text = Describe(v);
    // Tested before is_number_integer, which is true for unsigned numbers as well.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        out.real = double(u);
        // A number past the int64_t range, such as 9223372036854775808, is kept as a Real, with
        // the rounding of a double, instead of wrapping to a negative integer.
        if (u <= uint64_t(std::numeric_limits<int64_t>::max())) {
            out.kind = RemoteValue::Kind::Integer;
            out.integer = int64_t(u);
        } else {
            out.kind = RemoteValue::Kind::Real;
        }
    } else if (v.is_number_integer()) {
        out.kind = RemoteValue::Kind::Integer;
        out.integer = v.get<int64_t>();
        out.real = double(out.integer);
    } else if (v.is_number_float()) {
        out.kind = RemoteValue::Kind::Real;
        out.real = v.get<double>();
    }
    return out;
}
}  // namespace

bool ParseRemoteValues(const std::string& text, RemoteValues& out, std::string& error) {
    out.entries.clear();
    out.revision = RemoteValues::NextRevision();
    if (const size_t at = JsonTooDeepAt(text, kMaxDepth); at != std::string::npos) {
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < at; ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at line " + std::to_string(line) +
                ", column " + std::to_string(at - lineStart + 1);
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "expected a JSON object of key/value pairs";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) out.entries[it.key()] = ToRemoteValue(it.value());
    return true;
}

RemoteFileStatus LoadRemoteValuesFile(const std::string& path, RemoteValues& out, std::string& error) {
    out.entries.clear();
    out.source = path;
    // A successful load takes another revision in ParseRemoteValues, so compare revisions for
    // change and not for steps of one.
    out.revision = RemoteValues::NextRevision();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A failed status query counts as absent too, and `error` is then left untouched.
    if (ec || !std::filesystem::exists(status)) return RemoteFileStatus::Absent;
    // Only a regular file of a bounded size: a FIFO would block the open, a
    // device would never end.
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return RemoteFileStatus::Damaged;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return RemoteFileStatus::Absent;
    std::string text;
    char chunk[1 << 14];
    // The last, short chunk makes read() fail but still reports its bytes through gcount(); the
    // turn after it gets none and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        // Checked per chunk, so the text passes the limit by one chunk at most before the read is
        // given up.
        if (text.size() > kMaxFileBytes) {
            error = "larger than " + std::to_string(kMaxFileBytes >> 10) + " KiB";
            return RemoteFileStatus::Damaged;
        }
    }
    if (!ParseRemoteValues(text, out, error)) {
        out.entries.clear();
        return RemoteFileStatus::Damaged;
    }
    return RemoteFileStatus::Loaded;
}
