#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/Color.h"
#include "common/ColorGradient.h"
#include "common/Vec3.h"

// Reads the fields of one JSON object of an authored file (fruits, cocktails,
// colour schemes, levels). Every read marks its key as known, and Done()
// rejects any key that nobody read, so a misspelt field is an error rather
// than a silent default. The first problem is kept as
// "<file>: <path>.<key>: <what>".
//
// Numbers are checked here and nowhere else: a whole number must fit in 32
// bits before any range applies, a float must stay finite as a float, and
// every range failure reads "<value> is outside <lo> to <hi>".
//
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
// Gradients are {"colors": [[colour, time], ...], "alphas": [[alpha, time], ...]}
// with times in 0..1 that do not go back, at most kMaxGradientKeys of each;
// "alphas" may be left out (opaque).
inline constexpr size_t kMaxGradientKeys = 16;

// The closed range a number of a content file must lie in.
struct ContentRange {
    float lo, hi;
};

// One spelling of an enum in a content file.
template <class E>
struct EnumName {
    const char* name;
    E value;
};

class ContentFields {
public:
    ContentFields(const nlohmann::json& object, std::string file, std::string path, std::string& error);

    // Always returns false, so readers can `return f.Fail(...)`.
    bool Fail(const std::string& key, const std::string& what);
    // "<path>.<key>", or the key alone at the top level.
    std::string Path(const std::string& key) const;
    bool Has(const char* key) const;
    // The raw value, or null when absent; marks the key as known.
    const nlohmann::json* Find(const char* key);

    // The Required* readers fail on an absent key; the others keep `out`.
    bool RequiredString(const char* key, std::string& out);
    bool RequiredFloat(const char* key, float& out, ContentRange range);
    bool RequiredColor(const char* key, Color& out);
    bool RequiredGradient(const char* key, ColorGradient& out);
    // Any whole number that fits in 32 bits; the second form also in `range`.
    bool Int(const char* key, int& out);
    bool Int(const char* key, int& out, ContentRange range);
    // A number finite as a float and in `range`.
    bool Float(const char* key, float& out, ContentRange range);
    bool Bool(const char* key, bool& out);
    bool String(const char* key, std::string& out);
    // A string, or null / "" for none.
    bool OptionalName(const char* key, std::string& out);
    // [x, y, z], each coordinate in `range` (reported as "<key>.x").
    bool Vector(const char* key, Vec3& out, ContentRange range);
    // The same for a value that is not a field (a list entry named `key`).
    bool ReadVector(const nlohmann::json& v, const std::string& key, Vec3& out, ContentRange range);
    // Exactly N numbers, each in `range` (reported as "<key>[i]").
    template <size_t N>
    bool FloatArray(const char* key, std::array<float, N>& out, ContentRange range) {
        return Floats(key, out.data(), N, range);
    }
    // One of `names`, spelt exactly.
    template <class E, size_t N>
    bool Enum(const char* key, E& out, const EnumName<E> (&names)[N]) {
        const char* spellings[N];
        for (size_t i = 0; i < N; ++i) spellings[i] = names[i].name;
        size_t picked = N;
        if (!OneOf(key, spellings, N, picked)) return false;
        if (picked < N) out = names[picked].value;
        return true;
    }
    // "<value> is outside <lo> to <hi>" unless `value` lies in `range`.
    bool Within(const std::string& key, double value, ContentRange range);

    // A list of at most `most` entries.
    bool Counted(const char* key, const nlohmann::json& list, size_t most);

    // Rejects keys that were never read.
    bool Done();

    // Fails with "<path>: expected an object, got ..." unless `entry` is a
    // JSON object: the check before reading a list entry's fields.
    static bool IsObject(const nlohmann::json& entry, const std::string& file, const std::string& path,
                         std::string& error);

    const std::string& file() const { return file_; }

    // A short text for a value in a message. It never walks deeper than one
    // level: scalars as written (long strings cut), a flat list or object as
    // written up to a few dozen characters, anything else as "a list of N
    // values" / "an object of N fields".
    static std::string Describe(const nlohmann::json& v);
    // A content string in quotes for a message, cut like Describe's.
    static std::string Quote(const std::string& text);
    static std::string Number(double v);
    // Reads a colour value on its own (for arrays of colours).
    static bool ReadColor(const nlohmann::json& v, Color& out);

private:
    bool Floats(const char* key, float* out, size_t count, ContentRange range);
    // `picked` is the index of the value in `names`, or stays when absent.
    bool OneOf(const char* key, const char* const* names, size_t count, size_t& picked);
    bool ReadGradient(const nlohmann::json& v, const std::string& key, ColorGradient& out);

    const nlohmann::json& obj_;
    std::string file_;
    std::string path_;
    std::string& error_;
    std::set<std::string, std::less<>> known_;
};

// Reading and parsing a content file, the one way every loader does it. A
// file must be a regular file of at most kMaxContentBytes; its text must be
// a JSON object nested at most kMaxContentDepth deep (checked before
// parsing, so nothing later can recurse that far). Any failure, including a
// number past double range, is one line in `error`:
// "<file>: not valid JSON at line L, column C: <why>".
inline constexpr size_t kMaxContentBytes = size_t(4) << 20;
inline constexpr int kMaxContentDepth = 64;
bool ReadContentJson(const std::string& path, nlohmann::json& out, std::string& error);
bool ParseContentJson(const std::string& text, const std::string& file, nlohmann::json& out, std::string& error);

// The Parse / Load / Path shape every loader shares. Parse reads `text`
// (named `file` in messages), Load the file at `path`; both clear `error`
// and hand the document to `read` with the name to report it under, which
// fills the loader's content.
using ContentDocumentReader = std::function<bool(const nlohmann::json& doc, const std::string& file)>;
bool ParseContent(const std::string& text, const std::string& file, std::string& error,
                  const ContentDocumentReader& read);
bool LoadContent(const std::string& path, std::string& error, const ContentDocumentReader& read);
// Where a content file lives under the assets folder: "<assetsDir>/<name>".
std::string ContentPath(const std::string& assetsDir, const std::string& name);
