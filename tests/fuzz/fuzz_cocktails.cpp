// assets/cocktails.json, checked against the shipped ball kinds, and the
// catalogue the cocktail controller reads.
#include "FuzzInput.h"
#include "content/CocktailContent.h"
#include "content/FruitContent.h"

namespace {
const FruitContent& ShippedKinds() {
    // Loaded on the first call and reused for later inputs; a failed load stops the run.
    static const FruitContent kinds = [] {
        FruitContent k;
        std::string error;
        if (!FruitContentLoader::Load(FruitContentLoader::Path(FRUITARC_ASSETS_DIR), k, error)) FuzzFail(error.c_str());
        return k;
    }();
    return kinds;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CocktailContent cocktails;
    std::string error;
    if (!CocktailContentLoader::Parse(FuzzText(data, size), "fuzz.json", ShippedKinds(), cocktails, error)) {
        // A rejection is a normal outcome, but its message must contain the label given to Parse.
        if (error.find("fuzz.json") == std::string::npos) FuzzFail("the error for rejected cocktails does not name the file");
        return 0;
    }
    // The result is dropped; the call only exercises the conversion on accepted content.
    cocktails.ToSettings();
    return 0;
}
