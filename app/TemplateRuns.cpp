#include "TemplateRuns.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/GameContent.h"

namespace {
// Every (template, seed) pair is a cell; threads claim cells in order, so
// every cell before a claimed one is claimed too and will be finished.
// A template's cells are its runs under the first policy, then under the
// next, and so on.
class CellGrid {
public:
    CellGrid(const TemplateRuns& plan, int firstTemplate, int templates)
        : plan_(plan), firstTemplate_(firstTemplate), templates_(templates),
          perTemplate_(size_t(plan.runs) * plan.policies.size()), results_(size_t(templates) * perTemplate_),
          done_(results_.size(), 0) {}

    // Plays cells until none is left or a run failed. Without content, every
    // cell it claims fails with `contentError`.
    void Work(GameContent* content, const std::string& contentError, const std::function<bool()>& afterEachRun) {
        while (!stop_) {
            const size_t cell = next_.fetch_add(1);
            if (cell >= results_.size()) return;
            PlayResult result;
            if (content) {
                const size_t run = cell % perTemplate_;
                PlayRequest request;
                request.templateIndex = firstTemplate_ + int(cell / perTemplate_);
                request.seed = run % plan_.runs + 1;
                request.policy = plan_.policies[run / plan_.runs];
                if (plan_.startDelays) request.startDelay = TemplateRuns::StartDelayFrames(request.seed, request.fps);
                request.content = content;
                result = PlayLevel(request);
            } else {
                result.error = contentError;
            }
            {
                std::lock_guard<std::mutex> hold(lock_);
                if (!result.ok) stop_ = true;
                results_[cell] = std::move(result);
                done_[cell] = 1;
            }
            finished_.notify_all();
            if (afterEachRun && !afterEachRun()) stop_ = true;
        }
    }

    // Reports every template not yet reported whose runs are all done, in
    // order; with `wait`, waits for them all. False (with `error`) at the
    // first run that failed.
    bool ReportDone(bool wait, const TemplateRuns::Report& report, std::string& error) {
        std::unique_lock<std::mutex> hold(lock_);
        while (reported_ < templates_) {
            const size_t first = size_t(reported_) * perTemplate_;
            size_t cell = first;
            for (; cell < first + perTemplate_ && done_[cell]; ++cell) {
                if (!results_[cell].ok) {
                    error = results_[cell].error;
                    return false;
                }
            }
            if (cell < first + perTemplate_) {
                if (!wait) return true;
                finished_.wait(hold);
                continue;
            }
            // Finished cells are never written again, so they are read
            // without the lock while the report prints.
            const int t = firstTemplate_ + reported_++;
            hold.unlock();
            report(t, std::span<const PlayResult>(results_.data() + first, perTemplate_));
            hold.lock();
        }
        return true;
    }

    void Stop() { stop_ = true; }

private:
    const TemplateRuns& plan_;
    const int firstTemplate_;
    const int templates_;
    const size_t perTemplate_;
    std::vector<PlayResult> results_;
    std::vector<char> done_;  // under lock_
    int reported_ = 0;        // the calling thread's
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::condition_variable finished_;
};
}  // namespace

bool TemplateRuns::Play(GameContent& content, const Report& report, std::string& error) const {
    const int levels = int(content.levels.size());
    const int first = std::clamp(firstTemplate, 0, levels);
    const int templates = templateCount < 0 ? levels - first : std::min(templateCount, levels - first);
    if (templates <= 0 || runs == 0 || policies.empty()) return true;
    CellGrid grid(*this, first, templates);
    const uint64_t cells = uint64_t(templates) * runs * policies.size();
    const unsigned threads = unsigned(std::min<uint64_t>(jobs > 0 ? jobs : 1, cells));

    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    const std::string assetsDir = content.assetsDir;
    for (unsigned i = 1; i < threads; ++i) {
        helpers.emplace_back([&grid, assetsDir] {
            GameContent own;
            std::string loadError;
            const bool loaded = own.Load(assetsDir, loadError);
            grid.Work(loaded ? &own : nullptr, loadError, {});
        });
    }
    bool ok = true;
    grid.Work(&content, {}, [&] { return ok = grid.ReportDone(false, report, error); });
    if (ok) ok = grid.ReportDone(true, report, error);
    grid.Stop();
    for (std::thread& helper : helpers) helper.join();  // each finishes the run it is on
    return ok;
}

long long TemplateRuns::StartDelayFrames(uint64_t seed, int fps) {
    // splitmix64's finaliser: neighbouring seeds get unrelated delays.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const uint64_t choices = uint64_t(2 * (fps > 0 ? fps : 60)) + 1;
    return (long long)(z % choices);
}
