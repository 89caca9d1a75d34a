#include "SmartPolicy.h"

#include <algorithm>
#include <cmath>

#include "InputPolicy.h"
#include "LevelPlayer.h"
#include "content/AssetsDir.h"
#include "core/GameContent.h"
#include "platform/input/InputState.h"

namespace {
// Where every scripted finger touches: the reactive policies' spot.
const Vec2 kTouchAt = InputPolicy(InputPolicy::Kind::Hold).at;

void Apply(FingerAction action, InputState& input) {
    if (action == FingerAction::Down) input.Queue({PointerEvent::Kind::Down, kTouchAt, 0});
    else if (action == FingerAction::Up) input.Queue({PointerEvent::Kind::Up, kTouchAt, 0});
}

// What became of one shot.
struct Shot {
    long long frame;
    int tile;
    int fate;  // 0 still flying, 1 came through its tile, -1 lost
};

// The index of the earliest lost shot other than the `accepted` ones (by
// frame), once every shot before it is known to have come through or been
// accepted; -1 while that is not known.
int FirstLoss(const std::vector<Shot>& shots, const std::vector<long long>& accepted) {
    for (size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].fate == 0) return -1;
        if (shots[i].fate < 0 && std::find(accepted.begin(), accepted.end(), shots[i].frame) == accepted.end())
            return int(i);
    }
    return -1;
}

bool AllKnown(const std::vector<Shot>& shots) {
    for (const Shot& shot : shots)
        if (shot.fate == 0) return false;
    return true;
}

// The frame of the first shot after shot `loss` in its tile that came
// through, once every shot between them is known; -1 otherwise.
long long ThroughAfter(const std::vector<Shot>& shots, int loss) {
    for (size_t i = size_t(loss) + 1; i < shots.size(); ++i) {
        if (shots[i].tile != shots[size_t(loss)].tile || shots[i].fate == 0) return -1;
        if (shots[i].fate > 0) return shots[i].frame;
    }
    return -1;
}

// What one probe found after the committed frames.
struct Probe {
    PlayResult result;
    std::vector<FingerAction> actions;  // of every frame played
    std::vector<Shot> shots;            // every shot, in order
    int loss = -1;                      // the first lost shot
    long long candidate = -1;           // a frame after it whose shot came through

    // The last shot mapped after the loss, in its tile (-1 for none): when
    // no candidate came through, every frame up to it was tried.
    long long LastMapped() const {
        long long last = -1;
        for (size_t i = size_t(loss) + 1; i < shots.size(); ++i)
            if (shots[i].tile == shots[size_t(loss)].tile) last = shots[i].frame;
        return last;
    }
};

// Plays the level with the committed frames, then (when `pressAt` is past
// them) the finger lifted until it presses there, then holding, as the hold
// policy does, until a shot is lost. That may be a committed shot still in
// flight: a ball's next landing spot is drawn when it bounces, from a
// generator that the shots after it also draw from, so lifting the finger
// later can change an earlier ball's fate. From the frame that shows the loss it
// taps every other frame, for up to SmartPolicy::kMapFrames, to find a later
// frame whose shot comes through. The shots after the lost one are made in
// a game that already lost it, so that frame is a candidate to check, not
// an answer.
class Prober {
public:
    explicit Prober(const PlayRequest& request) : base_(request) {
        base_.onEvent = nullptr;
        base_.record = nullptr;
        base_.replay = nullptr;
        base_.makeAnalytics = nullptr;
    }

    Probe Run(const std::vector<FingerAction>& committed, bool down, long long pressAt,
              const std::vector<long long>& accepted, bool stopAtLoss = true) {
        ++count;
        Probe probe;
        const long long from = (long long)committed.size();
        probe.actions.reserve(size_t(from) + 600);
        probe.shots.reserve(256);
        std::vector<int> open;  // ball -> its shot's index in probe.shots
        int tile = 0;
        bool tileDoneAfterLoss = false;
        PlayRequest request = base_;
        request.onEvent = [&](const GameEvent& e) {
            if (e.kind == GameEvent::Kind::TileComplete) {
                ++tile;
                if (probe.loss >= 0) tileDoneAfterLoss = true;
            }
            if (e.ball < 0) return;
            if (size_t(e.ball) >= open.size()) open.resize(size_t(e.ball) + 1, -1);
            int& shot = open[size_t(e.ball)];
            if (e.kind == GameEvent::Kind::Shot) {
                shot = int(probe.shots.size());
                probe.shots.push_back({e.frame, tile, 0});
            } else if (shot >= 0 && (e.kind == GameEvent::Kind::Land || e.kind == GameEvent::Kind::Removed)) {
                probe.shots[size_t(shot)].fate = e.kind == GameEvent::Kind::Land ? 1 : -1;
                shot = -1;
            }
        };
        InputPolicy hold(InputPolicy::Kind::Hold);
        hold.startDelay = base_.startDelay;
        hold.ResumeWithFinger(down || pressAt > from);
        InputPolicy taps(InputPolicy::Kind::Tap);
        taps.tapFrames = 2;
        long long mapUntil = -1;  // set when the loss shows
        bool finger = false;      // down after the frames so far
        PlayScript script;
        script.beforeFrame = [&](long long frame, const GameController* game, InputState& input) {
            FingerAction action = FingerAction::None;
            if (frame <= from) {
                action = committed[size_t(frame - 1)];
                Apply(action, input);
            } else if (frame < pressAt) {
                // lifted, waiting for the press
            } else if (frame == pressAt) {
                action = FingerAction::Down;
                Apply(action, input);
            } else if (mapUntil < 0 || frame <= mapUntil) {
                const size_t before = input.queued().size();
                (mapUntil < 0 ? hold : taps).BeforeFrame(frame, game, input);
                if (input.queued().size() > before)
                    action = input.queued().back().kind == PointerEvent::Kind::Down ? FingerAction::Down
                                                                                     : FingerAction::Up;
            }
            if (action != FingerAction::None) finger = action == FingerAction::Down;
            probe.actions.push_back(action);
        };
        script.keepGoing = [&](long long frame) {
            if (!stopAtLoss) return true;
            if (probe.loss < 0) {
                probe.loss = FirstLoss(probe.shots, accepted);
                if (probe.loss < 0) return true;
                mapUntil = frame + SmartPolicy::kMapFrames;
                taps.ResumeWithFinger(finger);
            }
            probe.candidate = ThroughAfter(probe.shots, probe.loss);
            if (probe.candidate >= 0) return false;
            return !tileDoneAfterLoss && !(frame > mapUntil && AllKnown(probe.shots));
        };
        probe.result = PlayLevel(request, script);
        return probe;
    }

    int count = 0;

private:
    PlayRequest base_;
};

// The frames chosen so far and the finger they leave.
struct Planned {
    std::vector<FingerAction> frames;
    bool down = false;

    long long last() const { return (long long)frames.size(); }
    // The probe's frames before `frame`.
    void TakeUntil(const Probe& probe, long long frame) {
        frames.assign(probe.actions.begin(), probe.actions.begin() + (frame - 1));
        down = false;
        for (size_t i = frames.size(); i-- > 0;)
            if (frames[i] != FingerAction::None) {
                down = frames[i] == FingerAction::Down;
                break;
            }
    }
    void Idle(long long until) {
        if (until > last()) frames.resize(size_t(until), FingerAction::None);
    }
    void Add(FingerAction action) {
        frames.push_back(action);
        if (action != FingerAction::None) down = action == FingerAction::Down;
    }
};
}  // namespace

PlayScript FingerScript(const std::vector<FingerAction>& plan) {
    PlayScript script;
    script.beforeFrame = [&plan](long long frame, const GameController*, InputState& input) {
        if (frame >= 1 && frame <= (long long)plan.size()) Apply(plan[size_t(frame - 1)], input);
    };
    return script;
}

bool SmartPolicy::Plan(const PlayRequest& request, std::vector<FingerAction>& plan, std::string& error) {
    if (!request.dataDir.empty()) {
        error = "the smart player plans from a fresh save; leave out --data-dir";
        return false;
    }
    GameContent own;
    PlayRequest base = request;
    if (!base.content) {
        if (!own.Load(base.assetsDir.empty() ? DefaultAssetsDir() : base.assetsDir, error)) return false;
        base.content = &own;
    }
    const long long maxWait = std::lround(kMaxWaitSeconds * double(base.fps > 0 ? base.fps : 60));
    Prober prober(base);
    Planned planned;
    std::vector<long long> forced;  // frames of shots made knowing they may be lost
    long long waitingSince = -1;    // the first frame of the current wait
    long long pressAt = -1;
    while (planned.last() < base.maxFrames) {
        const bool patient = prober.count < kMaxProbes;
        Probe probe = prober.Run(planned.frames, planned.down, patient ? pressAt : -1, forced, patient);
        if (!probe.result.ok) return error = probe.result.error, false;
        if (probe.loss < 0 || !patient) {
            // The level ended with every shot through (or out of patience:
            // the rest as the hold policy plays it).
            plan = std::move(probe.actions);
            return true;
        }
        const long long lost = probe.shots[size_t(probe.loss)].frame;
        if (pressAt > planned.last() && lost == pressAt) {
            planned.Idle(pressAt);  // the candidate's own shot is lost: keep waiting
        } else {
            for (const Shot& shot : probe.shots)
                if (shot.frame > planned.last() && shot.frame < lost && shot.fate > 0) waitingSince = -1;  // progress
            // Play on to the lost shot (back to it, when it was committed)
            // and keep the finger up there.
            planned.TakeUntil(probe, lost);
            const bool pressedThere = probe.actions[size_t(lost - 1)] == FingerAction::Down;
            planned.Add(pressedThere ? FingerAction::None : FingerAction::Up);
            planned.down = false;
        }
        if (waitingSince < 0) waitingSince = planned.last();
        pressAt = probe.candidate;
        if (pressAt < 0) {
            // No mapped frame got a ball through (or no ball was left to map
            // with): wait past them and try again.
            planned.Idle(std::max(probe.LastMapped(), planned.last() + kRetryFrames));
        }
        if (planned.last() - waitingSince > maxWait) {
            // Nothing gets through: shoot anyway.
            planned.Idle(std::max(pressAt - 1, planned.last()));
            planned.Add(FingerAction::Down);
            forced.push_back(planned.last());
            waitingSince = -1;
            pressAt = -1;
        }
    }
    plan = std::move(planned.frames);
    return true;
}
