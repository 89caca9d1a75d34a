#include "platform/services/AdsKit.h"

#include "platform/services/HeadlessAdsKit.h"

namespace {
std::unique_ptr<AdsKit>& Slot() {
    static std::unique_ptr<AdsKit> kit;
    return kit;
}
}  // namespace

AdsKit& AdsKit::Instance() {
    if (!Slot()) Slot() = std::make_unique<HeadlessAdsKit>();
    return *Slot();
}

AdsKit& AdsKit::Install(std::unique_ptr<AdsKit> kit) {
    Slot() = std::move(kit);
    return Instance();
}
