/*
 * Picks HeadlessHaptics here, so the interface header need not include it.
 */
#include "platform/services/HapticsService.h"

#include "platform/services/HeadlessHaptics.h"

std::unique_ptr<HapticsService> HapticsService::MakeService() { return std::make_unique<HeadlessHaptics>(); }
