/*
 * Builds a canvas with a banner strip and one card that serves both kinds of advertisement, then
 * keeps them in line with the kit. Build creates the nodes once per scene; after that Update
 * advances the kit's card and Show copies its state to the nodes. The buttons only call the kit's
 * Close, and the nodes change at the next Show. The advertisement's state lives in the kit, so the
 * overlay of a new scene picks up a card that is still open.
 */
#include "platform/services/StandInAdsOverlay.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandInAdsKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"

namespace {

constexpr Color kBackdrop(0.02f, 0.02f, 0.05f, 0.82f);
constexpr Color kPanel(0.99f, 0.96f, 0.9f);
constexpr Color kInk(0.16f, 0.12f, 0.22f);
constexpr Color kFaint(0.45f, 0.42f, 0.5f);
constexpr Color kClose(0.3f, 0.72f, 0.42f);
constexpr Color kSkip(0.85f, 0.82f, 0.78f);
constexpr Color kBanner(0.12f, 0.12f, 0.16f, 0.92f);
constexpr float kBannerHeight = 160;

// The stand-in kit, when it is the current one (a test may install another).
StandInAdsKit* Kit() { return dynamic_cast<StandInAdsKit*>(&AdsKit::Current()); }

UIImage& Plain(UIRect& rect, Color color, bool takesTouches) {
    UIImage& image = rect.node().AddComponent<UIImage>();
    image.color = color;
    image.raycastTarget = takesTouches;
    return image;
}

UIText& Label(Node& parent, const char* name, Vec2 at, Vec2 size, float fontSize, Color color) {
    UIText& text = UiBuild::CreateRect(parent, name, at, size).node().AddComponent<UIText>();
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

Node& Button(Node& parent, const char* name, const char* label, Vec2 at, Vec2 size, Color color) {
    UIRect& rect = UiBuild::CreateRect(parent, name, at, size);
    Plain(rect, color, true);
    UIText& text = UiBuild::CreateStretchedRect(rect.node(), "label").node().AddComponent<UIText>();
    text.text = label;
    text.fontSize = 56;
    text.color = Color::White();
    text.wrap = false;
    // The kit is looked up at the press and not captured, so the button does nothing when another
    // kind of kit has been installed since.
    rect.node().AddComponent<PushButton>().onClick.Subscribe([] {
        if (StandInAdsKit* kit = Kit()) kit->Close();
    });
    return rect.node();
}

}  // namespace

StandInAdsOverlay& StandInAdsOverlay::Build(Scene& scene, StandInAdsKit& kit) {
    Canvas& canvas = UiBuild::CreateCanvas(scene, "StandInAds", kCanvasOrder);
    StandInAdsOverlay& overlay = canvas.node().AddComponent<StandInAdsOverlay>();

    UIRect& strip = UiBuild::CreateRect(canvas.node(), "banner", {}, {Canvas::kReferenceWidth, kBannerHeight});
    // Anchors and pivot both sit at the bottom centre, so position zero rests the strip's lower
    // edge on the canvas's lower edge.
    strip.SetAnchors({0.5f, 0}, {0.5f, 0});
    strip.SetPivot({0.5f, 0});
    strip.SetAnchoredPosition({0, 0});
    Plain(strip, kBanner, false);
    UIText& stripText = UiBuild::CreateStretchedRect(strip.node(), "label").node().AddComponent<UIText>();
    stripText.text = "banner (preview)";
    stripText.fontSize = 48;
    stripText.color = Color(1, 1, 1, 0.8f);
    overlay.banner = &strip.node();

    UIRect& backdrop = UiBuild::CreateStretchedRect(canvas.node(), "card");
    Plain(backdrop, kBackdrop, true);  // takes every touch while a card is up
    UIRect& panel = UiBuild::CreateRect(backdrop.node(), "panel", {0, 40}, {860, 1120});
    Plain(panel, kPanel, false);
    overlay.title = &Label(panel.node(), "title", {0, 400}, {800, 140}, 84, kInk);
    // Set once for both kinds of card; Show never changes the title.
    overlay.title->text = "Thanks for playing!";
    overlay.place = &Label(panel.node(), "place", {0, 290}, {800, 70}, 44, kFaint);
    overlay.placeLabel = &overlay.place->node();
    overlay.message = &Label(panel.node(), "message", {0, 20}, {760, 360}, 64, kInk);
    overlay.closeButton = &Button(panel.node(), "close", "CLOSE", {0, -400}, {520, 150}, kClose);
    overlay.skipButton = &Button(panel.node(), "skip", "SKIP", {290, 500}, {200, 90}, kSkip);
    overlay.card = &backdrop.node();

    // Brings the new nodes in line without waiting for the first Update. shownKind_ starts at -1,
    // which matches no kind, so this call always gets past the early return in Show.
    overlay.Show(&kit);
    return overlay;
}

void StandInAdsOverlay::Update() {
    StandInAdsKit* kit = Kit();
    // Ticked before Show, so the seconds on screen include this frame. Unscaled time keeps the
    // countdown going when the game's time scale is zero.
    if (kit) kit->Tick(Engine::Current().clock().unscaledDeltaTime());
    Show(kit);
}

// A null kit hides both the banner and the card.
void StandInAdsOverlay::Show(const StandInAdsKit* kit) {
    using Kind = StandInAdsKit::CardKind;
    const bool bannerUp = kit && kit->bannerShown();
    if (banner->activeSelf() != bannerUp) banner->SetActive(bannerUp);
    const Kind kind = kit ? kit->card().kind : Kind::None;
    const int seconds = kit ? kit->SecondsLeft() : 0;
    // The seconds are whole numbers, so an open card is usually updated once a second and not each
    // frame.
    if (int(kind) == shownKind_ && seconds == shownSeconds_) return;
    // Worked out before shownKind_ is overwritten, or no card would ever look new.
    const bool newCard = int(kind) != shownKind_;
    shownKind_ = int(kind);
    shownSeconds_ = seconds;

    card->SetActive(kind != Kind::None);
    // The old texts can stay in the hidden card: the next one has a different kind from None and
    // so counts as new.
    if (kind == Kind::None) return;
    // The kit's mode and a card's placement stay fixed while it is up, so the name is set once per
    // card.
    if (newCard) {
        const bool named = kit->mode() == AdsMode::Preview;
        placeLabel->SetActive(named);
        if (named) place->text = kit->card().place;
    }
    // A rewarded card at 4.2 of 5 seconds has 1 second left and offers SKIP; at 5 seconds it has
    // 0, says the reward is earned and offers CLOSE. Both buttons make the same call, and the kit
    // decides from the elapsed time whether the reward is due.
    const bool waiting = seconds > 0;
    if (kind == Kind::Rewarded) {
        message->text = waiting ? "Your reward comes in\n" + std::to_string(seconds) : "Reward earned!";
        skipButton->SetActive(waiting);
    } else {
        message->text = waiting ? "You can close this in\n" + std::to_string(seconds) : "";
        // An interstitial cannot be skipped: CanClose refuses until the wait is over, so no button
        // is shown before then.
        skipButton->SetActive(false);
    }
    closeButton->SetActive(!waiting);
}
