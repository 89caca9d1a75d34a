// Whole games on several threads at once: each thread boots its own engine
// and content, and every play gives exactly the trace it gives alone.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "LevelPlayer.h"

namespace {
struct TracedPlay {
    std::vector<std::string> trace;
    std::string summary;
};

TracedPlay Play(int templateIndex, uint64_t seed) {
    TracedPlay play;
    PlayRequest request;
    request.templateIndex = templateIndex;
    request.seed = seed;
    request.assetsDir = FRUITARC_ASSETS_DIR;
    request.onEvent = [&](const GameEvent& e) { play.trace.push_back(GameEventJson(e)); };
    play.summary = PlaySummaryJson(request, PlayLevel(request));
    return play;
}
}  // namespace

TEST(ParallelPlay, GamesOnThreadsAtOnceMatchOneAfterTheOther) {
    // Two plays of one template (the same caches and course materials) and
    // one of another (a different colour scheme and obstacles).
    const struct {
        int templateIndex;
        uint64_t seed;
    } plays[] = {{3, 3}, {3, 3}, {21, 5}};
    std::vector<TracedPlay> alone, together(std::size(plays));
    for (const auto& p : plays) alone.push_back(Play(p.templateIndex, p.seed));
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < std::size(plays); ++i)
            threads.emplace_back([&, i] { together[i] = Play(plays[i].templateIndex, plays[i].seed); });
    }
    for (size_t i = 0; i < std::size(plays); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(alone[i].summary.find("\"ended\":true"), std::string::npos) << alone[i].summary;
        EXPECT_EQ(together[i].summary, alone[i].summary);
        EXPECT_EQ(together[i].trace, alone[i].trace);
    }
}
