#include "platform/audio/AudioService.h"

#include "platform/audio/HeadlessAudio.h"

namespace {
std::unique_ptr<AudioService>& Slot() {
    // Per thread, as the engines are: validate plays on many threads at once.
    static thread_local std::unique_ptr<AudioService> service;
    return service;
}
}  // namespace

AudioService& AudioService::Instance() {
    if (!Slot()) Slot() = std::make_unique<HeadlessAudio>();
    return *Slot();
}

AudioService& AudioService::Install(std::unique_ptr<AudioService> service) {
    Slot() = std::move(service);
    return Instance();
}
