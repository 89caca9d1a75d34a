#pragma once
#include <memory>
#include <string>
#include <vector>

#include "theme/ColorScheme.h"

// The texture fields of one scheme by name: a procedural library image name
// ("matcap/soft"), or empty for none.
struct ColorSchemeTextureNames {
    std::string scMatcap, srMatcap, scrMatcap, cupMatcap, smMatcap, ssMatcap, tTex, tMatcap, shMatcap;
};

// One scheme as authored: its colours and distances, and its texture names
// (the textures are resolved when the asset is made, GameContent::MakeColorSettings).
struct ColorSchemeEntryContent {
    std::string name;
    ColorScheme values;
    ColorSchemeTextureNames textures;
};

struct ColorSchemeContent {
    std::string file;
    int curColorScheme = 1;
    std::vector<ColorSchemeEntryContent> colorSchemes;
};

// Reading assets/color_schemes.json:
//   {"curColorScheme": 1,
//    "colorSchemes": [{"name": "day", "fog": "#FFD6CC", "fogStart": 2, "fogEnd": 5.5,
//                      "bgTop": ..., "bgBottom": ..., "scMain": ..., "scMatcap": "matcap/soft", ...}]}
// Every one of a scheme's 38 fields is required (textures may be null);
// fogEnd must lie beyond fogStart; matcaps name "matcap/<kind>", tTex any
// library image. Problems are one line naming the file, entry and field:
//   assets/color_schemes.json: colorSchemes[2].cupMatcap: "matcap/shiny" is not a matcap (matcap/soft, ...)
namespace ColorSchemeContentLoader {

bool Parse(const std::string& text, const std::string& file, ColorSchemeContent& out, std::string& error);
bool Load(const std::string& path, ColorSchemeContent& out, std::string& error);
// assets/color_schemes.json under `assetsDir`.
std::string Path(const std::string& assetsDir);

// The nine texture fields: their key, where the name is kept, and where the
// texture goes in the scheme.
struct TextureField {
    const char* key;
    std::string ColorSchemeTextureNames::*name;
    std::shared_ptr<Texture> ColorScheme::*texture;
};
const std::vector<TextureField>& TextureFields();

}  // namespace ColorSchemeContentLoader
