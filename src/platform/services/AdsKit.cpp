/*
 * Supplies the headless kit as the default, and stamps a report with the time only when a sink is
 * set.
 */
#include "platform/services/AdsKit.h"

#include "platform/services/HeadlessAdsKit.h"

std::unique_ptr<AdsKit> AdsKit::MakeService() { return std::make_unique<HeadlessAdsKit>(); }

void AdsKit::Analytics(std::string_view event, int level, int score) {
    if (analytics_) analytics_->Append(AnalyticsLine(event, level, score, AnalyticsNow()));
}
