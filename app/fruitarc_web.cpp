// fruitarc in the browser: the game on a WebGL 2 canvas (the renderer's
// OpenGL ES 3.0 path unchanged), touch and the left mouse button as the
// finger, preferences in localStorage. web/index.html hosts it; scripts/web
// builds and serves it.
//
// Query parameters: ?seed=N fixes the random seed, ?level=N plays template
// N on every level, ?scheme=K shows colour scheme K, ?demo=1 shows the
// renderer's demo scene instead of the game, ?debug=1 adds the developer
// panel to the game scene, ?ads=off|house|preview picks what the stand-in
// ads kit shows (house when absent or unknown). Analytics are kept in the
// browser's storage (BrowserAnalyticsRing). The debug menu's REPLAY button
// downloads the replay of the run up to the end of the last level played
// (fruitarc-sim play --replay FILE plays it again).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/DebugMenu.h"
#include "core/GameController.h"
#include "core/settings/GameSounds.h"
#include "core/GameScene.h"
#include "core/settings/KitWrapper.h"
#include "core/settings/PrefKeys.h"
#include "platform/audio/openal/DeviceAudio.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/services/StandInAdsOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/web/BrowserAnalyticsRing.h"
#include "platform/web/LocalStoragePrefsStorage.h"
#include "platform/web/WebDriver.h"
#include "platform/web/WebGlContext.h"
#include "platform/web/WebHaptics.h"
#include "platform/ui/UIText.h"
#include "platform/web/WebPage.h"
#include "PlayerFinger.h"
#include "customize/CustomizeNode.h"
#include "customize/SkinOwnership.h"
#include "platform/services/HapticsService.h"
#include "platform/ui/UIImage.h"
#include "shared/GameApp.h"
#include "ui/UICurrencyNode.h"
#include "ui/CurrencyBalance.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/UISettings.h"
#include "ui/UnlockRandomBtn.h"

// clang-format off
EM_JS(void, FruitarcDownload, (const char* name, const char* text), {
    if (window.fruitarc && window.fruitarc.download) window.fruitarc.download(UTF8ToString(name), UTF8ToString(text));
});
// clang-format on

namespace {
// The game's area is the whole page, whatever its shape.
constexpr float kAspect = 0;

// Publishes facts of the running game on window.fruitarc after every frame,
// each only when it changed: the presses and releases that reached the
// engine (so a test sees a touch travel all the way in), whether play has
// started, the level label, the number on the gem counter, the end screen's
// button a player can tap now (its name, label and centre in the engine's
// screen pixels), the event counts, and the level and gem preferences.
// Of the menu it publishes where its controls are and what the settings
// switches show; of the customise screen, its buttons, the price, the
// skins owned and the selection.
class PagePublisher {
public:
    explicit PagePublisher(GameApp& app) : app_(app) {}

    void AfterFrame() {
        Engine& e = app_.engine();
        const InputState& in = e.input();
        if (in.wentDown()) {
            WebPage::SetNumber("tapX", in.position().x);
            WebPage::SetNumber("tapY", in.position().y);
            WebPage::SetNumber("taps", ++taps_);
        }
        if (in.wentUp()) WebPage::SetNumber("releases", ++releases_);
        if (app_.demo()) return;
        PublishAdCard(e);

        const GameController* gc = GameController::instance;
        Set(started_, "gameStarted", gc && gc->gameStarted ? 1 : 0);
        CountGameSceneLoads(e.scenes());
        Set(levelN_, "levelN", e.prefs().GetInt(PrefKeys::levelN, 0));
        Set(coins_, "gems", e.prefs().GetInt(PrefKeys::kCurCoins, 0));
        if (!e.prefs().Saving() && saving_ != 0) WebPage::SetText("saveWarning", e.prefs().SaveWarning());
        Set(saving_, "saving", e.prefs().Saving() ? 1 : 0);
        const UIController* ui = UIController::instance;
        if (ui && ui->levelText && ui->levelText->text != levelLabel_) {
            levelLabel_ = ui->levelText->text;
            WebPage::SetText("levelLabel", levelLabel_);
        }
        if (ui && ui->currencyNode && ui->currencyNode->currencyCountText &&
            ui->currencyNode->currencyCountText->text != gemCounter_) {
            gemCounter_ = ui->currencyNode->currencyCountText->text;
            WebPage::SetText("gemCounter", gemCounter_);
        }
        PublishButton();
        PublishMenu(e.scenes());
        const GameTally& t = app_.tally();
        if (t.version == tallyVersion_) return;
        tallyVersion_ = t.version;
        WebPage::SetNumber("shots", t.shots);
        WebPage::SetNumber("landed", t.landed);
        WebPage::SetNumber("lost", t.removed);
        WebPage::SetNumber("gemsCollected", t.gems);
        WebPage::SetNumber("tiles", t.tiles);
        WebPage::SetNumber("levelsEnded", t.levelsEnded);
        WebPage::SetNumber("levelsWon", t.levelsWon);
    }

private:
    void PublishButton() {
        const char* name = "";
        const Node* button = nullptr;
        for (const char* candidate : PlayerFinger::kEndButtons) {
            const Node* n = FindUiNode(candidate);
            if (!Tappable(n)) continue;
            name = candidate;
            button = n;
            break;
        }
        if (button) {
            const Vec2 at = ScreenCentre(*button);
            Set(buttonX_, "buttonX", (long long)at.x);
            Set(buttonY_, "buttonY", (long long)at.y);
        }
        const UIText* label = button ? button->GetComponentInChildren<UIText>() : nullptr;
        const std::string text = label ? label->text : "";
        if (name == button_ && text == buttonLabel_) return;
        button_ = name;
        buttonLabel_ = text;
        WebPage::SetText("button", button_);
        WebPage::SetText("buttonLabel", buttonLabel_);
    }

    // A control's centre in the engine's screen pixels while a player can
    // tap it, else -1, -1.
    struct Centre {
        const char* x;
        const char* y;
        long long cacheX = -2, cacheY = -2;
    };
    static void PublishTappable(Centre& c, const Node* node) {
        const bool tappable = Tappable(node);
        const Vec2 at = tappable ? ScreenCentre(*node) : Vec2{-1, -1};
        Set(c.cacheX, c.x, tappable ? (long long)at.x : -1);
        Set(c.cacheY, c.y, tappable ? (long long)at.y : -1);
    }
    static const Node* ButtonOf(const UIButton* b) { return b ? &b->node() : nullptr; }

    // The menu's and the customise screen's nodes, looked up again after
    // each scene load (a level's reload builds them anew).
    void FindMenuNodes(const SceneManager& scenes) {
        if (scenes.LoadCount() == menuLoad_ && settings_) return;
        menuLoad_ = scenes.LoadCount();
        const Node* strip = FindUiNode("settings");
        settings_ = strip ? strip->GetComponent<UISettings>() : nullptr;
        gear_ = strip ? strip->Find("gear") : nullptr;
        customizeBtn_ = FindUiNode("customize");
        const Node* screen = FindUiNode("customizeScreen");
        screen_ = screen ? screen->GetComponent<CustomizeNode>() : nullptr;
        close_ = screen ? screen->Find("close") : nullptr;
    }

    // Where the gear, the strip's two switches, the SKINS and MISSIONS
    // buttons and the customise screen's unlock and close buttons are;
    // whether the missions button's "COMING SOON" shows; the
    // icons the switches show (1 on, 0 off, -1 folded) and whether haptics are on;
    // whether the customise screen is open, its price, and the skins owned
    // and the selection of the first category in the preferences.
    void PublishMenu(const SceneManager& scenes) {
        FindMenuNodes(scenes);
        const UIController* ui = UIController::instance;
        PublishTappable(gearAt_, gear_);
        PublishTappable(missionsAt_, ui ? ui->missionsBtn : nullptr);
        PublishTappable(customizeAt_, customizeBtn_);
        Set(comingSoon_, "comingSoon", ui && ShowsComingSoon(*ui) ? 1 : 0);
        if (settings_) {
            PublishTappable(vibroAt_, ButtonOf(settings_->vibroBtn));
            PublishTappable(soundAt_, ButtonOf(settings_->soundBtn));
            // -1 while the strip is folded: the icons are brought up to date as it opens.
            const auto shown = [](const UIImage* icon, const std::string& on) {
                return !icon || !icon->node().activeInHierarchy() ? -1 : icon->sprite == on ? 1 : 0;
            };
            Set(vibroOn_, "vibroOn", shown(settings_->vibroImg, settings_->vibroSpr[0]));
            Set(soundOn_, "soundOn", shown(settings_->soundImg, settings_->soundSpr[0]));
            Set(settingsOpen_, "settingsOpen", settings_->settingsOpened ? 1 : 0);
        }
        Set(hapticsOn_, "hapticsOn", HapticsService::Current().IsEnabled() ? 1 : 0);
        if (!screen_) return;
        Set(customizeOpen_, "customizeOpen", screen_->node().activeInHierarchy() ? 1 : 0);
        PublishTappable(unlockAt_, screen_->unlockRandomBtn ? &screen_->unlockRandomBtn->node() : nullptr);
        PublishTappable(closeAt_, close_);
        if (screen_->unlockRandomBtn) Set(skinPrice_, "skinPrice", screen_->unlockRandomBtn->unlockCost);
        if (screen_->settings) Set(skinsOwned_, "skinsOwned", SkinsOwned(*screen_->settings));
        Set(skinSelected_, "skinSelected", Prefs::GetInt(selectionKey_, 0));
    }

    // The missions button's pop-up is a child of the controller while it shows.
    static bool ShowsComingSoon(const UIController& ui) {
        for (const Node* child : ui.node().children())
            if (child->name == "comingSoon" && child->activeInHierarchy()) return true;
        return false;
    }

    // The ownership keys are short enough to build without the heap.
    static int SkinsOwned(const CustomizeSettings& catalogue) {
        int owned = 0;
        for (size_t c = 0; c < catalogue.customizeSkins.size(); ++c)
            for (const CustomizeSkinsType& page : catalogue.customizeSkins[c].types)
                for (const CustomizeSkin& skin : page.skins) owned += SkinOwnership::GetSkinState(int(c), skin.prefsIndex);
        return owned;
    }

    // The stand-in kit's card: its kind ("", "rewarded", "interstitial"),
    // whole seconds left to wait, and the centres of its close and skip
    // buttons in game-area pixels from the bottom left, each time one of
    // them changes.
    void PublishAdCard(Engine& e) {
        const auto* kit = dynamic_cast<const StandInAdsKit*>(&AdsKit::Current());
        if (!kit) return;
        const int kind = int(kit->card().kind), seconds = kit->SecondsLeft();
        if (kind == adKind_ && seconds == adSeconds_) return;
        adKind_ = kind;
        adSeconds_ = seconds;
        using Kind = StandInAdsKit::CardKind;
        WebPage::SetText("adCard", kit->card().kind == Kind::Rewarded       ? "rewarded"
                                   : kit->card().kind == Kind::Interstitial ? "interstitial"
                                                                            : "");
        WebPage::SetNumber("adSecondsLeft", seconds);
        Scene* scene = e.scenes().ActiveScene();
        if (!scene) return;
        for (Node* n : scene->RootNodes()) {
            const auto* overlay = n->GetComponent<StandInAdsOverlay>();
            if (!overlay) continue;
            PublishCentre("adCloseX", "adCloseY", *overlay->closeButton);
            PublishCentre("adSkipX", "adSkipY", *overlay->skipButton);
        }
    }
    static void PublishCentre(const char* x, const char* y, const Node& node) {
        const Rect2 r = node.GetComponent<UIRect>()->WorldRect();
        const Vec2 at = Canvas::CanvasToScreen((r.min + r.max) * 0.5f);
        WebPage::SetNumber(x, at.x);
        WebPage::SetNumber(y, at.y);
    }

    // The active scene's build index, and the loads of the game scene (one
    // per level played; the splash before them does not count).
    void CountGameSceneLoads(const SceneManager& scenes) {
        const Scene* scene = scenes.ActiveScene();
        if (scenes.LoadCount() == seenLoads_ || !scene) return;
        seenLoads_ = scenes.LoadCount();
        WebPage::SetNumber("scene", scene->buildIndex());
        if (scene->buildIndex() == kGameSceneIndex) WebPage::SetNumber("sceneLoads", ++gameSceneLoads_);
    }

    static void Set(long long& cache, const char* name, long long value) {
        if (cache == value) return;
        cache = value;
        WebPage::SetNumber(name, double(value));
    }

    GameApp& app_;
    int taps_ = 0, releases_ = 0;
    long long started_ = -1, levelN_ = -1, coins_ = -1, saving_ = -1;
    int seenLoads_ = 0, gameSceneLoads_ = 0;
    int adKind_ = -1, adSeconds_ = -1;
    long long tallyVersion_ = -1;
    long long buttonX_ = -1, buttonY_ = -1;
    std::string levelLabel_, gemCounter_, button_ = "?", buttonLabel_;

    int menuLoad_ = -1;
    const UISettings* settings_ = nullptr;
    const CustomizeNode* screen_ = nullptr;
    const Node *gear_ = nullptr, *customizeBtn_ = nullptr, *close_ = nullptr;
    Centre gearAt_{"gearX", "gearY"}, vibroAt_{"vibroX", "vibroY"}, soundAt_{"soundX", "soundY"},
        missionsAt_{"missionsX", "missionsY"}, customizeAt_{"customizeX", "customizeY"},
        unlockAt_{"unlockX", "unlockY"}, closeAt_{"closeX", "closeY"};
    long long comingSoon_ = -1, vibroOn_ = -2, soundOn_ = -2, settingsOpen_ = -1, hapticsOn_ = -1, customizeOpen_ = -1;
    long long skinPrice_ = -1, skinsOwned_ = -1, skinSelected_ = -1;
    // The cocktail category's selection, built once rather than every frame.
    const std::string selectionKey_ = PrefKeys::CurrentSkin(0);
};

// Everything lives for the page's lifetime: the browser keeps calling the
// frame after main() has returned.
struct WebApp {
    WebGlContext gl;
    GameApp game;
    std::unique_ptr<WebDriver> driver;
    std::unique_ptr<PagePublisher> publisher;
    int startSteps = 0;
    bool failed = false;  // a start-up piece after the first frame failed
};

// Start-up work the first frame does not need comes after it, one piece per
// frame (a frame's work delays its paint): the font (the splash's title
// drops in from above the screen), the levels (the splash needs none; it
// lasts far longer than these frames), the sound (synthesising the clips and
// opening the audio context; nothing sounds before a first touch anyway),
// then the sprites the first screen did not show, so later screens open
// without drawing any. False once a piece failed: the page shows why, and
// no further frame runs.
bool FinishStart(WebApp& app) {
    if (app.startSteps >= 4 || app.game.engine().clock().frameCount() < 1) return true;
    std::string error;
    switch (app.startSteps++) {
        case 0:
            if (!app.game.LoadFont(error)) break;
            return true;
        case 1:
            if (!app.game.LoadLevels(error)) break;
            return true;
        case 2: {
            // The mute switch carries over from the stand-in service the first frame used.
            const bool muted = AudioService::Instance().IsMuted();
            AudioService::Install(OpenDeviceAudio(GameSoundClips())).SetMuted(muted);
            return true;
        }
        default:
            SpriteRegistry::Current().ResolveAll();
            return true;
    }
    WebPage::Fail("The game did not start: " + error);
    app.failed = true;
    return false;
}

int QueryInt(const char* name, int fallback) {
    auto v = WebPage::QueryParam(name);
    return v && !v->empty() ? std::atoi(v->c_str()) : fallback;
}

GameAppOptions MakeOptions() {
    GameAppOptions o;
    if (auto seed = WebPage::QueryParam("seed")) o.seed = std::strtoull(seed->c_str(), nullptr, 10);
    o.demo = QueryInt("demo", 0) != 0;
    o.level = QueryInt("level", -1);
    o.scheme = QueryInt("scheme", 0);
    o.debugMenu = QueryInt("debug", 0) != 0;
    if (auto ads = WebPage::QueryParam("ads"); ads && !ParseAdsMode(*ads, o.ads))
        std::printf("fruitarc: ?ads=%s is not off, house or preview; showing house\n", ads->c_str());
    o.makeAnalytics = [] { return std::make_unique<BrowserAnalyticsRing>(); };
    // Always recorded (a few bytes a frame), so the debug menu can hand
    // over the last level's replay after the fact.
    if (!o.demo && o.scheme == 0) o.recordedBy = "fruitarc (browser)";
    o.makePrefsStorage = [] { return std::make_unique<LocalStoragePrefsStorage>(); };
    o.installHaptics = [] { HapticsService::Install<WebHaptics>(); };
    o.fontLater = true;
    o.levelsLater = true;
    return o;
}

// The page's doors to the kit (browser tests). The rewarded one asks
// for it as the game's rewarded gems button does, and credits `amount` gems
// when it was earned. window.fruitarc.rewardedClosed and rewardedEarned
// count the closes.
int g_rewardedClosed = 0, g_rewardedEarned = 0;
extern "C" EMSCRIPTEN_KEEPALIVE void fruitarc_ads_rewarded(int amount) {
    KitWrapper::ShowRewarded("ad_rewarded_moregems", [amount](bool earned) {
        if (earned) {
            CurrencyBalance::Add(amount);
            WebPage::SetNumber("rewardedEarned", ++g_rewardedEarned);
        }
        WebPage::SetNumber("rewardedClosed", ++g_rewardedClosed);
    });
}

// The level restart's interstitial, asked for as the game asks for it.
extern "C" EMSCRIPTEN_KEEPALIVE void fruitarc_ads_interstitial() { KitWrapper::ShowInterstitial("ad_interstitial_round"); }

GlFrameTarget FrameTarget(const WebCanvas& c) {
    const WebCanvas::Area& a = c.area();
    return GlFrameTarget{0, c.width(), c.height(), a.x, a.y, a.width, a.height};
}
}  // namespace

int main() {
    // ---- set up ----
    auto* app = new WebApp;
    // Sized before the context is made, so its drawing buffer is allocated
    // once, at the size the driver will keep.
    WebCanvas(WebDriver::kCanvas, kAspect).Fit();
    if (!app->gl.Create(WebDriver::kCanvas)) {
        WebPage::Fail("This browser cannot show the game: WebGL 2 is not available.");
        return 1;
    }
    WebPage::SetNumber("webgl", app->gl.majorVersion());
    WebPage::Stamp("context");
    std::string error;
    if (!app->game.Start(MakeOptions(), error)) {
        WebPage::Fail("The game did not start: " + error);
        return 1;
    }
    Engine& engine = app->game.engine();
    const PrefsStore& prefs = engine.prefs();
    if (prefs.Recovered()) {
        WebPage::SetNumber("prefsRecovered", 1);
        WebPage::SetText("prefsMessage", prefs.RecoveryMessage());
    }
    WebPage::SetNumber("demo", app->game.demo() ? 1 : 0);
    if (ReplaySession* session = app->game.replay()) {
        DebugMenuActions::Current().actions.push_back({"REPLAY", [session] {
            Replay replay;
            if (!session->LastLevel(replay)) {
                WebPage::SetText("replayMessage", "No level has ended yet: there is no replay to download.");
                return;
            }
            FruitarcDownload("fruitarc-replay.jsonl", replay.Text().c_str());
        }});
    }

    WebPage::Stamp("started");
    app->driver = std::make_unique<WebDriver>(engine, kAspect);  // sets the engine's screen size
    app->publisher = std::make_unique<PagePublisher>(app->game);
    app->game.target = FrameTarget(app->driver->canvas());
    app->driver->onResize = [app](const WebCanvas& canvas) { app->game.target = FrameTarget(canvas); };
    app->driver->runFrame = [app](double delta) {
        if (app->failed || !FinishStart(*app)) return;
        app->game.UpdateDrawFrame(delta);
        app->publisher->AfterFrame();
    };

    // ---- main loop: one frame per animation frame (or on the driver's schedule), until the page closes ----
    app->driver->Run();
    return 0;
}
