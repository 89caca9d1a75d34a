#include "platform/services/HapticsService.h"

#include "platform/services/HeadlessHaptics.h"

namespace {
std::unique_ptr<HapticsService>& Slot() {
    static std::unique_ptr<HapticsService> service;
    return service;
}
}  // namespace

HapticsService& HapticsService::Instance() {
    if (!Slot()) Slot() = std::make_unique<HeadlessHaptics>();
    return *Slot();
}

HapticsService& HapticsService::Install(std::unique_ptr<HapticsService> service) {
    Slot() = std::move(service);
    return Instance();
}
