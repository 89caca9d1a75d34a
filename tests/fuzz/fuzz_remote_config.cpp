// A remote configuration file: parsed into values, then read into the
// game's tuning record, which reports whatever it does not take.
#include <vector>

#include "FuzzInput.h"
#include "core/settings/RemoteGameConfig.h"
#include "platform/services/RemoteValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RemoteValues values;
    std::string error;
    if (!ParseRemoteValues(FuzzText(data, size), values, error)) {
        if (error.empty()) FuzzFail("a refused remote config has no reason");
        return 0;
    }
    std::vector<std::string> problems;
    RemoteGameConfig::FromRemote(values, &problems);
    return 0;
}
