/*
 * Reads the content folder and builds from it the settings that scenes are assembled from. Load
 * and the two-step start share LoadWithLevels, which reads fruits, then cocktails, then skins,
 * because each later loader takes an earlier result. A live edit is read by ReadAgain into a
 * separate object, and Replace then moves its parts in, so a failed read never touches the content
 * in use. The generated library stays with the original object throughout, since the textures read
 * from it.
 */
#include "core/GameContent.h"

#include <algorithm>
#include <map>

#include "content/CustomizeContent.h"
#include "content/LevelContent.h"
#include "content/LevelTemplate.h"
#include "content/procedural/ProceduralLibrary.h"
#include "core/BallTemplate.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/render/Material.h"
#include "theme/TemplateMaterials.h"
#include "ui/FruitIcon.h"

// Constructor and destructor are defined here because the header only declares ProceduralLibrary,
// and unique_ptr needs the complete type to delete it.
GameContent::GameContent() = default;
GameContent::~GameContent() = default;

namespace {
// Every level file of the folder, all of which the game needs.
bool ReadLevels(const std::string& dir, std::vector<LevelContent>& read, std::string& error) {
    if (!LevelContentLoader::LoadAll(dir, read, error)) return false;
    // With 7 levels read, numbers 0 to 6, the size is also the number of the first absent file, 7.
    if (int(read.size()) < GameContent::kLevelCount) {
        // The levels are read up to the first gap: that file is the one to name.
        error = LevelContentLoader::LevelPath(dir, int(read.size())) + ": missing; the game needs " +
                std::to_string(GameContent::kLevelCount) + " level files (00.json to 21.json)";
        return false;
    }
    return true;
}
}  // namespace

bool GameContent::Load(const std::string& dir, std::string& error) {
    std::vector<LevelContent> read;
    if (!ReadLevels(dir, read, error)) return false;
    return LoadWithLevels(std::move(read), dir, error);
}

// An empty list passes because the level count is checked only in ReadLevels; the level templates
// stay empty until LoadLevels runs.
bool GameContent::LoadAllButLevels(const std::string& dir, std::string& error) { return LoadWithLevels({}, dir, error); }

bool GameContent::LoadLevels(std::string& error) {
    std::vector<LevelContent> read;
    // Uses the folder stored by the earlier load, so LoadAllButLevels must come first. The levels
    // are read aside and moved in only on success, so a failure keeps the old levels and
    // templates.
    if (!ReadLevels(assetsDir, read, error)) return false;
    levels = std::move(read);
    MakeLevelTemplates();
    return true;
}

void GameContent::MakeLevelTemplates() {
    // Cleared first so that a second load does not append to the old templates; template i then
    // belongs to level i.
    levelsSettings.levels.clear();
    for (const LevelContent& level : levels) levelsSettings.levels.push_back(LevelTemplate::Make(level));
}

bool GameContent::LoadWithLevels(std::vector<LevelContent> ownLevels, const std::string& dir, std::string& error) {
    // Members are overwritten as the load proceeds, so after a false return some parts are new and
    // others old. The settings are built only once all the files have loaded.
    assetsDir = dir;
    levels = std::move(ownLevels);
    if (!FruitContentLoader::Load(FruitContentLoader::Path(dir), fruits, error)) return false;
    if (!CocktailContentLoader::Load(CocktailContentLoader::Path(dir), fruits, cocktails, error)) return false;
    if (!ColorSchemeContentLoader::Load(ColorSchemeContentLoader::Path(dir), schemes, error)) return false;
    if (!CustomizeContentLoader::Load(CustomizeContentLoader::Path(dir), cocktails, customizeSettings, error))
        return false;

    // The reset drops the fruit settings of an earlier load, and has to come before
    // MakeLevelTemplates, which fills a list inside this same struct.
    levelsSettings = LevelsSettings{};
    MakeLevelTemplates();
    for (const FruitKindContent& kind : fruits.balls) {
        GameBallSetting setting;
        setting.ball = BallTemplate::Make(BallLook{kind.ball, kind.gradient, 0.03f});
        setting.ballUI = FruitIcon::Make(kind.icon);
        setting.barColor = kind.barColor;
        levelsSettings.balls.push_back(std::move(setting));
    }
    levelsSettings.gemPrefab = ObjectTemplates::GemTemplate();
    coctailSettings = cocktails.ToSettings();

    // Generated from code and the font: the same for every read of a folder.
    if (!library || libraryDir_ != dir) library = std::make_unique<ProceduralLibrary>(dir);
    libraryDir_ = dir;
    colorSettings = MakeColorSettings(schemes, LibraryTextures(*library));
    return true;
}

std::unique_ptr<GameContent> GameContent::ReadAgain(std::string& error) {
    auto fresh = std::make_unique<GameContent>();
    // The library is only lent: it is moved back before the result is looked at, so a failed load
    // returns it too. Until then this content has none.
    fresh->library = std::move(library);
    fresh->libraryDir_ = libraryDir_;
    const bool ok = fresh->Load(assetsDir, error);
    library = std::move(fresh->library);
    if (!ok) return nullptr;
    return fresh;
}

void GameContent::Replace(GameContent&& fresh) {
    assetsDir = std::move(fresh.assetsDir);
    levels = std::move(fresh.levels);
    fruits = std::move(fresh.fruits);
    cocktails = std::move(fresh.cocktails);
    schemes = std::move(fresh.schemes);
    customizeSettings = std::move(fresh.customizeSettings);
    levelsSettings = std::move(fresh.levelsSettings);
    coctailSettings = std::move(fresh.coctailSettings);
    // The library is left out on purpose: after ReadAgain the fresh content's pointer is null, and
    // moving it in would destroy the library that the new textures still refer to.
    colorSettings = std::move(fresh.colorSettings);
}

std::vector<std::string> GameContent::SourceFiles(int levelCount) {
    std::vector<std::string> files;
    // The bound is inclusive to add the next level's file: for 22 levels, numbers 0 to 21, it also
    // lists number 22. Cutting two characters removes the leading "./".
    for (int i = 0; i <= levelCount; ++i) files.push_back(LevelContentLoader::LevelPath(".", i).substr(2));
    for (std::string path : {FruitContentLoader::Path("."), CocktailContentLoader::Path("."),
                             ColorSchemeContentLoader::Path("."), CustomizeContentLoader::Path(".")})
        files.push_back(path.substr(2));
    return files;
}

ColorSettings GameContent::MakeColorSettings(const ColorSchemeContent& content, const TextureLookup& textures) {
    ColorSettings settings;
    settings.bgMat = Material::Create(Shader::Background, "background");
    settings.springCenterMat = TemplateMaterials::Shared("springCenter");
    settings.springRimMat = TemplateMaterials::Shared("springRim");
    settings.springCrossMat = TemplateMaterials::Shared("springCross");
    settings.cupMat = TemplateMaterials::Shared("cup");
    settings.stopperMat = TemplateMaterials::Shared("stopper");
    settings.stopperStripeMat = TemplateMaterials::Shared("stopperStripe");
    settings.tileMat = TemplateMaterials::Shared("tile");
    settings.spikesHighMat = TemplateMaterials::Shared("spikes");
    settings.curColorScheme = content.curColorScheme;
    for (const ColorSchemeEntryContent& entry : content.colorSchemes) {
        ::ColorScheme scheme = entry.values;
        for (const auto& field : ColorSchemeContentLoader::TextureFields()) {
            // Both fields are member pointers: one picks the texture's name in the entry, the
            // other the matching slot in the scheme. An empty name or an empty lookup gives a null
            // texture.
            const std::string& name = entry.textures.*field.name;
            scheme.*field.texture = name.empty() || !textures ? nullptr : textures(name);
        }
        settings.colorSchemes.push_back(std::move(scheme));
    }
    return settings;
}

GameContent::TextureLookup GameContent::LibraryTextures(ProceduralLibrary& library) {
    // The pixels are made when a texture is first drawn: a run shows one
    // colour scheme at a time, and the first frame (the splash) none.
    auto cache = std::make_shared<std::map<std::string, std::shared_ptr<Texture>>>();
    // Held by shared pointer, like the cache, so that copies of the returned function share one
    // list and one cache. An empty list means the names have not been asked for yet.
    auto known = std::make_shared<std::vector<std::string>>();  // the library's image names, on first use
    return [&library, cache, known](const std::string& name) -> std::shared_ptr<Texture> {
        auto it = cache->find(name);
        // Null results are cached as well, so an unknown name is searched for only once.
        if (it != cache->end()) return it->second;
        if (known->empty()) *known = library.ImageNames();
        std::shared_ptr<Texture> texture;
        if (std::find(known->begin(), known->end(), name) != known->end())
            texture = Texture::Lazy([&library, name] {
                // Runs after the lookup has returned, so the name is captured by copy while the
                // library is captured by reference and must still exist. An image that cannot be
                // had becomes an empty one instead of a null dereference.
                const ImageData* image = library.Image(name);
                return image ? *image : ImageData{};
            }, name);
        (*cache)[name] = texture;
        return texture;
    };
}
