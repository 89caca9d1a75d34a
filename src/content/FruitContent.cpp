/*
 * Reads the catalogue of ball kinds into one FruitContent and checks that each model and icon
 * names a shape the procedural code knows. Parse and Load hand the document to FromJson, which
 * calls ReadList for the fruits and then for the primitives; ReadList takes each entry through
 * ReadKind. Both lists append to the same vector, and the position there becomes the kind's id, so
 * the order of these reads is part of the result.
 */
#include "content/FruitContent.h"

#include <nlohmann/json.hpp>

#include "content/ContentFields.h"
#include "content/procedural/BallKinds.h"

using Json = nlohmann::json;

namespace {

constexpr size_t kMaxKindsPerList = 100;

std::string KindList(const std::vector<BallKind>& kinds) {
    std::string list;
    for (const BallKind& k : kinds) list += (list.empty() ? "" : ", ") + std::string(k.name);
    return list;
}

// "fruit/<kind>" or "primitive/<kind>" naming a kind the procedural models know.
bool KnownModel(const std::string& value, bool primitive, const std::string& prefix) {
    // Comparing from position 0 also copes with a value shorter than the prefix, which simply
    // differs. Past this line substr cannot start beyond the end: "icon/fruit/apple" with the
    // prefix "icon/fruit/" leaves "apple".
    if (value.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string kind = value.substr(prefix.size());
    return primitive ? BallKinds::FindPrimitive(kind) != nullptr : BallKinds::FindFruit(kind) != nullptr;
}

bool ReadKind(const Json& entry, const std::string& file, const std::string& path, bool primitive,
              FruitKindContent& out, std::string& error) {
    if (!ContentFields::IsObject(entry, file, path, error)) return false;
    ContentFields f(entry, file, path, error);
    out.primitive = primitive;
    if (!f.RequiredString("name", out.name) || !f.RequiredString("ball", out.ball) ||
        !f.RequiredString("icon", out.icon) || !f.RequiredColor("barColor", out.barColor) ||
        !f.RequiredGradient("gradient", out.gradient))
        return false;
    // The list flag picks both the table and the prefixes, so a "primitive/cube" model under
    // "fruits" is refused. Ball and icon are checked separately and need not name the same kind.
    const std::vector<BallKind>& kinds = primitive ? BallKinds::Primitives() : BallKinds::Fruits();
    const char* what = primitive ? "primitive" : "fruit";
    const std::string modelPrefix = std::string(what) + "/";
    const std::string iconPrefix = "icon/" + modelPrefix;
    if (!KnownModel(out.ball, primitive, modelPrefix))
        return f.Fail("ball", ContentFields::Quote(out.ball) + " is not a " + what + " model (" + modelPrefix + " followed by one of " +
                                  KindList(kinds) + ")");
    if (!KnownModel(out.icon, primitive, iconPrefix))
        return f.Fail("icon", ContentFields::Quote(out.icon) + " is not a " + what + " icon (" + iconPrefix + " followed by one of " +
                                  KindList(kinds) + ")");
    return f.Done();
}

bool ReadList(ContentFields& top, const char* key, bool primitive, FruitContent& out, std::string& error) {
    const Json* list = top.Find(key);
    if (!list) return top.Fail(key, "missing");
    if (!list->is_array() || list->empty()) return top.Fail(key, "expected a non-empty list of ball kinds");
    if (!top.Counted(key, *list, kMaxKindsPerList)) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        FruitKindContent kind;
        if (!ReadKind((*list)[i], out.file, path, primitive, kind, error)) return false;
        // Looks through everything read so far, so a primitive cannot reuse a fruit's name either.
        // The search must precede the push_back, or the entry would find itself.
        if (out.Find(kind.name) >= 0) return top.Fail(path + ".name", ContentFields::Quote(kind.name) + " is listed twice");
        out.balls.push_back(std::move(kind));
    }
    return true;
}

bool FromJson(const Json& doc, const std::string& file, FruitContent& out, std::string& error) {
    FruitContent result;
    result.file = file;
    ContentFields top(doc, file, "", error);
    if (!ReadList(top, "fruits", false, result, error)) return false;
    // Must be taken between the two reads, while `balls` holds only fruits. With 4 fruits, they
    // have ids 0 to 3 and the first primitive gets id 4.
    result.fruitCount = int(result.balls.size());
    if (!ReadList(top, "primitives", true, result, error)) return false;
    if (!top.Done()) return false;
    // Reached only when the whole document passed; until then the caller's old content stays in
    // place.
    out = std::move(result);
    return true;
}

}  // namespace

int FruitContent::Find(std::string_view name) const {
    for (size_t i = 0; i < balls.size(); ++i)
        if (balls[i].name == name) return int(i);
    return -1;
}

namespace FruitContentLoader {

bool Parse(const std::string& text, const std::string& file, FruitContent& out, std::string& error) {
    return ParseContent(text, file, error, [&](const Json& doc, const std::string& f) { return FromJson(doc, f, out, error); });
}

bool Load(const std::string& path, FruitContent& out, std::string& error) {
    return LoadContent(path, error, [&](const Json& doc, const std::string& f) { return FromJson(doc, f, out, error); });
}

std::string Path(const std::string& assetsDir) { return ContentPath(assetsDir, "fruits.json"); }

}  // namespace FruitContentLoader
