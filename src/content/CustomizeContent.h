#pragma once
#include <string>

#include "content/CustomizeSettings.h"

struct CocktailContent;

// Reading assets/skins.json:
//   {"customizeSkins": [{"name": "Cocktails", "types": [
//        {"type": "COMMON", "skins": [{"spr": "icon/fruit/apple", "prefsIndex": 0}, ...]}, ...]}, ...],
//    "bgColor": "#1A1033B3", "labelSprites": ["panel", "panel", "panel"],
//    "activeBtnSpr": "button", "unactiveBtnSpr": "panel", "lockedBtnSpr": "lock"}
// One to three categories, each with one to three pages of distinct
// rarities, each page with one to nine skins. prefsIndex is unique within a
// category and maps to a cocktail in both variants (prefsIndex and
// prefsIndex + 6 are cocktails of `cocktails`); the first category holds a
// skin for every fruit cocktail, so its default selection 0 exists. Every
// problem is one line naming the file, entry and field:
//   assets/skins.json: customizeSkins[0].types[1].skins[2].prefsIndex: 7 maps to cocktail 13 in the primitives variant; assets/cocktails.json has 12 (0 to 11)
namespace CustomizeContentLoader {

bool Parse(const std::string& text, const std::string& file, const CocktailContent& cocktails,
           CustomizeSettings& out, std::string& error);
bool Load(const std::string& path, const CocktailContent& cocktails, CustomizeSettings& out, std::string& error);
// assets/skins.json under `assetsDir`.
std::string Path(const std::string& assetsDir);

}  // namespace CustomizeContentLoader
