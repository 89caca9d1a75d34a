#include "ui/GameHud.h"

#include <string>

#include "core/settings/GameSettings.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/FeedbackText.h"
#include "ui/SaveWarning.h"
#include "ui/UIButton.h"
#include "ui/UIButtonManager.h"
#include "ui/UICurrencyNode.h"
#include "ui/UIController.h"

namespace {

constexpr Color kPraise(1.0f, 0.42f, 0.52f);
constexpr Color kPlate(0.1f, 0.08f, 0.2f, 0.3f);

// Canvas layout, in canvas units (1080 x 1920). The course frames the basket
// the fruits land in just below the top band (from about 230 units down) and
// the start basket over the lower third, so the HUD keeps to the top band:
// the level label and the gem counter on one row, the progress bar under
// them and the slim tutorial hint under the bar. The praise label rests in
// the middle, below every landing basket and above the start basket.
constexpr float kTopRow = -80;        // centre of the level label and the gem counter, from the top
constexpr float kSideMargin = 40;
constexpr float kProgressY = -150;    // from the top
constexpr float kHintY = -198;        // from the top
constexpr float kPraiseY = 110;       // from the centre, up
constexpr float kResultY = -20;       // from the centre, up
constexpr float kMenuLevelY = -130;   // from the top
constexpr float kMenuCueY = 720;      // from the bottom: just above the lower third

UIRect& Rect(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    UIRect& r = UiBuild::CreateRect(parent, name, {}, size);
    r.SetAnchors(anchor, anchor);
    r.SetAnchoredPosition(position);
    return r;
}

UIImage& Image(UIRect& rect, const char* sprite, Color color, bool raycast = false) {
    UIImage& image = rect.node().AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

UIText& Text(UIRect& parent, const char* name, const char* text, float fontSize, Color color) {
    UIRect& r = UiBuild::CreateStretchedRect(parent.node(), name);
    UIText& t = r.node().AddComponent<UIText>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.wrap = false;
    return t;
}

// A level label at the top centre: white on the sky, readable over every
// scheme's upper background. Narrow enough to stay clear of the gem counter.
UIText& LevelLabel(Node& parent, const char* name, float y, Vec2 size, float fontSize) {
    UIRect& rect = Rect(parent, name, {0.5f, 1}, {0, y}, size);
    UIText& t = rect.node().AddComponent<UIText>();
    t.text = "LEVEL 1";
    t.fontSize = fontSize;
    t.color = Color::White();
    t.wrap = false;
    return t;
}

const char* HintText() { return GameSettings::tapToShoot ? "TAP TO JUMP" : "HOLD TO JUMP"; }

// Breathes the node's scale between 1 and `peak`, one half-cycle at a time,
// until the node is hidden (play has started). The cue's text follows the
// control variant on every cycle, so a tuning that arrives late still shows.
void Pulse(Node& node, UIText& text, float peak, bool up = true) {
    text.text = HintText();
    Tweens::Scale(node, up ? peak : 1.0f, 0.7f).SetEase(Ease::InOutSine).OnComplete([&node, &text, peak, up] {
        if (node.activeInHierarchy()) Pulse(node, text, peak, !up);
    });
}

void BuildMenu(UIController& ui, Node& parent) {
    UIRect& menu = UiBuild::CreateStretchedRect(parent, "mainMenu");
    // The whole screen starts play on the touch that goes down, so that
    // same touch already counts as holding. It takes touches once the game
    // is ready (the controller switches it on).
    UIRect& play = UiBuild::CreateStretchedRect(menu.node(), "play");
    ui.playControl = &Image(play, "", Color::Clear(), false);
    UIButton& button = play.node().AddComponent<UIButton>();
    button.soundType = UIButton::SoundType::PlayButton;
    button.onPointerDown.Subscribe([&ui] { ui.GameStarts(); });
    ui.levelMenuText = &LevelLabel(menu.node(), "levelMenu", kMenuLevelY, {600, 150}, 112);

    // The cue to touch: the same words as the tutorial hint, since the touch
    // that starts play already shoots. It gently pulses over the course.
    UIRect& cue = Rect(menu.node(), "cue", {0.5f, 0}, {0, kMenuCueY}, {620, 112});
    Image(cue, "panel", Color(0.1f, 0.08f, 0.2f, 0.38f));
    UIText& cueText = Text(cue, "label", HintText(), 64, Color::White());
    Pulse(cue.node(), cueText, 1.07f);
    ui.mainMenuNode = &menu;
}

void BuildHud(UIController& ui, Node& parent) {
    UIRect& hud = UiBuild::CreateStretchedRect(parent, "game");
    ui.gameNode = &hud.node().AddComponent<UIPanel>();

    // Course progress: a track with a fill that grows from its left end.
    UIRect& track = Rect(hud.node(), "progress", {0.5f, 1}, {0, kProgressY}, {600, 30});
    Image(track, "bar", Color(1, 1, 1, 0.55f));
    UIRect& fill = UiBuild::CreateRect(track.node(), "fill", {}, {ui.progressFillSize.x, 18});
    fill.SetAnchors({0, 0.5f}, {0, 0.5f});
    fill.SetPivot({0, 0.5f});
    fill.SetAnchoredPosition({20, 0});
    ui.progressFillImg = &Image(fill, "bar", kPraise);

    // The tutorial hint: a slim plate under the progress bar, off the
    // baskets and the fruits' flight.
    UIRect& hint = Rect(hud.node(), "tutorial", {0.5f, 1}, {0, kHintY}, {460, 54});
    Image(hint, "panel", kPlate);
    ui.tutorial = &hint;
    ui.tutorialText = &Text(hint, "label", "HOLD TO JUMP", 38, Color::White());
    hud.node().SetActive(false);
}

void BuildPraise(UIController& ui, Node& parent) {
    UIRect& area = Rect(parent, "praise", {0.5f, 0.5f}, {0, kPraiseY}, {640, 130});
    FeedbackText& feedback = area.node().AddComponent<FeedbackText>();
    for (int i = 0; i < 2; ++i) {
        UIRect& plate = UiBuild::CreateRect(area.node(), "plate" + std::to_string(i), {0, 0}, {600, 130});
        UIImage& back = Image(plate, "panel", kPraise);
        back.SetEnabled(false);
        UIText& label = Text(plate, "label", "", 80, Color::White());
        label.SetEnabled(false);
        feedback.backs.push_back(&back);
    }
    // A quick rise that overshoots a little and settles.
    feedback.moveCurve = AnimationCurve({{0, 0, 0, 3.2f}, {0.55f, 1.06f, 0, 0}, {1, 1, 0, 0}});
    feedback.myColor = Color::White();
    ui.feedbackText = &feedback;
}

void BuildCurrency(UIController& ui, Node& parent) {
    // The counter slides in to its anchored place (-120, -120) from the top
    // right corner; the plate it moves sits a little up and right of that
    // place, on the level label's row with the side margin.
    UIRect& holder = Rect(parent, "currency", {1, 1}, {-120, -120}, {200, 84});
    UICurrencyNode& counter = holder.node().AddComponent<UICurrencyNode>();
    const Vec2 plateCentre{-kSideMargin - 100, kTopRow};
    UIRect& panel = Rect(holder.node(), "counter", {0.5f, 0.5f}, plateCentre - Vec2(-120, -120), {200, 84});
    Image(panel, "panel", kPlate);
    UIRect& icon = Rect(panel.node(), "icon", {0, 0.5f}, {46, 0}, {68, 68});
    counter.iconImg = &Image(icon, "gem", Color::White());
    UIRect& count = UiBuild::CreateRect(panel.node(), "count", {}, {110, 84});
    count.SetAnchors({1, 0.5f}, {1, 0.5f});
    count.SetPivot({1, 0.5f});
    count.SetAnchoredPosition({-16, 0});
    UIText& text = count.node().AddComponent<UIText>();
    text.text = "0";
    text.fontSize = 54;
    text.alignment = UIText::Alignment::MiddleRight;
    text.wrap = false;
    counter.currencyCountText = &text;
    counter.iconSprite = {"gem", "gem"};
    counter.rt = &holder;
    ui.currencyNode = &counter;
}

// Dims the course and the HUD under the end-of-level screen and keeps
// touches from reaching them.
void BuildResultBackground(UIController& ui, Node& parent) {
    UIRect& dim = UiBuild::CreateStretchedRect(parent, "gameOverBG");
    ui.gameOverBG = &Image(dim, "", Color(0.09f, 0.06f, 0.18f, 0.55f), true);
    dim.node().SetActive(false);
}

void BuildResult(UIController& ui, Node& parent) {
    UIRect& screen = UiBuild::CreateStretchedRect(parent, "gameOver");
    // The headings sit at the middle, below the finish cup the camera pulls
    // back from.
    UIRect& won = Rect(screen.node(), "won", {0.5f, 0.5f}, {0, kResultY}, {900, 200});
    ui.levelGameOverText = &Text(won, "label", "COMPLETED!", 130, Color::White());
    UIRect& failed = Rect(screen.node(), "failed", {0.5f, 0.5f}, {0, kResultY}, {900, 200});
    Text(failed, "label", "LEVEL FAILED", 120, Color(1, 0.78f, 0.8f));
    ui.levelFailed = &failed;
    ui.gameOverNode = &screen.node();
    screen.node().SetActive(false);
}

}  // namespace

namespace GameHud {

void Build(Node& root, const LevelsSettings* levels) {
    root.layer = LayerNames::UI;
    root.AddComponent<UIRect>();
    root.AddComponent<Canvas>().Configure();

    // The controller's node holds the fruit icons (hidden until borrowed).
    root.AddComponent<UIButtonManager>();
    UIRect& holder = UiBuild::CreateStretchedRect(root, "UIController");
    UIController& ui = holder.node().AddComponent<UIController>();
    ui.levelsSettings = levels;

    // Later siblings draw on top: the level label and the gem counter stay
    // clear of the end screen's dimming.
    BuildMenu(ui, root);
    BuildHud(ui, root);
    BuildResultBackground(ui, root);
    UIText& level = LevelLabel(root, "level", kTopRow, {520, 90}, 72);
    ui.levelText = &level;
    level.node().SetActive(false);
    BuildPraise(ui, root);
    BuildCurrency(ui, root);
    BuildResult(ui, root);
    SaveWarning::Build(root);
}

Template Make(const LevelsSettings* levels) {
    return {"GameHud", [levels](Node& root) { Build(root, levels); }};
}

UIController* ControllerOf(Node& root) { return root.GetComponentInChildren<UIController>(true); }

}  // namespace GameHud
