#include "core/GameContent.h"

#include "content/LevelTemplate.h"
#include "content/procedural/ProceduralLibrary.h"
#include "core/BallTemplate.h"
#include "content/templates/ObjectTemplates.h"
#include "ui/FruitIcon.h"

GameContent::GameContent() = default;
GameContent::~GameContent() = default;

bool GameContent::Load(const std::string& dir, std::string& error) {
    std::vector<LevelContent> read;
    if (!LevelContentLoader::LoadAll(dir, read, error)) return false;
    if (int(read.size()) < kLevelCount) {
        error = dir + "/levels: " + std::to_string(read.size()) + " level files, the game needs " +
                std::to_string(kLevelCount) + " (00.json to 21.json)";
        return false;
    }
    return LoadWithLevels(std::move(read), dir, error);
}

bool GameContent::LoadWithLevels(std::vector<LevelContent> ownLevels, const std::string& dir, std::string& error) {
    assetsDir = dir;
    levels = std::move(ownLevels);
    if (!FruitContentLoader::Load(FruitContentLoader::Path(dir), fruits, error)) return false;
    if (!CocktailContentLoader::Load(CocktailContentLoader::Path(dir), fruits, cocktails, error)) return false;
    if (!ColorSchemeContentLoader::Load(ColorSchemeContentLoader::Path(dir), schemes, error)) return false;

    levelsSettings = LevelsSettings{};
    for (const LevelContent& level : levels) levelsSettings.levels.push_back(LevelTemplate::Make(level));
    for (const FruitKindContent& kind : fruits.balls) {
        GameBallSetting setting;
        setting.ball = BallTemplate::Make(BallLook{kind.ball, kind.gradient, 0.03f});
        setting.ballUI = FruitIcon::Make(kind.icon);
        setting.barColor = kind.barColor;
        levelsSettings.balls.push_back(std::move(setting));
    }
    levelsSettings.gemPrefab = ObjectTemplates::GemTemplate();
    coctailSettings = cocktails.ToSettings();

    library = std::make_unique<ProceduralLibrary>(dir);
    colorSettings = ColorSettings::FromContent(schemes, ColorSettings::LibraryTextures(*library));
    return true;
}
