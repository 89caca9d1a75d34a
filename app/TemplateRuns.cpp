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
class CellGrid {
public:
    CellGrid(int firstTemplate, int templates, uint64_t runs)
        : firstTemplate_(firstTemplate), templates_(templates), runs_(size_t(runs)), results_(size_t(templates) * size_t(runs)),
          done_(results_.size(), 0) {}

    // Plays cells until none is left or a run failed. Without content, every
    // cell it claims fails with `contentError`.
    void Work(GameContent* content, const std::string& contentError, const std::function<bool()>& afterEachRun) {
        while (!stop_) {
            const size_t cell = next_.fetch_add(1);
            if (cell >= results_.size()) return;
            PlayResult result;
            if (content) {
                PlayRequest request;
                request.templateIndex = firstTemplate_ + int(cell / runs_);
                request.seed = cell % runs_ + 1;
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
            const size_t first = size_t(reported_) * runs_;
            size_t cell = first;
            for (; cell < first + runs_ && done_[cell]; ++cell) {
                if (!results_[cell].ok) {
                    error = results_[cell].error;
                    return false;
                }
            }
            if (cell < first + runs_) {
                if (!wait) return true;
                finished_.wait(hold);
                continue;
            }
            // Finished cells are never written again, so they are read
            // without the lock while the report prints.
            const int t = firstTemplate_ + reported_++;
            hold.unlock();
            report(t, std::span<const PlayResult>(results_.data() + first, runs_));
            hold.lock();
        }
        return true;
    }

    void Stop() { stop_ = true; }

private:
    const int firstTemplate_;
    const int templates_;
    const size_t runs_;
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
    if (templates <= 0 || runs == 0) return true;
    CellGrid grid(first, templates, runs);
    const uint64_t cells = uint64_t(templates) * runs;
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
