#pragma once
#include <string>
#include <vector>

#include "cocktail/CoctailSettings.h"

struct FruitContent;

// One cocktail as authored in assets/cocktails.json, with its ingredients
// already parsed from `consist`.
struct CocktailEntryContent {
    std::string name;
    CoctailSetting setting;
    std::vector<int> ingredients;
};

struct CocktailContent {
    std::string file;
    std::vector<CocktailEntryContent> coctails;

    // The catalogue the cocktail controller reads.
    CoctailSettings ToSettings() const;
};

// Reading assets/cocktails.json:
//   {"coctails": [{"name": "Sunrise", "consist": "1,2", "colorGradient": {...}}, ...]}
// `consist` is checked against the ball kinds: one to four distinct ids;
// cocktails 0 to 5 (exactly six, the fruit set) use fruit kinds only and
// those from index 6 on (the primitives set, at least one) use primitive
// kinds only. Every problem is one line naming the file, entry and field:
//   assets/cocktails.json: coctails[7].consist: 3 is a fruit kind (lime); cocktails from index 6 on take primitives
namespace CocktailContentLoader {

bool Parse(const std::string& text, const std::string& file, const FruitContent& kinds, CocktailContent& out,
           std::string& error);
bool Load(const std::string& path, const FruitContent& kinds, CocktailContent& out, std::string& error);
// assets/cocktails.json under `assetsDir`.
std::string Path(const std::string& assetsDir);

}  // namespace CocktailContentLoader
