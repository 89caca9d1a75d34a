/*
 * Turns the JSON text of the skin catalogue into a CustomizeSettings, or stops at the first broken
 * rule with one message. Parse and Load obtain the document and pass it to FromJson, which sends a
 * Reader down the nesting from Settings through Category and Type to Skin. Each level opens a
 * ContentFields on its own object and ends with Done. The cocktails must be loaded beforehand,
 * because PrefsIndex checks each index against their count.
 */
#include "content/CustomizeContent.h"

#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "cocktail/CoctailSettings.h"
#include "content/CocktailContent.h"
#include "content/ContentFields.h"

using Json = nlohmann::json;

// A value outside the three enumerators falls out of the switch and reads as COMMON. Type compares
// against the same spellings, so a new rarity needs an entry in both places.
const char* CustomizeSkinsTypeName(CustomizeSkinsTypes type) {
    switch (type) {
        case CustomizeSkinsTypes::COMMON: return "COMMON";
        case CustomizeSkinsTypes::RARE: return "RARE";
        case CustomizeSkinsTypes::LEGENDARY: return "LEGENDARY";
    }
    return "COMMON";
}

namespace {

// The first category's skins stand for the fruit cocktails 0 to 5.
constexpr int kFruitCocktails = CoctailSettings::kPrimitivesOffset;

// Holds only references, so the file name, the cocktails and the error string must outlive it.
// FromJson initialises it by position, which ties that call to the order of these members.
struct Reader {
    const std::string& file;
    const CocktailContent& cocktails;
    std::string& error;

    // For paths that are already complete, such as `at` in Category; ContentFields::Fail would put
    // its own path in front of them a second time.
    bool Fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = file + ": " + path + ": " + what;
        return false;
    }

    // A list field of `f` holding `least` to `most` entries.
    const Json* List(ContentFields& f, const char* key, size_t least, size_t most, const char* what) {
        const Json* list = f.Find(key);
        if (!list) return f.Fail(key, "missing"), nullptr;
        if (!list->is_array()) return f.Fail(key, std::string("expected a list of ") + what), nullptr;
        if (list->size() < least)
            return f.Fail(key, std::to_string(list->size()) + " entries; at least " + std::to_string(least)), nullptr;
        if (!f.Counted(key, *list, most)) return nullptr;
        return list;
    }

    bool IsObject(const Json& v, const std::string& path) {
        return v.is_object() || Fail(path, "expected an object, got " + ContentFields::Describe(v));
    }

    // The cocktail a skin shows must exist whichever set the game runs:
    // prefsIndex in the fruit set, prefsIndex + 6 in the primitives set.
    bool PrefsIndex(ContentFields& f, int& out) {
        // Int succeeds and keeps `out` when the key is absent, so without this test a skin lacking
        // the field would pass with its default index 0.
        if (!f.Has("prefsIndex")) return f.Fail("prefsIndex", "missing");
        if (!f.Int("prefsIndex", out)) return false;
        const int count = int(cocktails.coctails.size());
        if (out < 0) return f.Fail("prefsIndex", std::to_string(out) + " is below 0");
        // Widened before the addition, as an index near the int limit would overflow. With 12
        // cocktails and an offset of 6, index 5 maps to 11 and passes, while 7 is a cocktail
        // itself but maps to 13 and is refused.
        const long long primitive = (long long)out + CoctailSettings::kPrimitivesOffset;
        const std::string has = cocktails.file + " has " + std::to_string(count) + " (0 to " +
                                std::to_string(count - 1) + ")";
        if (out >= count) return f.Fail("prefsIndex", std::to_string(out) + " is not a cocktail; " + has);
        if (primitive >= count)
            return f.Fail("prefsIndex", std::to_string(out) + " maps to cocktail " + std::to_string(primitive) +
                                            " in the primitives variant; " + has);
        return true;
    }

    bool Skin(const Json& v, const std::string& path, CustomizeSkin& out) {
        if (!IsObject(v, path)) return false;
        ContentFields f(v, file, path, error);
        return f.RequiredString("spr", out.spr) && PrefsIndex(f, out.prefsIndex) && f.Done();
    }

    bool Type(const Json& v, const std::string& path, CustomizeSkinsType& out) {
        if (!IsObject(v, path)) return false;
        ContentFields f(v, file, path, error);
        std::string type;
        if (!f.RequiredString("type", type)) return false;
        if (type == "COMMON")
            out.type = CustomizeSkinsTypes::COMMON;
        else if (type == "RARE")
            out.type = CustomizeSkinsTypes::RARE;
        else if (type == "LEGENDARY")
            out.type = CustomizeSkinsTypes::LEGENDARY;
        else
            return f.Fail("type", ContentFields::Quote(type) + " is not one of COMMON, RARE, LEGENDARY");
        const Json* skins = List(f, "skins", 1, CustomizeSkinsType::kMaxSkins, "skins");
        if (!skins) return false;
        for (size_t i = 0; i < skins->size(); ++i) {
            CustomizeSkin skin;
            if (!Skin((*skins)[i], f.Path("skins[" + std::to_string(i) + "]"), skin)) return false;
            // Kept in file order, so Category can use a position in this vector as the JSON index
            // when it reports a duplicate.
            out.skins.push_back(std::move(skin));
        }
        return f.Done();
    }

    bool Category(const Json& v, const std::string& path, bool first, CustomizeSkins& out) {
        if (!IsObject(v, path)) return false;
        ContentFields f(v, file, path, error);
        if (!f.RequiredString("name", out.name)) return false;
        const Json* types = List(f, "types", 1, kCustomizeSkinsTypesCount, "pages");
        if (!types) return false;
        // Both sets outlive the page loop: a prefsIndex used on one page is refused on the
        // category's other pages, yet may return in another category.
        std::set<int> rarities, prefs;
        for (size_t t = 0; t < types->size(); ++t) {
            const std::string at = f.Path("types[" + std::to_string(t) + "]");
            CustomizeSkinsType page;
            if (!Type((*types)[t], at, page)) return false;
            // The `second` of insert is false when the value was already in the set. Only repeats
            // are refused, so pages may come in any rarity order and keep it.
            if (!rarities.insert(int(page.type)).second)
                return Fail(at + ".type", std::string(CustomizeSkinsTypeName(page.type)) + " has a page already");
            for (size_t s = 0; s < page.skins.size(); ++s)
                if (!prefs.insert(page.skins[s].prefsIndex).second)
                    return Fail(at + ".skins[" + std::to_string(s) + "].prefsIndex",
                                std::to_string(page.skins[s].prefsIndex) + " is used twice in this category");
            out.types.push_back(std::move(page));
        }
        // Has to wait for the last page, since the required indices may be spread over several. If
        // the pages hold 0, 1, 2, 4 and 5, the loop stops at 3 and names it.
        if (first)
            for (int c = 0; c < kFruitCocktails; ++c)
                if (!prefs.count(c))
                    return f.Fail("types", "no skin with prefsIndex " + std::to_string(c) +
                                               "; the first category holds a skin for every fruit cocktail (0 to " +
                                               std::to_string(kFruitCocktails - 1) + ")");
        return f.Done();
    }

    // The position in the list is the rarity value, so entry 0 belongs to COMMON and entry 2 to
    // LEGENDARY. The exact length check lets the loop index both sequences with the same i.
    bool LabelSprites(ContentFields& f, std::array<std::string, kCustomizeSkinsTypesCount>& out) {
        const Json* list = f.Find("labelSprites");
        if (!list) return f.Fail("labelSprites", "missing");
        if (!list->is_array() || list->size() != out.size())
            return f.Fail("labelSprites", "expected three sprite names (COMMON, RARE, LEGENDARY), got " +
                                              ContentFields::Describe(*list));
        for (size_t i = 0; i < out.size(); ++i) {
            const Json& name = (*list)[i];
            if (!name.is_string() || name.get_ref<const std::string&>().empty())
                return f.Fail("labelSprites[" + std::to_string(i) + "]",
                              "expected a sprite name, got " + ContentFields::Describe(name));
            out[i] = name.get<std::string>();
        }
        return true;
    }

    bool Settings(const Json& doc, CustomizeSettings& out) {
        ContentFields top(doc, file, "", error);
        const Json* list = List(top, "customizeSkins", 1, CustomizeSettings::kMaxCategories, "categories");
        if (!list) return false;
        for (size_t c = 0; c < list->size(); ++c) {
            CustomizeSkins category;
            if (!Category((*list)[c], "customizeSkins[" + std::to_string(c) + "]", c == 0, category)) return false;
            out.customizeSkins.push_back(std::move(category));
        }
        // Done comes last because a key is known only once it has been read; called earlier, it
        // would reject the valid keys still waiting.
        return top.RequiredColor("bgColor", out.bgColor) && LabelSprites(top, out.labelSprites) &&
               top.RequiredString("activeBtnSpr", out.activeBtnSpr) &&
               top.RequiredString("unactiveBtnSpr", out.unactiveBtnSpr) &&
               top.RequiredString("lockedBtnSpr", out.lockedBtnSpr) && top.Done();
    }
};

// Fills a local result and moves it out only on success, so a rejected document leaves the
// caller's settings untouched.
bool FromJson(const Json& doc, const std::string& file, const CocktailContent& cocktails, CustomizeSettings& out,
              std::string& error) {
    CustomizeSettings result;
    Reader reader{file, cocktails, error};
    if (!reader.Settings(doc, result)) return false;
    out = std::move(result);
    return true;
}

}  // namespace

namespace CustomizeContentLoader {

bool Parse(const std::string& text, const std::string& file, const CocktailContent& cocktails,
           CustomizeSettings& out, std::string& error) {
    // Reader::Fail writes only into an empty string, so text left from an earlier call would hide
    // the new problem.
    error.clear();
    Json doc;
    return ParseContentJson(text, file, doc, error) && FromJson(doc, file, cocktails, out, error);
}

bool Load(const std::string& path, const CocktailContent& cocktails, CustomizeSettings& out, std::string& error) {
    error.clear();
    Json doc;
    return ReadContentJson(path, doc, error) && FromJson(doc, path, cocktails, out, error);
}

std::string Path(const std::string& assetsDir) { return assetsDir + "/skins.json"; }

}  // namespace CustomizeContentLoader
