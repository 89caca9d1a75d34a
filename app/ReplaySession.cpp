/*
 * Wraps the frames of a drawn game to record its input or feed recorded input back. BeforeFrame
 * must run ahead of a frame and AfterFrame behind it, with the same frame number; AfterFrame keeps
 * the summary of an ended level, which RecordedUpTo and LastLevel use later.
 */
#include "ReplaySession.h"

#include "LevelPlayer.h"
#include "platform/scene/Engine.h"

std::unique_ptr<ReplaySession> ReplaySession::Recording(ReplayHeader header, Engine& engine) {
    auto session = std::make_unique<ReplaySession>();
    header.prefs = engine.prefs().Values();
    session->header_ = std::move(header);
    return session;
}

std::unique_ptr<ReplaySession> ReplaySession::Playing(const Replay& replay) {
    auto session = std::make_unique<ReplaySession>();
    session->header_ = replay.header;
    // Only the address is kept, so the replay must outlive the session.
    session->playback_ = &replay;
    return session;
}

double ReplaySession::BeforeFrame(long long frame, double realDelta, Engine& engine) {
    if (playback_) return playback_->input.Play(frame, engine.screen(), engine.input());
    input_.Record(frame, realDelta, engine.screen(), engine.input());
    return realDelta;
}

void ReplaySession::AfterFrame(long long frame) {
    if (events.lastLevelEndFrame != frame || lastEndFrame_ == frame) return;
    lastEndFrame_ = frame;
    lastEndSummary_ = Summary(frame);
    levelEnded_ = true;
}

bool ReplaySession::TakeLevelEnded() {
    const bool ended = levelEnded_;
    levelEnded_ = false;
    return ended;
}

std::string ReplaySession::Summary(long long frames) const {
    return PlaySummaryJson(header_.templateIndex, header_.seed, header_.policy, header_.fps, ResultSoFar(events, frames));
}

Replay ReplaySession::RecordedUpTo(long long frames) const {
    Replay out;
    out.header = header_;
    out.input = input_;
    // Cuts the copy, so the recording itself can go on.
    out.input.Truncate(frames);
    std::string ignored;
    out.input.EndAt(frames, ignored);
    // By now events may have counted past the level's end, so that frame uses the summary kept
    // when it ended.
    out.summary = frames == lastEndFrame_ ? lastEndSummary_ : Summary(frames);
    return out;
}

bool ReplaySession::LastLevel(Replay& out) const {
    if (lastEndFrame_ < 0) return false;
    out = RecordedUpTo(lastEndFrame_);
    return true;
}
