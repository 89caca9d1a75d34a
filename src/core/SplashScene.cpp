/*
 * Builds the splash as one canvas, back to front: background and rays, then the logo with its
 * title, then the progress track with its fill. The start-up component is made last because it is
 * handed pointers to the fruit image, the title and the fill, which must exist by then. These
 * pointers are its only link to the drawn nodes, so replacing one of those components means
 * setting the pointer again.
 */
#include "core/SplashScene.h"

#include "core/GameContent.h"
#include "core/GameStart.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/LogoAppear.h"

namespace {

constexpr Color kBackground(0.98f, 0.56f, 0.44f);
constexpr Color kRays(1, 1, 1, 0.12f);
constexpr Color kTrack(1, 1, 1, 0.4f);
constexpr Color kFill(1, 0.95f, 0.6f);

// Canvas units (1080 x 1920): the logo a little above the centre, the bar
// over the lower fifth.
constexpr float kLogoY = 220;
constexpr float kLogoSize = 460;
// The title box is 200 high, so its top is at -330 + 100 = -230, level with the lower edge of the
// 460-high logo.
constexpr float kTitleY = -330;  // under the fruit, inside the logo's node
constexpr float kBarY = 330;     // from the bottom

UIImage& Image(UIRect& rect, const char* sprite, Color color) {
    UIImage& image = rect.node().AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    // The splash pictures take no part in pointer hit tests.
    image.raycastTarget = false;
    return image;
}

// The first fruit's icon, or a plain disc for content without fruits.
const char* LogoSprite(const GameContent& content) {
    // Kinds flagged as primitive or lacking an icon are passed over. The returned pointer refers
    // to the content's own string, so it holds only while that string is unchanged.
    for (const FruitKindContent& kind : content.fruits.balls)
        if (!kind.primitive && !kind.icon.empty()) return kind.icon.c_str();
    return "circle";
}

}  // namespace

void BuildSplashScene(Scene& scene, const GameContent& content) {
    Canvas& canvas = UiBuild::CreateCanvas(scene, "Splash");
    Image(UiBuild::CreateStretchedRect(canvas.node(), "background"), "", kBackground);
    UIRect& rays = UiBuild::CreateRect(canvas.node(), "rays", {0, kLogoY}, {1500, 1500});
    Image(rays, "rays", kRays);

    UIRect& logo = UiBuild::CreateRect(canvas.node(), "logo", {0, kLogoY}, {kLogoSize, kLogoSize});
    UIImage& fruit = Image(logo, LogoSprite(content), Color::White());
    logo.node().AddComponent<LogoAppear>();
    // As a child of the logo node, the title moves with whatever is done to that node.
    UIRect& titleRect = UiBuild::CreateRect(logo.node(), "title", {0, kTitleY}, {1000, 200});
    UIText& title = titleRect.node().AddComponent<UIText>();
    title.text = "FRUITARC";
    title.fontSize = 170;
    title.color = Color::White();
    title.wrap = false;

    UIRect& track = UiBuild::CreateRect(canvas.node(), "progress", {}, {620, 40});
    // Both anchors go to the bottom centre before the position is set, so that kBarY counts up
    // from the canvas's lower edge.
    track.SetAnchors({0.5f, 0}, {0.5f, 0});
    track.SetAnchoredPosition({0, kBarY});
    Image(track, "bar", kTrack);
    // 600 by 26 inside 620 by 40 leaves a rim of 10 units at the sides and 7 above and below.
    UIRect& fillRect = UiBuild::CreateRect(track.node(), "fill", {}, {600, 26});
    UIImage& fill = Image(fillRect, "bar", kFill);
    fill.fillAmount = 0;

    GameStart& start = scene.CreateNode("GameStart").AddComponent<GameStart>();
    start.splashScreenLogo = &fruit;
    start.splashScreenTitle = &title;
    start.progressBar = &fill;
}
