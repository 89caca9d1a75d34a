// The save codec: any text either decodes or is refused with a reason, and
// what decodes survives an encode and a second decode unchanged.
#include "FuzzInput.h"
#include "platform/prefs/PrefsStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrefsMap values;
    std::string error;
    if (!DecodePrefs(FuzzText(data, size), values, error)) {
        if (error.empty()) FuzzFail("a refused save has no reason");
        return 0;
    }
    PrefsMap again;
    if (!DecodePrefs(EncodePrefs(values), again, error)) FuzzFail("an encoded save does not decode");
    if (again != values) FuzzFail("a save changes through encode and decode");
    return 0;
}
