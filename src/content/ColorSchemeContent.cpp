/*
 * Turns colour scheme JSON into a ColorSchemeContent, driven by tables that pair each JSON key
 * with the struct member it fills. Parse and Load both hand the document to FromJson, which runs
 * ReadScheme on each entry and then checks the current scheme's number against the finished list.
 * ReadScheme walks the colour, float and texture tables in turn. Textures are kept as names
 * checked against the procedural library; no texture is made here. The first problem stops the
 * read, and `out` changes only when everything has passed.
 */
#include "content/ColorSchemeContent.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "content/ContentFields.h"
#include "content/procedural/Matcaps.h"
#include "content/procedural/ProceduralLibrary.h"

using Json = nlohmann::json;

namespace {

// Ties a JSON key to a ColorScheme member through a pointer to member, so one loop can read all
// the colours.
struct ColorField {
    const char* key;
    Color ColorScheme::*member;
};
struct FloatField {
    const char* key;
    float ColorScheme::*member;
};

// A new colour needs a line here: without it ReadScheme never asks for the key, and Done() reports
// it as unknown. These 27 entries, the 2 floats and the 9 textures make up the 38 required fields.
const ColorField kColors[] = {
    {"fog", &ColorScheme::fog},
    {"bgTop", &ColorScheme::bgTop},
    {"bgBottom", &ColorScheme::bgBottom},
    {"scMain", &ColorScheme::scMain},
    {"scHighlight", &ColorScheme::scHighlight},
    {"scShadow", &ColorScheme::scShadow},
    {"srMain", &ColorScheme::srMain},
    {"srHighlight", &ColorScheme::srHighlight},
    {"srShadow", &ColorScheme::srShadow},
    {"scrMain", &ColorScheme::scrMain},
    {"scrHighlight", &ColorScheme::scrHighlight},
    {"scrShadow", &ColorScheme::scrShadow},
    {"cupMain", &ColorScheme::cupMain},
    {"cupHighlight", &ColorScheme::cupHighlight},
    {"cupShadow", &ColorScheme::cupShadow},
    {"smMain", &ColorScheme::smMain},
    {"smHighlight", &ColorScheme::smHighlight},
    {"smShadow", &ColorScheme::smShadow},
    {"ssMain", &ColorScheme::ssMain},
    {"ssHighlight", &ColorScheme::ssHighlight},
    {"ssShadow", &ColorScheme::ssShadow},
    {"tMain", &ColorScheme::tMain},
    {"tHighlight", &ColorScheme::tHighlight},
    {"tShadow", &ColorScheme::tShadow},
    {"shMain", &ColorScheme::shMain},
    {"shHighlight", &ColorScheme::shHighlight},
    {"shShadow", &ColorScheme::shShadow},
};
// Fog distances in world units from the camera; the course is a few units long.
constexpr float kMaxFogDistance = 10000;
// Also bounds the pairwise name check in FromJson: 100 schemes need at most 100 * 99 / 2 = 4950
// comparisons.
constexpr size_t kMaxSchemes = 100;
const FloatField kFloats[] = {
    {"fogStart", &ColorScheme::fogStart},
    {"fogEnd", &ColorScheme::fogEnd},
};

// Image names the procedural library can make (sprites, icons, distance
// fields, matcaps), built once.
const std::set<std::string>& LibraryImages() {
    // A function-local static, so the library is asked for its names on the first call only.
    // rfind(prefix, 0) == 0 tests whether the name starts with the prefix.
    static const std::set<std::string> names = [] {
        std::set<std::string> s;
        for (const std::string& n : ProceduralLibrary().Names())
            if (n.rfind("sprite/", 0) == 0 || n.rfind("icon/", 0) == 0 || n.rfind("sdf/", 0) == 0 ||
                n.rfind("matcap/", 0) == 0)
                s.insert(n);
        return s;
    }();
    return names;
}

// Lists the accepted names for an error message, with the prefix that Matcaps::Names() leaves out,
// as in "matcap/soft, ...".
std::string MatcapList() {
    std::string list;
    for (const std::string& n : Matcaps::Names()) list += (list.empty() ? "matcap/" : ", matcap/") + n;
    return list;
}

bool ReadTexture(ContentFields& f, const ColorSchemeContentLoader::TextureField& field, std::string& out) {
    // OptionalName treats a missing key like null, so presence has to be tested separately to make
    // the field required.
    if (!f.Has(field.key)) return f.Fail(field.key, "missing (null for no texture)");
    if (!f.OptionalName(field.key, out)) return false;
    // Both null and "" arrive here as an empty name, which means no texture.
    if (out.empty()) return true;
    // Wrapped in std::string because == on two char pointers would compare addresses, not text.
    const bool isMainTex = std::string(field.key) == "tTex";
    if (!isMainTex) {
        const std::vector<std::string> names = Matcaps::Names();
        // substr(7) drops the seven characters of "matcap/", so "matcap/soft" is looked up as
        // "soft".
        const bool known = out.rfind("matcap/", 0) == 0 &&
                           std::find(names.begin(), names.end(), out.substr(7)) != names.end();
        if (!known) return f.Fail(field.key, ContentFields::Quote(out) + " is not a matcap (" + MatcapList() + ")");
        return true;
    }
    if (!LibraryImages().count(out))
        return f.Fail(field.key, ContentFields::Quote(out) + " is not an image of the procedural library (sprite/..., matcap/...)");
    return true;
}

bool ReadScheme(const Json& entry, const std::string& file, const std::string& path, ColorSchemeEntryContent& out,
                std::string& error) {
    if (!ContentFields::IsObject(entry, file, path, error)) return false;
    ContentFields f(entry, file, path, error);
    if (!f.RequiredString("name", out.name)) return false;
    // `out.values.*c.member` picks the member named by the table row. Fields are read in table
    // order, so of several bad colours the first in the table is reported.
    for (const ColorField& c : kColors)
        if (!f.RequiredColor(c.key, out.values.*c.member)) return false;
    for (const FloatField& v : kFloats)
        if (!f.RequiredFloat(v.key, out.values.*v.member, {0, kMaxFogDistance})) return false;
    // Runs after both distances are read. The comparison is strict: 2 and 5.5 pass, while 2 and 2
    // fail.
    if (!(out.values.fogEnd > out.values.fogStart))
        return f.Fail("fogEnd", ContentFields::Number(out.values.fogEnd) + " must lie beyond fogStart (" +
                                    ContentFields::Number(out.values.fogStart) + ")");
    // Stores only the names; the texture pointers inside out.values are not set here.
    for (const auto& t : ColorSchemeContentLoader::TextureFields())
        if (!ReadTexture(f, t, out.textures.*t.name)) return false;
    return f.Done();
}

bool FromJson(const Json& doc, const std::string& file, ColorSchemeContent& out, std::string& error) {
    ColorSchemeContent result;
    result.file = file;
    ContentFields top(doc, file, "", error);
    const Json* list = top.Find("colorSchemes");
    if (!list) return top.Fail("colorSchemes", "missing");
    if (!list->is_array() || list->empty()) return top.Fail("colorSchemes", "expected a non-empty list of schemes");
    if (!top.Counted("colorSchemes", *list, kMaxSchemes)) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        ColorSchemeEntryContent scheme;
        const std::string path = "colorSchemes[" + std::to_string(i) + "]";
        if (!ReadScheme((*list)[i], file, path, scheme, error)) return false;
        // Looks only at schemes already accepted, so the later of two equal names is the one
        // reported. `top` has an empty path, so the key passed in is printed whole, as in
        // "colorSchemes[2].name".
        for (const ColorSchemeEntryContent& other : result.colorSchemes)
            if (other.name == scheme.name) return top.Fail(path + ".name", ContentFields::Quote(scheme.name) + " is listed twice");
        result.colorSchemes.push_back(std::move(scheme));
    }
    // When the key is absent Int leaves the struct's default of 1, which a non-empty list always
    // satisfies.
    if (!top.Int("curColorScheme", result.curColorScheme)) return false;
    // Counted from 1, and checked after the list because the list sets the upper bound: with 3
    // schemes, 1 to 3 pass while 0 and 4 fail.
    if (result.curColorScheme < 1 || result.curColorScheme > int(result.colorSchemes.size()))
        return top.Fail("curColorScheme", std::to_string(result.curColorScheme) + " is not a scheme number (1 to " +
                                              std::to_string(result.colorSchemes.size()) + ")");
    if (!top.Done()) return false;
    out = std::move(result);
    return true;
}

}  // namespace

namespace ColorSchemeContentLoader {

// Each row links a key, the slot for its name and the slot for its texture, so code that resolves
// names can walk the same table as the reader. Built once, on the first call.
const std::vector<TextureField>& TextureFields() {
    static const std::vector<TextureField> fields = {
        {"scMatcap", &ColorSchemeTextureNames::scMatcap, &ColorScheme::scMatcap},
        {"srMatcap", &ColorSchemeTextureNames::srMatcap, &ColorScheme::srMatcap},
        {"scrMatcap", &ColorSchemeTextureNames::scrMatcap, &ColorScheme::scrMatcap},
        {"cupMatcap", &ColorSchemeTextureNames::cupMatcap, &ColorScheme::cupMatcap},
        {"smMatcap", &ColorSchemeTextureNames::smMatcap, &ColorScheme::smMatcap},
        {"ssMatcap", &ColorSchemeTextureNames::ssMatcap, &ColorScheme::ssMatcap},
        {"tTex", &ColorSchemeTextureNames::tTex, &ColorScheme::tTex},
        {"tMatcap", &ColorSchemeTextureNames::tMatcap, &ColorScheme::tMatcap},
        {"shMatcap", &ColorSchemeTextureNames::shMatcap, &ColorScheme::shMatcap},
    };
    return fields;
}

bool Parse(const std::string& text, const std::string& file, ColorSchemeContent& out, std::string& error) {
    return ParseContent(text, file, error, [&](const Json& doc, const std::string& f) { return FromJson(doc, f, out, error); });
}

bool Load(const std::string& path, ColorSchemeContent& out, std::string& error) {
    return LoadContent(path, error, [&](const Json& doc, const std::string& f) { return FromJson(doc, f, out, error); });
}

std::string Path(const std::string& assetsDir) { return ContentPath(assetsDir, "color_schemes.json"); }

}  // namespace ColorSchemeContentLoader
