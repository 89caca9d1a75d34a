// assets/color_schemes.json.
#include "FuzzInput.h"
#include "content/ColorSchemeContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ColorSchemeContent schemes;
    std::string error;
    // An accepted input skips the message check; a rejected one must mention the label given to
    // Parse.
    if (!ColorSchemeContentLoader::Parse(FuzzText(data, size), "fuzz.json", schemes, error) && error.find("fuzz.json") == std::string::npos)
        FuzzFail("the error for rejected schemes does not name the file");
    return 0;
}
