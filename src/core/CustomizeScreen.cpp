#include "core/CustomizeScreen.h"

#include <string>
#include <vector>

#include "customize/CustomizeBtn.h"
#include "customize/CustomizeLebel.h"
#include "customize/CustomizeMark.h"
#include "customize/CustomizeNode.h"
#include "customize/CustomizeScrollNode.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIRectMask.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/RewardCurrencyBtn.h"
#include "ui/UIButton.h"
#include "ui/UIScroll.h"
#include "ui/UIScrollDots.h"
#include "ui/UnlockRandomBtn.h"

namespace {

constexpr int kPages = 3;
// The tabs and the page title: a pale plate that stands out on the backdrop.
constexpr Color kPlate(1, 1, 1, 0.14f);

// Panel layout, in canvas units. The panel stands on the bottom of the
// layout area (the safe area) and reaches a little past the screen's middle:
// from its top hang the tabs and the page title, from its bottom rise the
// buy and reward buttons (clear of a bottom banner) and the page dots over
// them, and the grid fills the middle. Its backdrop runs on below the safe
// area to the screen's edge, so nothing shows under it behind a home bar.
constexpr float kPanelRise = 170;    // above the layout area's middle
constexpr float kBelowSafeArea = 400;
constexpr float kTabsTop = -16;      // from the top
constexpr float kTitleY = -212;      // from the top
constexpr Vec2 kTitleSize{460, 84};
constexpr float kButtonsY = 250;     // from the bottom: a 160-unit banner and a margin below
constexpr Vec2 kButtonSize{420, 140};
constexpr float kDotsY = 353;        // from the bottom
constexpr float kViewY = 56;         // from the middle: between the title and the dots
constexpr float kViewHeight = 540;
constexpr int kColumns = 3;
constexpr float kCell = 170;         // the skin grid's pitch
constexpr Vec2 kSkinSize{150, 150};
constexpr Vec2 kGlassSize{122, 122};  // the owned skin's glass on its button
// The buy button: green while the balance covers the price, a dim slate
// while it does not.
constexpr Color kUnlockReady(0.3f, 0.78f, 0.42f);
constexpr Color kUnlockShort(0.38f, 0.41f, 0.48f, 0.8f);

UIRect& Rect(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    UIRect& r = UiBuild::CreateRect(parent, name, {}, size);
    r.SetAnchors(anchor, anchor);
    r.SetAnchoredPosition(position);
    return r;
}

UIImage& Image(UIRect& rect, const char* sprite, Color color, bool raycast) {
    UIImage& image = rect.node().AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

UIText& Label(UIRect& parent, const char* text, float fontSize) {
    UIText& t = UiBuild::CreateStretchedRect(parent.node(), "label").node().AddComponent<UIText>();
    t.text = text;
    t.fontSize = fontSize;
    t.wrap = false;
    return t;
}

// A button with a clear hit area and a face that a press squeezes.
UIButton& FaceButton(UIRect& area, const char* sprite, Color color, UIImage** faceOut = nullptr) {
    Image(area, "", Color::Clear(), true);
    UIRect& face = UiBuild::CreateStretchedRect(area.node(), "face");
    UIImage& img = Image(face, sprite, color, false);
    if (faceOut) *faceOut = &img;
    UIButton& button = area.node().AddComponent<UIButton>();
    button.scaleObjects = {&face};
    return button;
}

// Tab bars for one, two and three categories; the screen shows the one
// that fits its catalogue.
void BuildMarks(CustomizeNode& c, UIRect& panel) {
    for (int tabs = 1; tabs <= CustomizeSettings::kMaxCategories; ++tabs) {
        UIRect& barRect = Rect(panel.node(), "marks", {0.5f, 1}, {0, kTabsTop}, {1080, CustomizeMark::kActiveHeigth});
        barRect.SetPivot({0.5f, 1});
        barRect.SetAnchoredPosition({0, kTabsTop});
        CustomizeMark& bar = barRect.node().AddComponent<CustomizeMark>();
        for (int i = 0; i < tabs; ++i) {
            const float x = (float(i) - float(tabs - 1) / 2) * (CustomizeMark::kWidth + 10);
            UIRect& tab = Rect(barRect.node(), "tab", {0.5f, 1}, {x, 0}, {CustomizeMark::kWidth, CustomizeMark::kUnactiveHeigth});
            tab.SetPivot({0.5f, 1});
            tab.SetAnchoredPosition({x, 0});
            Image(tab, "panel", kPlate, true);
            UIButton& button = tab.node().AddComponent<UIButton>();
            button.onClick.Subscribe([&c, i] { c.MarkPressed(i); });
            bar.marksRT.push_back(&tab);
            bar.marksText.push_back(&Label(tab, "", 48));
        }
        c.marks.push_back(&bar);
    }
}

void BuildScroll(CustomizeNode& c, UIRect& panel) {
    UIRect& view = Rect(panel.node(), "viewport", {0.5f, 0.5f}, {0, kViewY}, {1080, kViewHeight});
    Image(view, "", Color::Clear(), true);  // drags between the buttons
    view.node().AddComponent<UIRectMask>();
    UIRect& content = UiBuild::CreateRect(view.node(), "content", {0, 0}, {1080, UIScroll::kContentHeight});
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    UIScroll& s = view.node().AddComponent<UIScroll>();
    s.content = &content;
    s.vertical = false;
    s.movementType = ScrollView::MovementType::Elastic;
    c.scroll = &s;
    for (int p = 0; p < kPages; ++p) {
        UIRect& pageRect = UiBuild::CreateRect(content.node(), "page" + std::to_string(p), {}, {1080, UIScroll::kContentHeight});
        pageRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        s.nodes.push_back(&pageRect);
        CustomizeScrollNode& page = pageRect.node().AddComponent<CustomizeScrollNode>();
        page.columns = kColumns;
        page.cellPitch = kCell;
        for (int b = 0; b < CustomizeSkinsType::kMaxSkins; ++b) {
            UIRect& r = UiBuild::CreateRect(pageRect.node(), "skin" + std::to_string(b), {}, kSkinSize);
            CustomizeBtn& btn = r.node().AddComponent<CustomizeBtn>();
            btn.bgImg = &Image(r, "panel", Color::White(), true);
            btn.btn = &r.node().AddComponent<UIButton>();
            btn.btn->scaleObjects = {&r};
            btn.btn->onClick.Subscribe([&page, b] { page.BtnPressed(b); });
            page.btns.push_back(&btn);
            // The screen shows the skin's glass on it while it is owned.
            UIRect& icon = UiBuild::CreateRect(r.node(), "icon", {}, kGlassSize);
            btn.glassImg = &Image(icon, "", Color::White(), false);
        }
        c.nodes.push_back(&page);
    }
    UIRect& dotsRect = Rect(panel.node(), "dots", {0.5f, 0}, {0, kDotsY}, {200, 30});
    UIScrollDots& dots = dotsRect.node().AddComponent<UIScrollDots>();
    dots.activeColor = Color::White();
    dots.unactiveColor = Color(1, 1, 1, 0.35f);
    // Every dot starts dim: the scroll lights only the page it shows.
    for (int p = 0; p < kPages; ++p) {
        UIRect& d = Rect(dotsRect.node(), "dot", {0.5f, 0.5f}, {50.0f * float(p - 1), 0}, {26, 26});
        dots.dots.push_back(&Image(d, "circle", dots.unactiveColor, false));
    }
    s.scrollDots = &dots;
}

void BuildButtons(CustomizeNode& c, UIRect& panel) {
    UIRect& unlock = Rect(panel.node(), "unlockRandom", {0.5f, 0}, {-230, kButtonsY}, kButtonSize);
    UnlockRandomBtn& u = unlock.node().AddComponent<UnlockRandomBtn>();
    u.btn = &FaceButton(unlock, "button", kUnlockReady, &u.btnBgImg);
    u.btn->scaleIfDisabled = true;
    u.btn->soundIfDisabled = true;
    u.btn->soundType = UIButton::SoundType::BuySpend;
    u.btn->onClick.Subscribe([&u] { u.UnlockPressed(); });
    u.btnBgSprite = {"panel", "button"};
    u.btnBgColor = {kUnlockShort, kUnlockReady};
    UIRect& face = *u.btnBgImg->node().GetComponent<UIRect>();
    UIRect& icon = Rect(face.node(), "icon", {0, 0.5f}, {70, 0}, {80, 80});
    u.btnIconImg = &Image(icon, "gem", Color::White(), false);
    u.btnIconSprite = {"gem", "gem"};
    UIRect& cost = Rect(face.node(), "cost", {0.5f, 0.5f}, {40, 0}, {300, 140});
    u.unlockCostText = &Label(cost, "", 62);
    c.unlockRandomBtn = &u;

    UIRect& reward = Rect(panel.node(), "rewardGems", {0.5f, 0}, {230, kButtonsY}, kButtonSize);
    RewardCurrencyBtn& rw = reward.node().AddComponent<RewardCurrencyBtn>();
    UIImage* rewardFace = nullptr;
    UIButton& rb = FaceButton(reward, "button", Color(1, 0.68f, 0.2f), &rewardFace);
    rb.onClick.Subscribe([&rw] { rw.WatchRewardADS(); });
    UIRect& rface = *rewardFace->node().GetComponent<UIRect>();
    UIRect& ricon = Rect(rface.node(), "icon", {0, 0.5f}, {70, 0}, {80, 80});
    rw.typeImg = &Image(ricon, "gem", Color::White(), false);
    rw.typeSpr = {"gem", "gem"};
    UIRect& amount = Rect(rface.node(), "amount", {0.5f, 0.5f}, {40, 0}, {300, 140});
    rw.currencyCountText = &Label(amount, "", 62);
    c.rewardCurrencyBtn = &rw;

    UIRect& close = Rect(panel.node(), "close", {1, 1}, {-80, -80}, {110, 110});
    UIButton& cb = FaceButton(close, "close", Color::White());
    cb.onClick.Subscribe([&c] { c.Close(); });
}

}  // namespace

namespace CustomizeScreen {

CustomizeNode& Build(Node& canvas, const CustomizeSettings* skins, const CoctailSettings* coctails) {
    UIRect& root = UiBuild::CreateStretchedRect(canvas, "customizeScreen");
    // Wired while inactive: Awake sees every reference.
    root.node().SetActive(false);
    UIRect& catcher = UiBuild::CreateStretchedRect(root.node(), "catcher");
    Image(catcher, "", Color::Clear(), true);
    UIButton& outside = catcher.node().AddComponent<UIButton>();

    UIRect& panel = UiBuild::CreateStretchedRect(root.node(), "panel");
    panel.SetAnchors({0, 0}, {1, 0.5f});
    panel.SetPivot({0.5f, 0});
    panel.SetSizeDelta({0, kPanelRise});
    panel.SetAnchoredPosition({0, 0});
    UIRect& backdrop = UiBuild::CreateStretchedRect(panel.node(), "backdrop");
    backdrop.SetPivot({0.5f, 1});
    backdrop.SetSizeDelta({0, kBelowSafeArea});
    backdrop.SetAnchoredPosition({0, 0});
    CustomizeNode& c = root.node().AddComponent<CustomizeNode>();
    c.settings = skins;
    c.coctails = coctails;
    c.mainRT = &panel;
    c.mainBGImg = &Image(backdrop, "panel", Color::White(), true);
    outside.onClick.Subscribe([&c] { c.Close(); });

    BuildMarks(c, panel);
    UIRect& title = Rect(panel.node(), "label", {0.5f, 1}, {0, kTitleY}, kTitleSize);
    CustomizeLebel& lebel = title.node().AddComponent<CustomizeLebel>();
    lebel.labelImg = &Image(title, "panel", kPlate, false);
    lebel.labelText = &Label(title, "COMMON", 54);
    c.label = &lebel;
    BuildScroll(c, panel);
    BuildButtons(c, panel);

    UIRect& blocker = UiBuild::CreateStretchedRect(root.node(), "touchBlocker");
    Image(blocker, "", Color::Clear(), true);
    blocker.node().SetActive(false);
    c.touchBlockerGO = &blocker.node();
    return c;
}

}  // namespace CustomizeScreen
