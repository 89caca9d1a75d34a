/*
 * Builds a factory for a file sink, or an empty function without the option.
 */
#include "SimAnalytics.h"

#include <string>

#include "CommandLine.h"

std::function<std::unique_ptr<AnalyticsSink>()> SimAnalytics(const CommandLine& args) {
    if (!args.Has("analytics")) return {};
    return [path = args.Get("analytics")] { return std::make_unique<AnalyticsFile>(path); };
}
