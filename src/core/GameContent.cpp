#include "core/GameContent.h"

#include <map>

#include "content/CustomizeContent.h"
#include "content/LevelTemplate.h"
#include "content/procedural/ProceduralLibrary.h"
#include "core/BallTemplate.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/render/Material.h"
#include "theme/TemplateMaterials.h"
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
    if (!CustomizeContentLoader::Load(CustomizeContentLoader::Path(dir), cocktails, customizeSettings, error))
        return false;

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
    colorSettings = MakeColorSettings(schemes, LibraryTextures(*library));
    return true;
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
            const std::string& name = entry.textures.*field.name;
            scheme.*field.texture = name.empty() || !textures ? nullptr : textures(name);
        }
        settings.colorSchemes.push_back(std::move(scheme));
    }
    return settings;
}

GameContent::TextureLookup GameContent::LibraryTextures(ProceduralLibrary& library) {
    auto cache = std::make_shared<std::map<std::string, std::shared_ptr<Texture>>>();
    return [&library, cache](const std::string& name) -> std::shared_ptr<Texture> {
        auto it = cache->find(name);
        if (it != cache->end()) return it->second;
        const ImageData* image = library.Image(name);
        std::shared_ptr<Texture> texture = image ? Texture::Create(*image, name) : nullptr;
        (*cache)[name] = texture;
        return texture;
    };
}
