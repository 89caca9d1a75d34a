#include "SimCareer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "core/boot/GameBoot.h"
#include "PlayerFinger.h"
#include "SimAnalytics.h"
#include "SimUsage.h"
#include "cocktail/CoctailController.h"
#include "cocktail/CoctailSnapshot.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/settings/GameSettings.h"
#include "customize/CustomizeNode.h"
#include "customize/SkinOwnership.h"
#include "platform/scene/Node.h"
#include "ui/UIScroll.h"
#include "ui/UnlockRandomBtn.h"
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

Node* FindDeep(Node& from, const std::string& name) {
    if (from.name == name) return &from;
    for (Node* c : from.children())
        if (Node* n = FindDeep(*c, name)) return n;
    return nullptr;
}

// Down in one frame, up in the next, at the node's centre.
void TapNode(Engine& engine, HeadlessDriver& driver, const Node& node) {
    const Vec2 at = ScreenCentre(node);
    engine.input().Queue({PointerEvent::Kind::Down, at, 0});
    driver.Step();
    engine.input().Queue({PointerEvent::Kind::Up, at, 0});
    driver.Step();
}

// The first page (category, page) of the catalogue with a locked skin;
// false when every skin is owned.
bool FirstLockedPage(const CustomizeSettings& skins, int& category, int& page) {
    for (size_t c = 0; c < skins.customizeSkins.size(); ++c)
        for (size_t p = 0; p < skins.customizeSkins[c].types.size(); ++p)
            for (const CustomizeSkin& skin : skins.customizeSkins[c].types[p].skins)
                if (SkinOwnership::GetSkinState(int(c), skin.prefsIndex) == 0) {
                    category = int(c);
                    page = int(p);
                    return true;
                }
    return false;
}

int SkinsOwned(const CustomizeSettings& skins) {
    int owned = 0;
    for (size_t c = 0; c < skins.customizeSkins.size(); ++c)
        for (const CustomizeSkinsType& page : skins.customizeSkins[c].types)
            for (const CustomizeSkin& skin : page.skins) owned += SkinOwnership::GetSkinState(int(c), skin.prefsIndex);
    return owned;
}

// On the start screen, as a player who saves up for skins: whenever the
// balance covers a random unlock and a skin is still locked, it opens the
// customise screen with the menu's button, turns to a page with a locked
// skin, buys until it cannot, and closes the screen again. Returns the
// gems spent.
int VisitCustomize(Engine& engine, HeadlessDriver& driver, const CustomizeSettings& skins) {
    int category = 0, page = 0;
    if (CurrencyBalance::Get() < GameSettings::commonCost || !FirstLockedPage(skins, category, page)) return 0;
    Node* open = FindUiNode("customize");
    if (!open) return 0;
    const int before = CurrencyBalance::Get();
    TapNode(engine, driver, *open);
    driver.Run(60);  // the panel springs up
    CustomizeNode* screen = CustomizeNode::instance;
    if (!screen || !screen->node().activeInHierarchy()) return 0;
    while (FirstLockedPage(skins, category, page) && screen->unlockRandomBtn->Affordable()) {
        if (screen->currentMark != category) screen->MarkPressed(category);
        if (screen->currentPage != page) {
            screen->scroll->SetPositionOnPage(page);
            screen->PageChanged(page);
        }
        const int balance = CurrencyBalance::Get();
        TapNode(engine, driver, screen->unlockRandomBtn->node());
        if (CurrencyBalance::Get() == balance) break;  // the tap bought nothing
        // The sweep runs behind the touch blocker until the winner is selected.
        driver.Run(60 * 10, [screen] { return !screen->touchBlockerGO->activeSelf(); });
        driver.Run(10);
    }
    if (Node* close = FindDeep(screen->node(), "close")) TapNode(engine, driver, *close);
    driver.Run(40);  // the panel slides away and the menu comes back
    return before - CurrencyBalance::Get();
}

}  // namespace

int SimCareer(const CommandLine& args) {
    std::string error;
    uint64_t levels = 0, seed = 1, maxFrames = 60 * 300;
    if (!args.CheckKnown({"levels", "seed", "data-dir", "assets", "policy", "quit-at", "max-frames", "spend",
                         "analytics"}, error) ||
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
    options.makeAnalytics = SimAnalytics(args);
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
    const bool spend = args.Has("spend");
    long long inFlightSum = 0, payoutSum = 0, spentSum = 0;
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
        const int spent = spend ? VisitCustomize(engine, driver, boot.content().customizeSettings) : 0;
        spentSum += spent;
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
        if (spend) {
            out["skins_owned"] = SkinsOwned(boot.content().customizeSettings);
            out["gems_spent"] = spent;
        }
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
    if (spend) {
        sum["skins_owned"] = SkinsOwned(boot.content().customizeSettings);
        sum["gems_spent"] = spentSum;
    }
    sum["gems_total"] = gemsTotal;
    sum["balanced"] = gemsTotal == gemsStart + pendingCredited + inFlightSum + payoutSum - spentSum;
    sum["seconds"] = Round3(secondsSum);
    std::printf("%s\n", sum.dump().c_str());
    return 0;
}
