#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cocktail/CoctailSettings.h"
#include "content/CocktailContent.h"
#include "content/ColorSchemeContent.h"
#include "content/CustomizeSettings.h"
#include "content/FruitContent.h"
#include "content/LevelContent.h"
#include "core/settings/LevelsSettings.h"
#include "theme/ColorSettings.h"

class ProceduralLibrary;

// Everything the game scene is assembled from, read from the content
// folder and kept for the whole run: the level templates, the fruit kinds
// with their ball templates, the cocktails, the colour schemes and the
// skin catalogue. Scene loads build fresh objects from these recipes;
// nothing here changes during play except the shared materials the colour
// schemes rewrite, and a live edit's new read (ReadAgain, Replace) between
// two scenes.
class GameContent {
public:
    GameContent();
    ~GameContent();
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    // Reads and checks every file; on failure `error` names the file, the
    // entry and the field.
    bool Load(const std::string& assetsDir, std::string& error);
    // The same with levels of the caller's own (test fixtures): every other
    // file comes from `assetsDir`, and any number of levels will do.
    bool LoadWithLevels(std::vector<LevelContent> ownLevels, const std::string& assetsDir, std::string& error);
    // Load in two steps, for a start that shows something before any level
    // is needed (the splash): every file but the levels, then the levels.
    // Errors as Load's.
    bool LoadAllButLevels(const std::string& assetsDir, std::string& error);
    bool LoadLevels(std::string& error);

    // Reads the folder again (Load) into a new content that borrows this
    // one's generated library for the read, so the new content's textures
    // come from it. Null with `error` when a file does not load; this
    // content is untouched either way.
    std::unique_ptr<GameContent> ReadAgain(std::string& error);
    // Takes every authored part of `fresh` (from ReadAgain) and keeps this
    // content's library, which the interface's font and sprites point into.
    // Only while no scene built from this content exists: its objects point
    // into the parts replaced here.
    void Replace(GameContent&& fresh);

    // The files Load reads for `levelCount` levels, relative to the
    // content folder: the level files, the next level's (read too once it
    // is there), fruits, cocktails, colour schemes and skins.
    static std::vector<std::string> SourceFiles(int levelCount);

    std::string assetsDir;
    std::vector<LevelContent> levels;
    FruitContent fruits;
    CocktailContent cocktails;
    ColorSchemeContent schemes;
    CustomizeSettings customizeSettings;  // the skin catalogue

    LevelsSettings levelsSettings;
    CoctailSettings coctailSettings;
    ColorSettings colorSettings;
    std::unique_ptr<ProceduralLibrary> library;  // textures and sprites

    // Turns a texture name of the content into a texture; null for "".
    using TextureLookup = std::function<std::shared_ptr<Texture>(const std::string& name)>;
    // The colour-scheme asset for authored schemes over the course's shared
    // materials (TemplateMaterials' slots) and a new background material.
    // The current scheme number is the content's.
    static ColorSettings MakeColorSettings(const ColorSchemeContent& content, const TextureLookup& textures);
    // Textures from the library's images, one texture per name, each made
    // on first use; null for a name the library does not have. The library
    // must outlive the lookup and its textures.
    static TextureLookup LibraryTextures(ProceduralLibrary& library);

    // Levels the catalogue must hold (templates 10 to 21 are the endless pool).
    static constexpr int kLevelCount = 22;

private:
    // One level template per level read (both loads make them the same way).
    void MakeLevelTemplates();
    std::string libraryDir_;  // the folder the library was made for
};
