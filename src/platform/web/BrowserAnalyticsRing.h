#pragma once
#include <string>

#include "platform/services/AnalyticsLog.h"

// The kit's analytics in the browser: the latest kMaxLines lines, kept in
// localStorage under kKey as JSON lines (one report a line). Older lines
// fall off the front, so the ring never outgrows the storage; a line that
// cannot be stored (storage denied or full) is lost and play goes on.
class BrowserAnalyticsRing : public AnalyticsSink {
public:
    static constexpr const char* kKey = "fruitarc.analytics";
    static constexpr int kMaxLines = 500;

    void Append(const std::string& line) override;
};
