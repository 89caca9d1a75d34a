#pragma once
#include <memory>

#include "platform/audio/AudioService.h"

// The sound service of a front end with a real audio device: OpenAL where
// the build has it. Never fails: without a device, or in a build without
// OpenAL, it says so once on stderr and the service plays silently.
std::unique_ptr<AudioService> OpenDeviceAudio(ClipBank bank);
