// Contents:
//   [SECTION] fields: lookup, the required and optional readers, and every
//             number check (Int for 32 bits, FitsFloat, Within for ranges)
//   [SECTION] messages: Describe, Quote and Number for a value in an error
//   [SECTION] colours and gradients
//   [SECTION] the file: read at most kMaxContentBytes, parse with a depth
//             limit, place a syntax error; the loaders' Parse / Load / Path
#include "content/ContentFields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/JsonDepth.h"

using Json = nlohmann::json;

// [SECTION] fields

ContentFields::ContentFields(const Json& object, std::string file, std::string path, std::string& error)
    : obj_(object), file_(std::move(file)), path_(std::move(path)), error_(error) {}

// Keeps only the first message, so an outer reader cannot overwrite the more exact one from an
// inner reader. Text already in error_ would hide a new problem, which is why the entry points
// clear it. The constant false lets callers write `return Fail(...)`.
bool ContentFields::Fail(const std::string& key, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + Path(key) + ": " + what;
    return false;
}

// Joins the object's place and the key: "colorSchemes[2]" and "fog" give "colorSchemes[2].fog". An
// empty part brings no dot.
std::string ContentFields::Path(const std::string& key) const {
    if (path_.empty()) return key;
    if (key.empty()) return path_;
    return path_ + "." + key;
}

// Does not mark the key as known; a reader that calls Find must still follow, or Done() will
// reject the field.
bool ContentFields::Has(const char* key) const { return obj_.find(key) != obj_.end(); }

// Every reader goes through here, which is how Done() learns the accepted keys; a key is recorded
// even when absent. The pointer leads into the document and is valid only while that lives.
const Json* ContentFields::Find(const char* key) {
    known_.insert(key);
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
}

bool ContentFields::RequiredString(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return Fail(key, "missing");
    if (!v->is_string()) return Fail(key, "expected a string, got " + Describe(*v));
    out = v->get<std::string>();
    if (out.empty()) return Fail(key, "must not be empty");
    return true;
}

bool ContentFields::RequiredFloat(const char* key, float& out, ContentRange range) {
    const Json* v = Find(key);
    if (!v) return Fail(key, "missing");
    if (!v->is_number()) return Fail(key, "expected a number, got " + Describe(*v));
    const double d = v->get<double>();
    if (!Within(key, d, range)) return false;
    out = float(d);
    return true;
}

// Both ends are allowed. NaN fails both comparisons and so counts as outside.
bool ContentFields::Within(const std::string& key, double value, ContentRange range) {
    if (value >= range.lo && value <= range.hi) return true;
    return Fail(key, Number(value) + " is outside " + Number(range.lo) + " to " + Number(range.hi));
}

// Also tests the caller's default when the key is absent, so that default must lie within the
// range.
bool ContentFields::Int(const char* key, int& out, ContentRange range) {
    return Int(key, out) && Within(key, float(out), range);
}

// An absent key is no error: `out` keeps the value the caller put there. The same holds for Float,
// Bool, String, Vector, Floats and OneOf.
bool ContentFields::Int(const char* key, int& out) {
    const Json* v = Find(key);
    if (!v) return true;
    // Judged by how the number is written: 3 passes, 3.0 is a float to the parser and is refused.
    if (!v->is_number_integer()) return Fail(key, "expected a whole number, got " + Describe(*v));
    // Checked wide: get<int>() would wrap 4294967298 to 2, past every range check.
    const bool fits = v->is_number_unsigned()
                          ? v->get<uint64_t>() <= uint64_t(INT_MAX)
                          : v->get<int64_t>() >= INT_MIN && v->get<int64_t>() <= INT_MAX;
    if (!fits) return Fail(key, "expected a whole number from " + std::to_string(INT_MIN) + " to " +
                                    std::to_string(INT_MAX) + ", got " + Describe(*v));
    // Reached only with a value that fits an int, so neither conversion can change it.
    out = int(v->get<int64_t>());
    return true;
}

namespace {
// A JSON number that stays finite as a float.
bool FitsFloat(const Json& v) {
    // Measured as a double because 1e39 is finite there but beyond the largest float, about
    // 3.4e38.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
}
}  // namespace

bool ContentFields::Float(const char* key, float& out, ContentRange range) {
    const Json* v = Find(key);
    if (!v) return true;
    if (!v->is_number()) return Fail(key, "expected a number, got " + Describe(*v));
    if (!FitsFloat(*v)) return Fail(key, "expected a finite number, got " + Describe(*v));
    // Written before the range check, so after a false return `out` may hold the refused value.
    out = v->get<float>();
    return Within(key, out, range);
}

bool ContentFields::Bool(const char* key, bool& out) {
    const Json* v = Find(key);
    if (!v) return true;
    if (!v->is_boolean()) return Fail(key, "expected true or false, got " + Describe(*v));
    out = v->get<bool>();
    return true;
}

bool ContentFields::String(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return true;
    if (!v->is_string()) return Fail(key, "expected a string, got " + Describe(*v));
    out = v->get<std::string>();
    return true;
}

bool ContentFields::Vector(const char* key, Vec3& out, ContentRange range) {
    const Json* v = Find(key);
    if (!v) return true;
    return ReadVector(*v, key, out, range);
}

// Takes the value itself rather than looking it up, so vectors inside lists can be read too; `key`
// then serves only for messages.
bool ContentFields::ReadVector(const Json& v, const std::string& key, Vec3& out, ContentRange range) {
    if (!v.is_array() || v.size() != 3) return Fail(key, "expected [x, y, z], got " + Describe(v));
    for (int i = 0; i < 3; ++i) {
        if (!FitsFloat(v[size_t(i)])) return Fail(key, "expected [x, y, z] of finite numbers, got " + Describe(v));
        out[i] = v[size_t(i)].get<float>();
        // Names the component at fault: index 1 of "offset" is reported as "offset.y".
        if (!Within(key + "." + "xyz"[i], out[i], range)) return false;
    }
    return true;
}

// `out` must have room for `count` floats. The list has to match that length exactly; a shorter
// one is not padded.
bool ContentFields::Floats(const char* key, float* out, size_t count, ContentRange range) {
    const Json* v = Find(key);
    if (!v) return true;
    const std::string n = std::to_string(count);
    if (!v->is_array() || v->size() != count) return Fail(key, "expected " + n + " numbers, got " + Describe(*v));
    for (size_t i = 0; i < count; ++i) {
        if (!FitsFloat((*v)[i])) return Fail(key, "expected " + n + " finite numbers, got " + Describe(*v));
        out[i] = (*v)[i].get<float>();
        if (!Within(std::string(key) + "[" + std::to_string(i) + "]", out[i], range)) return false;
    }
    return true;
}

// `picked` receives the index into `names`, so the order of that array matters to the caller.
bool ContentFields::OneOf(const char* key, const char* const* names, size_t count, size_t& picked) {
    const Json* v = Find(key);
    if (!v) return true;
    if (v->is_string())
        for (size_t i = 0; i < count; ++i)
            if (v->get_ref<const std::string&>() == names[i]) {
                picked = i;
                return true;
            }
    // Reached by an unknown string and by a value that is no string; both get the list of choices.
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i == 0 ? "" : ", ") + std::string(names[i]);
    return Fail(key, Describe(*v) + " is not one of " + list);
}

// Meant to be called before the entries are read, so an oversized list is refused without working
// through it.
bool ContentFields::Counted(const char* key, const Json& list, size_t most) {
    if (list.size() <= most) return true;
    return Fail(key, std::to_string(list.size()) + " entries; at most " + std::to_string(most));
}

// Unlike String, an absent key clears `out` instead of keeping its default; null does the same.
bool ContentFields::OptionalName(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v || v->is_null()) {
        out.clear();
        return true;
    }
    if (!v->is_string()) return Fail(key, "expected a name or null, got " + Describe(*v));
    out = v->get<std::string>();
    return true;
}

// Call it after all the readers, since a key nobody has asked for yet counts as unknown. It looks
// at this object's own keys only; a nested object needs its own ContentFields and its own Done().
bool ContentFields::Done() {
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
        if (!known_.count(it.key())) return Fail(it.key(), "unknown field");
    return true;
}

// To be checked before a ContentFields is built over an entry, because Done() asks for keys and
// only objects have them. It sets `error` directly, replacing what was there.
bool ContentFields::IsObject(const Json& entry, const std::string& file, const std::string& path, std::string& error) {
    if (entry.is_object()) return true;
    error = file + ": " + path + ": expected an object, got " + Describe(entry);
    return false;
}

// [SECTION] messages

namespace {
constexpr size_t kDescribeChars = 60;

// `text` cut to at most `limit` bytes, not inside a UTF-8 sequence.
std::string Cut(const std::string& text, size_t limit) {
    // text[limit] is the first byte to be dropped. If it has the form 10xxxxxx it continues a
    // character, so the cut moves back: with a two-byte character at bytes 59 and 60 and a limit
    // of 60, the cut falls at 59 and the whole character goes.
    if (text.size() <= limit) return text;
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) --limit;
    return text.substr(0, limit);
}

std::string Scalar(const Json& v) {
    // The string is cut before it is dumped, so the closing quote and the escapes stay whole and
    // the "..." stands after the quote.
    if (v.is_string() && v.get_ref<const std::string&>().size() > kDescribeChars)
        return Json(Cut(v.get_ref<const std::string&>(), kDescribeChars)).dump() + "...";
    // The replace handler puts a substitute character for invalid UTF-8, where the default handler
    // would throw while an error message is being made.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string ContentFields::Quote(const std::string& text) { return Scalar(Json(text)); }

// Flat values are shown as they are, such as [1,2]. As soon as a nested list or object turns up
// the text so far is dropped for a count: [[1,2],3] becomes "a list of 2 values".
std::string ContentFields::Describe(const Json& v) {
    if (!v.is_structured()) return Scalar(v);
    const bool list = v.is_array();
    std::string text = list ? "[" : "{";
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->is_structured())
            return list ? "a list of " + Count(v.size(), "value", "values")
                        : "an object of " + Count(v.size(), "field", "fields");
        if (it != v.begin()) text += ",";
        if (!list) text += Scalar(Json(it.key())) + ":";
        text += Scalar(*it);
        // Stops the walk once there is enough to show, so a list of thousands of numbers is not
        // written out in full.
        if (text.size() > kDescribeChars) return Cut(text, kDescribeChars) + "...";
    }
    return text + (list ? "]" : "}");
}

// %g keeps six significant digits and drops trailing zeros: 5.5 prints as "5.5" and 1234567 as
// "1.23457e+06". The longest such text fits well within 32 bytes.
std::string ContentFields::Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// [SECTION] colours and gradients

bool ContentFields::RequiredColor(const char* key, Color& out) {
    const Json* v = Find(key);
    if (!v) return Fail(key, "missing");
    if (!ReadColor(*v, out))
        return Fail(key, "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1, got " + Describe(*v));
    return true;
}

bool ContentFields::RequiredGradient(const char* key, ColorGradient& out) {
    const Json* v = Find(key);
    if (!v) return Fail(key, "missing");
    return ReadGradient(*v, key, out);
}

// Adds no message of its own, so each caller can say what it expected: a colour field here, a
// [colour, time] pair in ReadGradient.
bool ContentFields::ReadColor(const Json& v, Color& out) {
    if (v.is_string()) return Color::FromHex(v.get<std::string>().c_str(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    // The fourth component starts at 1, so [r, g, b] gives an opaque colour.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        // Tested as a double and in negated form, so 1.00000001 and NaN are both refused.
        if (!(d >= 0 && d <= 1)) return false;
        c[i] = float(d);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool ContentFields::ReadGradient(const Json& v, const std::string& key, ColorGradient& out) {
    if (!v.is_object()) return Fail(key, "expected {\"colors\": [...], \"alphas\": [...]}, got " + Describe(v));
    // A reader for the nested object with its own set of known keys but the same error_, so the
    // first message still wins. Its path gives places such as
    // "coctails[0].colorGradient.colors[1]".
    ContentFields g(v, file_, Path(key), error_);
    ColorGradient result;
    const Json* colors = g.Find("colors");
    if (!colors) return g.Fail("colors", "missing");
    if (!colors->is_array() || colors->empty()) return g.Fail("colors", "expected at least one [colour, time]");
    if (!g.Counted("colors", *colors, kMaxGradientKeys)) return false;
    float lastTime = 0;
    for (size_t i = 0; i < colors->size(); ++i) {
        const Json& k = (*colors)[i];
        const std::string at = "colors[" + std::to_string(i) + "]";
        ColorGradient::ColorKey key2;
        // The order matters: the length is known to be 2 before k[0] and k[1] are touched.
        if (!k.is_array() || k.size() != 2 || !ReadColor(k[0], key2.color) || !k[1].is_number())
            return g.Fail(at, "expected [colour, time], got " + Describe(k));
        key2.time = k[1].get<float>();
        if (!(key2.time >= 0 && key2.time <= 1)) return g.Fail(at, "time " + Number(key2.time) + " is outside 0 to 1");
        // Equal times are allowed: 0, 0.5, 0.5, 1 passes, while 0, 0.5, 0.4 fails at the third
        // key.
        if (i > 0 && key2.time < lastTime) return g.Fail(at, "times must not go back");
        lastTime = key2.time;
        result.colorKeys.push_back(key2);
    }
    if (const Json* alphas = g.Find("alphas")) {
        if (!alphas->is_array() || alphas->empty()) return g.Fail("alphas", "expected at least one [alpha, time]");
        if (!g.Counted("alphas", *alphas, kMaxGradientKeys)) return false;
        for (size_t i = 0; i < alphas->size(); ++i) {
            const Json& k = (*alphas)[i];
            const std::string at = "alphas[" + std::to_string(i) + "]";
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                return g.Fail(at, "expected [alpha, time], got " + Describe(k));
            // Pairs are [alpha, time], value first, in the same order as the colour keys.
            ColorGradient::AlphaKey a{k[0].get<float>(), k[1].get<float>()};
            if (!(a.alpha >= 0 && a.alpha <= 1)) return g.Fail(at, "alpha " + Number(a.alpha) + " is outside 0 to 1");
            if (!(a.time >= 0 && a.time <= 1)) return g.Fail(at, "time " + Number(a.time) + " is outside 0 to 1");
            if (!result.alphaKeys.empty() && a.time < result.alphaKeys.back().time)
                return g.Fail(at, "times must not go back");
            result.alphaKeys.push_back(a);
        }
    } else {
        // Without "alphas" the gradient is opaque throughout: alpha 1 at time 0 and at time 1.
        result.alphaKeys = {{1, 0}, {1, 1}};
    }
    if (!g.Done()) return false;
    out = std::move(result);
    return true;
}

// [SECTION] the file

namespace {

// "line L, column C" of a byte offset, both counted from 1.
std::string Where(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The library's message without its "[json.exception...] " tag and, for a
// syntax error, without its own position (the caller gives one).
std::string Reason(const std::string& what) {
    std::string reason = what;
    const size_t tag = reason.find("] ");
    if (reason.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) reason.erase(0, tag + 2);
    if (reason.rfind("parse error", 0) == 0) {
        const size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason.erase(0, colon + 2);
    }
    return reason;
}

// Accepts every value and keeps the first error with its byte offset: a
// second pass over a text that failed to parse, to say where it failed
// (the library reports a number overflow without a position).
struct ErrorLocator : Json::json_sax_t {
    size_t position = 0;  // where the offending token starts
    std::string reason = "unknown error";

    // Returning true from a handler tells the parser to go on; the values themselves are of no
    // interest here.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // `at` counts the bytes read, up to the end of the offending token.
    bool parse_error(std::size_t at, const std::string& token, const Json::exception& e) override {
        // Steps back from the end of the token to its start: 5 bytes read with a 3-byte token
        // gives offset 2. If the token is longer than the bytes read, `at` is used as it stands,
        // since the unsigned subtraction would wrap.
        position = at >= token.size() ? at - token.size() : at;
        reason = Reason(e.what());
        // False ends the pass, so no later error can replace this one.
        return false;
    }
};

bool NotValid(const std::string& text, const std::string& file, std::string& error) {
    ErrorLocator locator;
    try {
        Json::sax_parse(text, &locator);
    } catch (const Json::exception& e) {
        locator.reason = Reason(e.what());
    }
    error = file + ": not valid JSON at " + Where(text, locator.position) + ": " + locator.reason;
    return false;
}

}  // namespace

bool ParseContentJson(const std::string& text, const std::string& file, Json& out, std::string& error) {
    // Runs on the raw text before any value is built, so a text nested too deeply never becomes a
    // Json tree.
    if (const size_t at = JsonTooDeepAt(text, kMaxContentDepth); at != std::string::npos) {
        error = file + ": nested deeper than " + std::to_string(kMaxContentDepth) + " levels at " + Where(text, at);
        return false;
    }
    try {
        // With exceptions off, a syntax error gives a discarded value instead of a throw. The
        // catch below turns any library exception that still comes through into the same value,
        // leaving one failure path to NotValid.
        out = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    } catch (const Json::exception&) {
        out = Json::value_t::discarded;
    }
    if (out.is_discarded()) return NotValid(text, file, error);
    // The readers look up fields by name, so a list or a bare value at the top is refused here.
    if (!out.is_object()) {
        error = file + ": expected a JSON object at the top";
        return false;
    }
    return true;
}

bool ReadContentJson(const std::string& path, Json& out, std::string& error) {
    // Only a regular file: a FIFO would block the open, a device never ends.
    std::error_code ec;
    // status() follows symbolic links, so a link to a regular file is accepted.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path + ": cannot be opened";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + ": not a regular file";
        return false;
    }
    // Binary mode keeps the bytes as stored, so the positions in messages match the file. The file
    // can exist and still refuse to open, hence the second check.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and fails, but gcount() still tells how much arrived. A
    // file of 70000 bytes gives 65536 and then 4464; the read after that gets 0 and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        // Tested after each chunk, so at most one chunk beyond the limit is ever held, whatever
        // the file's size.
        if (text.size() > kMaxContentBytes) {
            error = path + ": larger than " + std::to_string(kMaxContentBytes >> 20) + " MiB";
            return false;
        }
    }
    return ParseContentJson(text, path, out, error);
}

// Clears `error` first, because Fail would otherwise keep an old message and drop the new one.
// `doc` lives until `read` returns, so pointers from Find must not be kept beyond that.
bool ParseContent(const std::string& text, const std::string& file, std::string& error,
                  const ContentDocumentReader& read) {
    error.clear();
    Json doc;
    return ParseContentJson(text, file, doc, error) && read(doc, file);
}

// The same steps as ParseContent for a file on disk; the path doubles as the file name in
// messages.
bool LoadContent(const std::string& path, std::string& error, const ContentDocumentReader& read) {
    error.clear();
    Json doc;
    return ReadContentJson(path, doc, error) && read(doc, path);
}

std::string ContentPath(const std::string& assetsDir, const std::string& name) { return assetsDir + "/" + name; }
