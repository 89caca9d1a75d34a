#include "SimCareer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "core/boot/GameBoot.h"
#include "PlayerFinger.h"
#include "SimUsage.h"
#include "cocktail/CoctailController.h"
#include "cocktail/CoctailSnapshot.h"
#include "core/GameController.h"
#include "core/settings/PrefKeys.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/prefs/Prefs.h"
#include "ui/CurrencyBalance.h"
#include "ui/PendingReward.h"
#include "ui/UIController.h"

namespace {

// When to stop the process on its end screen, as if it were killed there:
// just after the level ended, just after the tap that pays out (CLAIM, or
// SELL after a blend), or just after BLEND (the first end screen that
// offers it).
enum class QuitAt { Never, End, Claim, Blend };

bool ParseQuitAt(const std::string& v, QuitAt& out) {
    if (v.empty()) out = QuitAt::Never;
    else if (v == "end") out = QuitAt::End;
    else if (v == "claim") out = QuitAt::Claim;
    else if (v == "blend") out = QuitAt::Blend;
    else return false;
    return true;
}

class LevelEndSink : public GameEventSink {
public:
    void OnGameEvent(const GameEvent& e) override {
        if (e.kind != GameEvent::Kind::LevelEnd) return;
        ended = true;
        won = e.won;
    }
    bool ended = false;
    bool won = false;
};

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

nlohmann::ordered_json Progress(const CoctailSnapshot& s) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int i = 0; i < s.IngredientCount(); ++i)
        out.push_back(std::to_string(s.progress[size_t(i)]) + "/" + std::to_string(s.target[size_t(i)]));
    return out;
}

// Stops the process without unwinding, like a kill: what the save holds is
// what the frames so far have written.
[[noreturn]] void Kill(const char* moment) {
    nlohmann::ordered_json out;
    out["quit_at"] = moment;
    out["level"] = Prefs::GetInt(PrefKeys::levelCounter, 0);
    out["gems_total"] = CurrencyBalance::Get();
    out["pending_gems"] = PendingReward::Get().gems;
    std::printf("%s\n", out.dump().c_str());
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int SimCareer(const CommandLine& args) {
    std::string error;
    uint64_t levels = 0, seed = 1, maxFrames = 60 * 300;
    if (!args.CheckKnown({"levels", "seed", "data-dir", "assets", "policy", "quit-at", "max-frames"}, error) ||
        !args.GetUnsigned("levels", levels, error) || !args.GetUnsigned("seed", seed, error) ||
        !args.GetUnsigned("max-frames", maxFrames, error))
        return SimUsageError(error);
    if (!args.Has("levels") || levels < 1) return SimUsageError("career wants --levels N (1 or more)");
    InputPolicy::Kind policy;
    if (!InputPolicy::Parse(args.Get("policy", "hold"), policy))
        return SimUsageError("--policy must be hold, tap or pulse, not '" + args.Get("policy") + "'");
    QuitAt quitAt;
    if (!ParseQuitAt(args.Get("quit-at"), quitAt))
        return SimUsageError("--quit-at must be end, claim or blend, not '" + args.Get("quit-at") + "'");

    BootOptions options;
    options.seed = seed;
    options.dataDir = args.Get("data-dir");
    options.memoryPrefs = options.dataDir.empty();
    options.assetsDir = args.Get("assets");
    GameBoot boot(options);
    if (!boot.ok()) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", boot.error().c_str());
        return 1;
    }
    Engine& engine = boot.engine();
    LevelEndSink sink;
    GameEventOutput::Current().sink = &sink;
    HeadlessDriver driver(engine);
    PlayerFinger finger(policy);

    // The balance before the first level, and a reward an earlier run left
    // unclaimed, which the first level's start credits.
    const int gemsStart = CurrencyBalance::Get();
    const int pendingCredited = Prefs::HasKey(PrefKeys::pendingGems) ? PendingReward::Get().gems : 0;
    long long inFlightSum = 0, payoutSum = 0;
    int wonCount = 0, finishedCount = 0;
    double secondsSum = 0;

    engine.scenes().LoadSceneAsync(kGameSceneIndex);
    for (uint64_t n = 0; n < levels; ++n) {
        // Into the level's scene.
        driver.Step();
        if (!GameController::instance || !UIController::instance) {
            std::fprintf(stderr, "fruitarc-sim: the game scene did not load\n");
            return 1;
        }
        const double startTime = engine.clock().time();
        const int level = Prefs::GetInt(PrefKeys::levelCounter, 0) + 1;
        const int templateIndex = Prefs::GetInt(PrefKeys::levelN, 0);
        sink.ended = false;
        long long frames = 0;
        bool blended = false;
        int balanceAtEnd = 0, inFlight = 0, survivors = 0;
        CoctailSnapshot after;
        bool finished = false;
        // Plays on until the scene is gone (the reload after the claim or retry).
        while (GameController::instance) {
            if (++frames > (long long)maxFrames) {
                std::fprintf(stderr, "fruitarc-sim: level %d (template %d) did not end in %llu frames\n", level,
                             templateIndex, (unsigned long long)maxFrames);
                return 1;
            }
            const bool endedBefore = sink.ended;
            finger.BeforeFrame(engine.clock().frameCount() + 1, engine.input());
            driver.Step();
            if (sink.ended && !endedBefore) {
                const GameController& gc = *GameController::instance;
                inFlight = gc.gemsCollected;
                survivors = gc.GetBallsAmount();
                balanceAtEnd = CurrencyBalance::Get();
                if (CoctailController::instance) after = CoctailSnapshot::Stored(*CoctailController::instance);
                finished = sink.won && UIController::instance->coctailFinished();
                if (n == 0 && quitAt == QuitAt::End) Kill("end");
            }
            const std::string tapped = finger.TakeTapped();
            if (tapped == "claim" && finished) {
                blended = true;
                if (quitAt == QuitAt::Blend) Kill("blend");
            } else if ((tapped == "claim" || tapped == "sell") && n == 0 && quitAt == QuitAt::Claim) {
                Kill("claim");
            }
        }
        const int payout = CurrencyBalance::Get() - balanceAtEnd;
        const double seconds = engine.clock().time() - startTime;
        inFlightSum += inFlight;
        payoutSum += payout;
        wonCount += sink.won;
        finishedCount += finished && blended;
        secondsSum += seconds;

        nlohmann::ordered_json out;
        out["level"] = level;
        out["template"] = templateIndex;
        out["won"] = sink.won;
        out["survivors"] = survivors;
        out["gems_in_flight"] = inFlight;
        out["payout"] = payout;
        out["gems_total"] = CurrencyBalance::Get();
        out["cocktail"] = after.coctailN;
        out["cocktail_progress"] = Progress(after);
        out["cocktail_finished"] = finished;
        out["seconds"] = Round3(seconds);
        std::printf("%s\n", out.dump().c_str());
    }
    GameEventOutput::Current().sink = nullptr;

    const int gemsTotal = CurrencyBalance::Get();
    nlohmann::ordered_json sum;
    sum["summary"] = true;
    sum["levels"] = levels;
    sum["seed"] = seed;
    sum["won"] = wonCount;
    sum["lost"] = int(levels) - wonCount;
    sum["cocktails_finished"] = finishedCount;
    sum["gems_start"] = gemsStart;
    sum["pending_credited"] = pendingCredited;
    sum["gems_in_flight"] = inFlightSum;
    sum["payouts"] = payoutSum;
    sum["gems_total"] = gemsTotal;
    sum["balanced"] = gemsTotal == gemsStart + pendingCredited + inFlightSum + payoutSum;
    sum["seconds"] = Round3(secondsSum);
    std::printf("%s\n", sum.dump().c_str());
    return 0;
}
