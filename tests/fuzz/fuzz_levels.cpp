// A level file: parse it and, when it is accepted, build its template into a
// scene as the level builder would (pieces, gem markers and the floor).
#include "FuzzInput.h"
#include "content/LevelContent.h"
#include "content/LevelTemplate.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelContent level;
    std::string error;
    if (!LevelContentLoader::Parse(FuzzText(data, size), "fuzz.json", level, error)) {
        if (error.find("fuzz.json") == std::string::npos) FuzzFail("the error for a rejected level does not name the file");
        return 0;
    }
    EngineConfig config;
    config.seed = 1;
    Engine engine(std::move(config));
    engine.scenes().Register(0, "fuzz", [](Scene&) {});
    engine.scenes().LoadSceneNow(0);
    engine.scene().Instantiate(LevelTemplate::Make(level));
    return 0;
}
