// fruitarc on the desktop: a portrait GLFW window, the left mouse button as
// the finger.
//
//   fruitarc [--seed N] [--data-dir DIR] [--assets DIR] [--size WxH]
//            [--level N] [--scheme K] [--hold FROM:FRAMES]... [--autoplay hold|tap|pulse]
//            [--screenshot FRAME:PATH]... [--no-splash] [--debug] [--ads off|house|preview]
//            [--show-ad FRAME:rewarded|interstitial]... [--demo] [--record FILE | --replay FILE]
//            [--watch]
// --record writes the run (seed, content hash, save, every input by frame)
// to FILE; --replay plays such a file back from where the run began.
//
// --ads picks what the stand-in ads kit shows: off nothing (a rewarded
// advertisement is earned at once), house (the default) the rewarded card
// only, preview every placement with its name. Analytics go to
// analytics.jsonl in the data folder. --show-ad asks the kit for an
// advertisement at frame FRAME as the game would (the interstitial as a
// level restart does, so its caps apply).
// --debug adds the developer panel (pause, camera nudges, restart) to the
// game scene: a DEBUG button in the lower left corner.
// The game opens at the splash; --no-splash opens the game scene at once
// (scripted holds and screenshots then count frames from the level).
// --level plays template N on every level, --scheme shows colour scheme K
// (1 to the number of schemes) instead of a drawn one. --hold presses the
// middle of the screen at frame FROM and lets go FRAMES later (the first
// press starts play); --autoplay plays like the headless player's policy.
// --screenshot runs with a fixed 1/60 s step, writes frame FRAME's canvas
// area as a PNG and exits after the last one (docs and tests; run under
// xvfb-run without a display). --demo shows the renderer's demo scene.
// --record writes a replay of the run to FILE (at every level's end and on
// exit) and prints its summary line; --replay shows a replay's run in the
// recorded window size and steps, prints its summary and exits, 1 when it
// went another way (fruitarc-sim play --replay FILE plays it headless).
// --watch is live level editing: when a content file (a level, fruits,
// cocktails, colour schemes, skins) changes, the running scene is rebuilt
// from the new content ("reloaded <file>" on stdout), or, when it does not
// load, the last good one plays on under the error (also on stderr). The
// game then plays on while the window is unfocused, beside the editor.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "core/settings/GameSounds.h"
#include "platform/audio/openal/DeviceAudio.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/PngFile.h"
#include "platform/gl/GlCapture.h"
#include "platform/prefs/FilePrefsStorage.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/scene/Engine.h"
#include "Replay.h"
#include "content/AssetsDir.h"
#include "core/LiveReload.h"
#include "shared/GameApp.h"

namespace {
// Ctrl-C or a polite kill ends the loop like closing the window, so the
// engine's teardown still makes the last progress durable.
volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) { g_stopRequested = 1; }

struct Shot {
    long long frame = 0;
    std::string path;
};

struct Options {
    GameAppOptions app;
    std::vector<Shot> screenshots;  // in frame order
    int width = 540, height = 960;
    bool sized = false;
    std::string record, replay;  // files
    bool watch = false;
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: fruitarc [--seed N] [--data-dir DIR] [--assets DIR] [--size WxH] "
                 "[--level N] [--scheme K] [--hold FROM:FRAMES]... [--autoplay hold|tap|pulse] "
                 "[--screenshot FRAME:PATH]... [--no-splash] [--debug] [--ads off|house|preview] "
                 "[--show-ad FRAME:rewarded|interstitial]... [--demo] [--record FILE | --replay FILE] [--watch] [--help]\n"
                 "  --level counts templates from 0, --scheme counts schemes from 1; see README.md\n");
}

int Usage(const char* why) {
    std::fprintf(stderr, "fruitarc: %s\n", why);
    PrintUsage(stderr);
    return 2;
}

// "A:B" with A a whole number; false when it is not.
bool SplitColon(const std::string& v, long long& a, std::string& b) {
    const size_t colon = v.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= v.size()) return false;
    char* end = nullptr;
    a = std::strtoll(v.c_str(), &end, 10);
    if (end != v.c_str() + colon) return false;
    b = v.substr(colon + 1);
    return true;
}

bool WholeNumber(const std::string& v, long long& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(v.c_str(), &end, 10);
    return *end == '\0';
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v, rest;
        long long n = 0;
        if (a == "--demo") {
            o.app.demo = true;
        } else if (a == "--ads" && value(v)) {
            if (!ParseAdsMode(v, o.app.ads)) {
                error = "--ads wants off, house or preview";
                return false;
            }
        } else if (a == "--show-ad" && value(v)) {
            if (!SplitColon(v, n, rest) || n < 1 || (rest != "rewarded" && rest != "interstitial")) {
                error = "--show-ad wants FRAME:rewarded or FRAME:interstitial (frames count from 1)";
                return false;
            }
            o.app.adAsks.push_back({n, rest == "rewarded"});
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--debug") {
            o.app.debugMenu = true;
        } else if (a == "--no-splash") {
            o.app.splash = false;
        } else if (a == "--seed" && value(v)) {
            o.app.seed = std::strtoull(v.c_str(), nullptr, 10);
        } else if (a == "--data-dir" && value(v)) {
            o.app.dataDir = v;
        } else if (a == "--assets" && value(v)) {
            o.app.assetsDir = v;
        } else if (a == "--level" && value(v)) {
            if (!WholeNumber(v, n) || n < 0) {
                error = "--level wants a template number from 0";
                return false;
            }
            o.app.level = int(n);
        } else if (a == "--scheme" && value(v)) {
            if (!WholeNumber(v, n) || n < 1) {
                error = "--scheme wants a scheme number from 1";
                return false;
            }
            o.app.scheme = int(n);
        } else if (a == "--hold" && value(v)) {
            long long frames = 0;
            if (!SplitColon(v, n, rest) || !WholeNumber(rest, frames) || n < 1 || frames < 1) {
                error = "--hold wants FROM:FRAMES (frames count from 1)";
                return false;
            }
            o.app.holds.push_back({n, frames});
        } else if (a == "--autoplay" && value(v)) {
            InputPolicy::Kind kind;
            if (!InputPolicy::Parse(v, kind)) {
                error = "--autoplay wants hold, tap or pulse";
                return false;
            }
            o.app.autoplay = kind;
        } else if (a == "--screenshot" && value(v)) {
            if (!SplitColon(v, n, rest)) {
                error = "--screenshot wants FRAME:PATH";
                return false;
            }
            if (n < 1) {
                error = "--screenshot frame counts from 1";
                return false;
            }
            o.screenshots.push_back({n, rest});
        } else if (a == "--record" && value(v)) {
            o.record = v;
        } else if (a == "--replay" && value(v)) {
            o.replay = v;
        } else if (a == "--size" && value(v)) {
            o.sized = true;
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1) {
                error = "--size wants WxH";
                return false;
            }
        } else {
            error = "unknown or incomplete option " + a;
            return false;
        }
    }
    if (!o.replay.empty() && (o.app.seed || o.app.level >= 0 || !o.app.holds.empty() || o.app.autoplay ||
                              !o.record.empty())) {
        error = "--replay plays the recorded run; --seed, --level, --hold, --autoplay and --record cannot change it";
        return false;
    }
    if ((!o.replay.empty() || !o.record.empty()) && (o.app.demo || o.app.scheme > 0)) {
        error = "--record and --replay are for the game as drawn: not with --demo or --scheme";
        return false;
    }
    if (o.watch && (!o.replay.empty() || !o.record.empty() || o.app.demo)) {
        error = "--watch changes the content under the game: not with --record, --replay or --demo";
        return false;
    }
    std::stable_sort(o.screenshots.begin(), o.screenshots.end(),
                     [](const Shot& x, const Shot& y) { return x.frame < y.frame; });
    return true;
}

// GPU resources made or refilled over a run of frames: a steady game makes
// none, so a non-zero rate is churn.
struct GpuChurn {
    long long frames = 0, texturesCreated = 0, buffersCreated = 0, uploads = 0;
    void Add(const RenderStats& st) {
        ++frames;
        texturesCreated += st.texturesCreated;
        buffersCreated += st.buffersCreated;
        uploads += st.uploads;
    }
    double PerFrame(long long n) const { return frames ? double(n) / double(frames) : 0.0; }
};

bool WriteScreenshot(GameApp& app, const Shot& shot, const GpuChurn& churn) {
    const GlFrameTarget& t = app.target;
    ImageData img = GlReadPixels(0, t.viewportX, t.viewportY, t.viewportWidth, t.viewportHeight);
    if (!WritePng(shot.path, img)) {
        std::fprintf(stderr, "fruitarc: cannot write %s\n", shot.path.c_str());
        return false;
    }
    const RenderStats& st = app.renderer().stats();
    const GameTally& g = app.tally();
    std::printf("fruitarc: frame %lld %dx%d: %d draw calls, %d triangles, %d ui quads; "
                "%d shots, %d landed, %d lost, %d gems, %d tiles, %d levels ended (%d won)\n",
                shot.frame, img.width, img.height, st.drawCalls, st.triangles, st.uiQuads, g.shots, g.landed,
                g.removed, g.gems, g.tiles, g.levelsEnded, g.levelsWon);
    std::printf("fruitarc: frames 2 to %lld: %.3f textures_created_per_frame, %.3f buffers_created_per_frame, "
                "%.3f uploads_per_frame\n",
                shot.frame, churn.PerFrame(churn.texturesCreated), churn.PerFrame(churn.buffersCreated),
                churn.PerFrame(churn.uploads));
    return true;
}

void ReportReload(const LiveReload& watch, LiveReload::Result result) {
    if (result == LiveReload::Result::Reloaded) std::printf("reloaded %s\n", watch.changed().c_str());
    if (result == LiveReload::Result::Failed)
        std::fprintf(stderr, "fruitarc: not reloaded: %s\n", watch.error().c_str());
    if (result != LiveReload::Result::Unchanged) std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // ---- set up ----
    Options opt;
    std::string error;
    if (CommandLine::AsksForHelp(argc, argv)) {
        PrintUsage(stdout);
        return 0;
    }
    if (!Parse(argc, argv, opt, error)) return Usage(error.c_str());
    if (opt.app.dataDir.empty()) opt.app.dataDir = FilePrefsStorage::DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(opt.app.dataDir, ec);
    const std::string analyticsPath = opt.app.dataDir + "/analytics.jsonl";
    opt.app.makeAnalytics = [analyticsPath] { return std::make_unique<AnalyticsFile>(analyticsPath); };
    Replay replay;
    if (!opt.replay.empty()) {
        const std::string assets = opt.app.assetsDir.empty() ? DefaultAssetsDir() : opt.app.assetsDir;
        if (!replay.ReadFile(opt.replay, error) || !replay.CheckContent(opt.replay, assets, error)) {
            std::fprintf(stderr, "fruitarc: %s\n", error.c_str());
            return 1;
        }
        opt.app.replay = &replay;
        // The recorded screen, so the picture is not stretched.
        ScreenInfo first;
        InputState unused;
        replay.input.Play(1, first, unused);
        if (!opt.sized) opt.width = first.width, opt.height = first.height;
    }
    if (!opt.record.empty()) opt.app.recordedBy = "fruitarc";

    DesktopWindow window;
    DesktopWindowConfig wc;
    wc.width = opt.width;
    wc.height = opt.height;
    if (!window.Open(wc, error)) {
        std::fprintf(stderr, "fruitarc: %s\n", error.c_str());
        return 1;
    }
    AudioService::Install(OpenDeviceAudio(GameSoundClips()));
    GameApp app;
    if (!app.Start(opt.app, error)) {
        std::fprintf(stderr, "fruitarc: %s\n", error.c_str());
        return 1;
    }
    window.AttachEngine(&app.engine());
    std::unique_ptr<LiveReload> watch;
    if (opt.watch) {
        watch = std::make_unique<LiveReload>(app.engine(), app.content());
        watch->registerSprites = true;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    // ---- main loop ----
    const bool screenshots = !opt.screenshots.empty();
    size_t nextShot = 0;
    int exitCode = 0;
    // From the second frame on: the first one makes every resource.
    GpuChurn churn;
    double last = window.Time();
    while (!window.ShouldClose() && !g_stopRequested) {
        window.PollEvents();
        // The player left: no frames until the window is back, and the first
        // frame after it is an ordinary one, not the time away. Scripted
        // screenshot runs keep going, and so does a watched game beside the
        // editor unless it is minimised.
        if (!screenshots && (watch ? window.Minimised() : window.Away())) {
            window.WaitEvents(0.25);
            last = window.Time();
            continue;
        }
        app.target = window.FrameTarget();  // also the engine's screen size
        const double now = window.Time();
        if (watch) ReportReload(*watch, watch->Update(now - last));
        app.UpdateDrawFrame(screenshots ? 1.0 / 60.0 : now - last);
        last = now;
        const long long frame = app.engine().clock().frameCount();
        if (frame > 1) churn.Add(app.renderer().stats());
        while (nextShot < opt.screenshots.size() && opt.screenshots[nextShot].frame <= frame) {
            if (!WriteScreenshot(app, opt.screenshots[nextShot], churn)) exitCode = 1;
            ++nextShot;
        }
        if (screenshots && nextShot == opt.screenshots.size()) break;
        ReplaySession* session = app.replay();
        if (session && session->playing() && session->Finished(frame)) break;
        if (session && !session->playing() && session->TakeLevelEnded() &&
            !session->RecordedUpTo(frame).WriteFile(opt.record, error))
            std::fprintf(stderr, "fruitarc: %s\n", error.c_str());
        window.SwapBuffers();
    }
    if (ReplaySession* session = app.replay()) {
        const long long frames = app.engine().clock().frameCount();
        const std::string summary = session->Summary(frames);
        std::printf("%s\n", summary.c_str());
        if (session->playing() && summary != session->recordedSummary()) {
            std::fprintf(stderr, "fruitarc: the replay went another way than the recording, which ended with\n%s\n",
                         session->recordedSummary().c_str());
            exitCode = 1;
        }
        if (!session->playing() && !session->RecordedUpTo(frames).WriteFile(opt.record, error)) {
            std::fprintf(stderr, "fruitarc: %s\n", error.c_str());
            exitCode = 1;
        }
    }

    // ---- tear down ----
    window.AttachEngine(nullptr);
    return exitCode;
}
