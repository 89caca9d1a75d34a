#pragma once
#include <functional>
#include <memory>

#include "platform/services/AnalyticsLog.h"

class CommandLine;

// The kit's analytics sink a subcommand's --analytics FILE asks for (lines
// appended to FILE); empty without the option.
std::function<std::unique_ptr<AnalyticsSink>()> SimAnalytics(const CommandLine& args);
