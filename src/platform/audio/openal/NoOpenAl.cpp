// OpenDeviceAudio in a build without OpenAL's development files.
#include <cstdio>

#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/openal/DeviceAudio.h"

std::unique_ptr<AudioService> OpenDeviceAudio(ClipBank) {
    std::fprintf(stderr, "fruitarc: no sound: built without OpenAL; playing silently\n");
    return std::make_unique<HeadlessAudio>();
}
