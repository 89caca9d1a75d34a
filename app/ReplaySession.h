#pragma once
#include <memory>
#include <string>

#include "PlayRecorder.h"
#include "Replay.h"

class Engine;

// A drawn game's replay (desktop and browser): either recording the run
// from its first frame, or playing a replay back in place of live input.
// The game reports its events to `events` in both cases, so the summary of
// a recording and of its replay come from the same count.
class ReplaySession {
public:
    // Records from the next frame on; `header` says how the game was
    // started, and the save is copied from the engine now.
    static std::unique_ptr<ReplaySession> Recording(ReplayHeader header, Engine& engine);
    // Plays `replay` back; the game was started from its header.
    static std::unique_ptr<ReplaySession> Playing(const Replay& replay);

    PlayRecorder events;

    // Before frame `frame` (1 = the first): a recording notes the queued
    // input and the step; a playback replaces them with the recorded ones.
    // Returns the step the frame runs with.
    double BeforeFrame(long long frame, double realDelta, Engine& engine);
    // After the frame: a level that ended in it keeps its summary.
    void AfterFrame(long long frame);

    bool playing() const { return playback_ != nullptr; }
    // Playback: every recorded frame has run.
    bool Finished(long long frame) const { return playback_ && frame >= playback_->input.frames(); }
    const std::string& recordedSummary() const { return playback_->summary; }
    // Whether a level ended since the last call (a recording writes its file then).
    bool TakeLevelEnded();

    // The summary line after `frames` frames, as the sim prints it.
    std::string Summary(long long frames) const;
    // The run recorded so far, ending after frame `frames`.
    Replay RecordedUpTo(long long frames) const;
    // The run up to the end of the last level that ended (the browser's
    // download); false when no level has ended yet.
    bool LastLevel(Replay& out) const;

private:
    ReplayHeader header_;
    InputRecorder input_;
    const Replay* playback_ = nullptr;
    long long lastEndFrame_ = -1;
    std::string lastEndSummary_;
    bool levelEnded_ = false;
};
