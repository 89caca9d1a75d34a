#include "platform/services/AdsKit.h"

#include "platform/services/HeadlessAdsKit.h"

std::unique_ptr<AdsKit> AdsKit::MakeService() { return std::make_unique<HeadlessAdsKit>(); }
