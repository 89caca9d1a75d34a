#include "ui/GameHud.h"

#include <string>

#include "cocktail/GameOverNode.h"
#include "cocktail/JuceAnimation.h"
#include "content/templates/BlenderStage.h"
#include "content/templates/GameOverPanel.h"
#include "core/settings/GameSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/EnableScaler.h"
#include "ui/FeedbackText.h"
#include "ui/InfoPanel.h"
#include "ui/SaveWarning.h"
#include "ui/UIButton.h"
#include "ui/UIButtonManager.h"
#include "ui/UICurrencyAdder.h"
#include "ui/UICurrencyNode.h"
#include "ui/UIController.h"
#include "ui/UISettings.h"

namespace {

constexpr Color kPraise(1.0f, 0.42f, 0.52f);
constexpr Color kPlate(0.1f, 0.08f, 0.2f, 0.3f);

// Canvas layout, in canvas units (1080 x 1920). The course frames the basket
// the fruits land in below the top band (its far rim about 460 units down;
// a basket swinging sideways rises to about 90 units from the top at the
// far left) and the start basket over the lower third, so the HUD keeps to
// the top band:
// the level label and the gem counter on one row, the progress bar under
// them and the slim tutorial hint under the bar. The praise label rests in
// the middle, below every landing basket and above the start basket.
constexpr float kTopRow = -80;        // centre of the level label and the gem counter, from the top
constexpr float kSideMargin = 40;
constexpr float kProgressY = -150;    // from the top
constexpr float kProgressWidth = 480;
constexpr float kHintY = -198;        // from the top
constexpr float kPraiseY = 110;       // from the centre, up
// The end screens, from the centre: the ingredient slots stand at +600 (the
// blend panel's own layout), the heading under them, the blender below the
// heading; the reward badge and the button share the bottom row.
constexpr float kHeadingY = 330;
constexpr float kFailedY = 40;
constexpr float kRowY = -860;
constexpr Vec2 kBadgeAt{-240, kRowY};
constexpr Vec2 kButtonAt{170, kRowY};
constexpr float kRaysY = -20;  // the middle of the enlarged cocktail
// The finished cocktail is enlarged to three times the blender's rest size.
// At one stage unit per canvas unit it would fill the canvas from top to
// bottom and hide the row, so the stage is drawn at three quarters, about
// the enlarged cocktail's foot: the foot stays at world height 0, where the
// blend closes the lid and the base (the stage's origin height puts it
// there), and the cocktail stands above the row.
constexpr float kStageFit = 0.75f;
// A canvas height (from the centre) on the fitted stage, in stage units.
constexpr float StageY(float canvasY) { return (canvasY + 700 * (1 - kStageFit)) / kStageFit; }
constexpr float kMenuLevelY = -130;   // from the top
constexpr float kMenuCueY = 720;      // from the bottom: just above the lower third
constexpr float kMenuButtonsY = 300;  // from the bottom
constexpr float kMenuButtonX = 250;   // either side of the centre
constexpr Vec2 kMenuButtonSize{400, 140};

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

// A menu button whose face squeezes on a press: a plate with its label.
UIButton& MenuButton(Node& parent, const char* name, Vec2 position, const char* label, Color color) {
    UIRect& area = Rect(parent, name, {0.5f, 0}, position, kMenuButtonSize);
    Image(area, "", Color::Clear(), true);
    UIRect& face = UiBuild::CreateStretchedRect(area.node(), "face");
    Image(face, "button", color);
    Text(face, "label", label, 54, Color::White());
    UIButton& button = area.node().AddComponent<UIButton>();
    button.scaleObjects = {&face};
    return button;
}

// The "COMING SOON" pop-up beside the missions button; the controller
// destroys it after 3 s.
Template ComingSoon() {
    return {"comingSoon", [](Node& root) {
                root.layer = LayerNames::UI;
                UIRect& r = root.AddComponent<UIRect>();
                r.SetSize({380, 96});
                Image(r, "panel", Color(0.1f, 0.08f, 0.2f, 0.85f));
                Text(r, "label", "COMING SOON", 50, Color::White());
                r.node().localScale = Vec3::One() * 0.6f;
                Tweens::Scale(r.node(), 1.0f, 0.4f).SetEase(Ease::OutBack);
            }};
}

void BuildMenu(UIController& ui, Node& parent, const std::string& assetsDir) {
    UIRect& menu = UiBuild::CreateStretchedRect(parent, "mainMenu");
    // The whole screen starts play on the touch that goes down, so that
    // same touch already counts as holding. It takes touches once the game
    // is ready (the controller switches it on). Built first, so every other
    // control of the menu lies above it in hit order.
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

    // The customise and missions buttons on the bottom row, clear of the
    // start basket and of a banner at the bottom edge.
    UIButton& customize = MenuButton(menu.node(), "customize", {-kMenuButtonX, kMenuButtonsY}, "SKINS",
                                     Color(0.55f, 0.35f, 0.95f));
    customize.onClick.Subscribe([&ui] { ui.CustomizePressed(); });
    UIButton& missions = MenuButton(menu.node(), "missions", {kMenuButtonX, kMenuButtonsY}, "MISSIONS",
                                    Color(0.25f, 0.6f, 0.95f));
    missions.onClick.Subscribe([&ui] { ui.ComingSoonUpdate(); });
    ui.missionsBtn = &missions.node();
    ui.animationComingSoon = ComingSoon();
    ui.soonShift = {0, kMenuButtonSize.y / 2 + 70, 0};

    GameInfo info;
    if (!assetsDir.empty()) info.fontNotice = GameInfo::ReadFontNotice(assetsDir);
    UISettings::Build(menu.node(), info);
    ui.mainMenuNode = &menu;
    ui.mainmenuNode = &menu.node().AddComponent<UIPanel>();
}

void BuildHud(UIController& ui, Node& parent) {
    UIRect& hud = UiBuild::CreateStretchedRect(parent, "game");
    ui.gameNode = &hud.node().AddComponent<UIPanel>();

    // Course progress: a track with a fill that grows from its left end,
    // kept to the middle so a basket swinging to the course's far left
    // corner passes beside it.
    UIRect& track = Rect(hud.node(), "progress", {0.5f, 1}, {0, kProgressY}, {kProgressWidth, 30});
    ui.progressFillSize.y = kProgressWidth - 40;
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

// A flying gem of a payout.
Template FlyingGem() {
    return {"flyingGem", [](Node& root) {
                root.layer = LayerNames::UI;
                UIRect& r = root.AddComponent<UIRect>();
                r.SetSize({64, 64});
                Image(r, "gem", Color::White());
            }};
}

// Pays out: flies the gems above every screen into the counter's icon.
void BuildCurrencyAdder(UIController& ui, Node& parent) {
    UIRect& holder = UiBuild::CreateStretchedRect(parent, "currencyAdder");
    UICurrencyAdder& adder = holder.node().AddComponent<UICurrencyAdder>();
    adder.gameCurrency = {FlyingGem(), FlyingGem()};
    adder.currencyTR = &ui.currencyNode->iconImg->node();
    ui.currencyAdder = &adder;
}

constexpr float kDimOverhang = 8000;  // canvas units added across and up

// Dims the course and the HUD under the end-of-level screen and keeps
// touches from reaching them.
void BuildResultBackground(UIController& ui, Node& parent) {
    UIRect& dim = UiBuild::CreateStretchedRect(parent, "gameOverBG");
    // Far past the canvas on every side: on a wide screen the canvas is a
    // portrait column, and the sky beside it must dim too.
    dim.SetSizeDelta({kDimOverhang, kDimOverhang});
    ui.gameOverBG = &Image(dim, "", Color(0.09f, 0.06f, 0.18f, 0.55f), true);
    dim.node().SetActive(false);
}

// A button whose face (plate and label) squeezes on a press; the node itself
// is the hit area, so a squeezed face still takes the release.
UIButton& Button(Node& parent, const char* name, Vec2 position, Vec2 size, const char* label, Color color,
                 UIText** labelOut = nullptr) {
    UIRect& area = Rect(parent, name, {0.5f, 0.5f}, position, size);
    Image(area, "", Color::Clear(), true);
    UIRect& face = UiBuild::CreateStretchedRect(area.node(), "face");
    Image(face, "button", color);
    UIText& text = Text(face, "label", label, size.y * 0.45f, Color::White());
    if (labelOut) *labelOut = &text;
    UIButton& button = area.node().AddComponent<UIButton>();
    button.scaleObjects = {&face};
    return button;
}

// The reward badge: a plate with the gem the payout flies from and "+N".
void BuildBadge(UIController& ui, Node& panel) {
    UIRect& group = UiBuild::CreateStretchedRect(panel, "gemsNode");
    UIRect& badge = Rect(group.node(), "gemsCounter", {0.5f, 0.5f}, kBadgeAt, {300, 130});
    Image(badge, "panel", kPlate);
    UIRect& gem = Rect(badge.node(), "gemsPointFinal", {0, 0.5f}, {70, 0}, {90, 90});
    Image(gem, "gem", Color::White());
    UIRect& count = UiBuild::CreateRect(badge.node(), "count", {50, 0}, {180, 130});
    UIText& text = count.node().AddComponent<UIText>();
    text.text = "+0";
    text.fontSize = 76;
    text.alignment = UIText::Alignment::MiddleLeft;
    text.wrap = false;
    ui.gemsNode = &group.node();
    ui.gemsCounter = &badge;
    ui.gemsText = &text;
    ui.gemsPointFinal = &gem;
    badge.node().SetActive(false);
}

void BuildFailedPanel(UIController& ui, Node& panel) {
    UIRect& failed = Rect(panel, "levelFailed", {0.5f, 0.5f}, {0, kFailedY}, {900, 520});
    failed.node().AddComponent<EnableScaler>();
    UIRect& heading = Rect(failed.node(), "heading", {0.5f, 1}, {0, -100}, {900, 200});
    Text(heading, "label", "LEVEL FAILED", 120, Color(1, 0.78f, 0.8f));
    UIButton& retry = Button(failed.node(), "retry", {0, -140}, {460, 170}, "RETRY", Color(1, 0.45f, 0.55f));
    retry.scaleIfDisabled = true;
    retry.onClick.Subscribe([&ui] { ui.Retry(); });
    ui.retryButton = &retry;
    ui.levelFailed = &failed;
    failed.node().SetActive(false);
}

// The celebration burst, on the blender's stage where the finished cocktail
// stands (its overlay camera draws it over the interface).
ParticleSystem& BuildWinParts(JuceAnimation& shaker) {
    Node& stage = *shaker.node().parent();
    Node& n = stage.scene().CreateNode("winParts", &stage);
    n.layer = LayerNames::UI;
    n.localPosition = {0, StageY(kRaysY), -300};  // in front of the cocktail
    ParticleSystem& ps = n.AddComponent<ParticleSystem>();
    ps.burstCount = 70;
    ps.maxParticles = 70;
    ps.startSpeed = {0.6f, 1.5f};
    ps.startSize = {0.03f, 0.07f};
    ps.startLifetime = {1.0f, 1.8f};
    ps.shapeRadius = 0.05f;
    ps.gravityModifier = 0.12f;
    ps.drag = 1.2f;
    ps.endSizeFactor = 0.6f;
    ps.startColor.mode = ParticleSystem::ColorMode::RandomFromGradient;
    ps.startColor.gradient.colorKeys = {{Color(1, 0.85f, 0.2f), 0}, {Color(1, 0.4f, 0.6f), 0.5f},
                                        {Color(0.4f, 0.9f, 1), 1}};
    return ps;
}

// The end screens: the blend panel (slots, blender) with the heading, the
// rays, the reward badge, the claim and sell buttons and the failed panel.
void BuildResult(UIController& ui, Node& root, const LevelsSettings* levels) {
    JuceAnimation& shaker = BlendScreenTemplates::BuildBlenderStage(root.scene(), levels);
    Node& stage = *shaker.node().parent();
    stage.localScale *= kStageFit;
    stage.localPosition.y *= kStageFit;
    UIRect& panel = UiBuild::CreateRect(root, "gameOverNode", {}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    // The rays come first, behind the rest; the blender's camera draws the
    // cocktail over them.
    UIRect& rays = Rect(panel.node(), "coctailRays", {0.5f, 0.5f}, {0, kRaysY}, {1500, 1500});
    ui.coctailRays = &Image(rays, "rays", Color(1, 0.95f, 0.7f, 0.85f));
    rays.node().SetActive(false);
    GameOverNode& blend = BlendScreenTemplates::BuildGameOverPanel(panel.node(), shaker, levels);
    blend.getFruit = [&ui](int kind) { return ui.GetFruit(kind); };
    ui.gameOverNode = &blend;

    UIRect& won = Rect(panel.node(), "won", {0.5f, 0.5f}, {0, kHeadingY}, {900, 160});
    ui.levelGameOverText = &Text(won, "label", "COMPLETED!", 110, Color::White());
    BuildBadge(ui, panel.node());
    UIButton& claim = Button(panel.node(), "claim", kButtonAt, {440, 160}, "CLAIM", Color(0.3f, 0.78f, 0.42f),
                             &ui.claimButtonText);
    claim.onClick.Subscribe([&ui] { ui.Claim(); });
    claim.node().SetActive(false);
    ui.claimButton = &claim;
    UIButton& sell = Button(panel.node(), "sell", kButtonAt, {440, 160}, "SELL", Color(1, 0.68f, 0.2f));
    sell.soundType = UIButton::SoundType::BuySpend;
    sell.onClick.Subscribe([&ui] { ui.Sell(); });
    sell.node().SetActive(false);
    ui.sellButton = &sell;
    BuildFailedPanel(ui, panel.node());
    ui.winParts = &BuildWinParts(shaker);
    panel.node().SetActive(false);
}

}  // namespace

namespace GameHud {

void Build(Node& root, const LevelsSettings* levels, const std::string& assetsDir) {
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
    BuildMenu(ui, root, assetsDir);
    BuildHud(ui, root);
    BuildResultBackground(ui, root);
    UIText& level = LevelLabel(root, "level", kTopRow, {520, 90}, 72);
    ui.levelText = &level;
    level.node().SetActive(false);
    BuildPraise(ui, root);
    BuildCurrency(ui, root);
    BuildResult(ui, root, levels);
    BuildCurrencyAdder(ui, root);
    SaveWarning::Build(root);
}

Template Make(const LevelsSettings* levels, std::string assetsDir) {
    return {"GameHud", [levels, assetsDir](Node& root) { Build(root, levels, assetsDir); }};
}

UIController* ControllerOf(Node& root) { return root.GetComponentInChildren<UIController>(true); }

}  // namespace GameHud
