// A level file played: parsed, built into the real game scene with the
// shipped fruits, cocktails and colour schemes, and played for 600 frames
// (ten seconds) by a finger that holds, as the headless player does.
#include "FuzzInput.h"
#include "LevelPlayer.h"
#include "content/LevelContent.h"
#include "content/LevelTemplate.h"
#include "core/GameContent.h"

namespace {
GameContent& ShippedContent() {
    static GameContent* content = [] {
        auto* c = new GameContent;
        std::string error;
        if (!c->Load(FRUITARC_ASSETS_DIR, error)) FuzzFail(error.c_str());
        return c;
    }();
    return *content;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelContent level;
    std::string error;
    if (!LevelContentLoader::Parse(FuzzText(data, size), "fuzz.json", level, error)) return 0;
    GameContent& content = ShippedContent();
    content.levels = {level};
    content.levelsSettings.levels = {LevelTemplate::Make(level)};

    PlayRequest request;
    request.templateIndex = 0;
    request.seed = 1;
    request.maxFrames = 600;
    request.content = &content;
    request.assetsDir = FRUITARC_ASSETS_DIR;
    PlayLevel(request);
    return 0;
}
