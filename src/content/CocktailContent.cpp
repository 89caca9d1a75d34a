/*
 * Turns cocktail JSON into a CocktailContent, checking each entry against the ball kinds, which
 * therefore have to be loaded first. Parse and Load differ only in where the text comes from: both
 * pass the parsed document to FromJson, which sends each list entry through ReadCocktail, and that
 * splits the ingredient text with ParseConsist. The first problem ends the read with one line in
 * `error`. `out` is assigned only after the whole document has passed.
 */
#include "content/CocktailContent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/ContentFields.h"
#include "content/FruitContent.h"

using Json = nlohmann::json;

namespace {

// Every cocktail carries progress keys per ingredient in the save.
constexpr size_t kMaxCocktails = 100;

// Splits "0,3,5" into ids; only digits between the commas.
bool ParseConsist(const std::string& consist, std::vector<int>& out, std::string& what) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = consist.find(',', start);
        const std::string piece = consist.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // An empty piece covers "", "1,,2" and a trailing comma as in "1,". At most six digits
        // means at most 999999, so std::stoi below cannot overflow or throw.
        if (piece.empty() || piece.size() > 6 ||
            !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            what = ContentFields::Quote(consist) + " is not a list of ball kind ids separated by commas (e.g. \"0,3,5\")";
            return false;
        }
        out.push_back(std::stoi(piece));
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// `index` is the entry's position in the list, and that position alone decides whether fruits or
// primitives are allowed.
bool ReadCocktail(const Json& entry, const std::string& file, const std::string& path, int index,
                  const FruitContent& kinds, CocktailEntryContent& out, std::string& error) {
    if (!ContentFields::IsObject(entry, file, path, error)) return false;
    ContentFields f(entry, file, path, error);
    if (!f.RequiredString("name", out.name) || !f.RequiredString("consist", out.setting.consist) ||
        !f.RequiredGradient("colorGradient", out.setting.colorGradient))
        return false;
    std::string what;
    if (!ParseConsist(out.setting.consist, out.ingredients, what)) return f.Fail("consist", what);
    const int count = int(out.ingredients.size());
    // Only the upper bound needs a test: ParseConsist fails on an empty piece, so a list that gets
    // here holds at least one id.
    if (count > CoctailSettings::kMaxIngredients)
        return f.Fail("consist", std::to_string(count) + " ingredients; a cocktail has one to four");
    const bool primitives = index >= CoctailSettings::kPrimitivesOffset;
    for (int i = 0; i < count; ++i) {
        const int id = out.ingredients[size_t(i)];
        // Must come before balls[id] is read below. Ids cannot be negative, since a minus sign
        // does not pass ParseConsist.
        if (id >= int(kinds.balls.size()))
            return f.Fail("consist", std::to_string(id) + " is not a ball kind id (0 to " +
                                         std::to_string(int(kinds.balls.size()) - 1) + " in " + kinds.file + ")");
        // Compares numbers, not text, so "2,02" counts as a repeat just as "2,2" does.
        for (int j = 0; j < i; ++j)
            if (out.ingredients[size_t(j)] == id) return f.Fail("consist", std::to_string(id) + " is listed twice");
        const std::string kindName = kinds.balls[size_t(id)].name;
        if (primitives && !kinds.IsPrimitive(id))
            return f.Fail("consist", std::to_string(id) + " is a fruit kind (" + kindName +
                                         "); cocktails from index 6 on take primitives");
        if (!primitives && kinds.IsPrimitive(id))
            return f.Fail("consist", std::to_string(id) + " is a primitive kind (" + kindName +
                                         "); cocktails 0 to 5 take fruits");
    }
    // Comes last because it rejects every key that the readers above have not asked for.
    return f.Done();
}

bool FromJson(const Json& doc, const std::string& file, const FruitContent& kinds, CocktailContent& out,
              std::string& error) {
    // Filled on the side so that a failure halfway leaves the caller's `out` as it was.
    CocktailContent result;
    result.file = file;
    ContentFields top(doc, file, "", error);
    const Json* list = top.Find("coctails");
    if (!list) return top.Fail("coctails", "missing");
    if (!list->is_array()) return top.Fail("coctails", "expected a list of cocktails");
    if (!top.Counted("coctails", *list, kMaxCocktails)) return false;
    // The fruit set must be complete before a primitive cocktail can exist; with the offset at 6
    // this asks for 7 entries.
    const int needed = CoctailSettings::kPrimitivesOffset + 1;
    if (int(list->size()) < needed)
        return top.Fail("coctails", std::to_string(list->size()) + " cocktails; six fruit cocktails (0 to 5) and "
                                    "at least one primitive cocktail (from 6) are needed");
    for (size_t i = 0; i < list->size(); ++i) {
        CocktailEntryContent entry;
        if (!ReadCocktail((*list)[i], file, "coctails[" + std::to_string(i) + "]", int(i), kinds, entry, error))
            return false;
        result.coctails.push_back(std::move(entry));
    }
    if (!top.Done()) return false;
    out = std::move(result);
    return true;
}

}  // namespace

CoctailSettings CocktailContent::ToSettings() const {
    CoctailSettings settings;
    // Keeps the file order, so an index means the same cocktail here and in the settings. Names
    // and parsed ingredients are not carried over.
    for (const CocktailEntryContent& c : coctails) settings.coctails.push_back(c.setting);
    return settings;
}

namespace CocktailContentLoader {

bool Parse(const std::string& text, const std::string& file, const FruitContent& kinds, CocktailContent& out,
           std::string& error) {
    return ParseContent(text, file, error,
                        [&](const Json& doc, const std::string& f) { return FromJson(doc, f, kinds, out, error); });
}

bool Load(const std::string& path, const FruitContent& kinds, CocktailContent& out, std::string& error) {
    return LoadContent(path, error,
                       [&](const Json& doc, const std::string& f) { return FromJson(doc, f, kinds, out, error); });
}

std::string Path(const std::string& assetsDir) { return ContentPath(assetsDir, "cocktails.json"); }

}  // namespace CocktailContentLoader
