// assets/fruits.json: the ball kinds.
#include "FuzzInput.h"
#include "content/FruitContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FruitContent fruits;
    std::string error;
    if (!FruitContentLoader::Parse(FuzzText(data, size), "fuzz.json", fruits, error)) {
        if (error.find("fuzz.json") == std::string::npos) FuzzFail("the error for rejected fruits does not name the file");
        return 0;
    }
    // Find gives a negative result for an unknown name. The index itself is not compared, so a
    // name resolving to another kind's entry would still pass.
    for (const FruitKindContent& kind : fruits.balls)
        if (fruits.Find(kind.name) < 0) FuzzFail("an accepted kind is not found by its name");
    return 0;
}
