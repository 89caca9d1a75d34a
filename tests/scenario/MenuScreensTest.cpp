// The main menu's screens in the real game scene: the missions pop-up, the
// customise screen opened from its button and closed every way, and the
// chest room after every few won levels.
#include "ScenarioFixture.h"
#include "core/StyleDressing.h"
#include "core/settings/GameSettings.h"
#include "customize/ChestRoom.h"
#include "cocktail/CoctailController.h"
#include "cocktail/CoctailSettings.h"
#include "customize/CustomizeBtn.h"
#include "customize/CustomizeJuciyNode.h"
#include "customize/CustomizeMark.h"
#include "customize/CustomizeNode.h"
#include "customize/CustomizeScrollNode.h"
#include "customize/GlassIcon.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "ui/CurrencyBalance.h"
#include "ui/UIController.h"
#include "ui/UICurrencyNode.h"
#include "ui/UnlockRandomBtn.h"

namespace {
Node* FindDeep(Node& from, const char* name) {
    if (from.name == name) return &from;
    for (Node* c : from.children())
        if (Node* n = FindDeep(*c, name)) return n;
    return nullptr;
}
Node& HudRoot() { return *UIController::instance->node().parent(); }
}  // namespace

TEST_F(Scenario, MissionsShowsComingSoonForThreeSeconds) {
    Load(Fixtures::kTwoTiles);
    Frames(2);
    ASSERT_TRUE(TapButton("missions"));
    EXPECT_NE(FindDeep(HudRoot(), "comingSoon"), nullptr);
    EXPECT_FALSE(Game().gameStarted) << "the button lies above the play control";
    Frames(3 * 60 + 5);
    EXPECT_EQ(FindDeep(HudRoot(), "comingSoon"), nullptr);
}

TEST_F(Scenario, TheCustomiseScreenOpensFromTheMenuAndEveryCloseRestoresIt) {
    Load(Fixtures::kTwoTiles);
    Frames(2);
    UIController& ui = *UIController::instance;
    for (const char* closer : {"close", "catcher"}) {
        ASSERT_TRUE(TapButton("customize")) << closer;
        ASSERT_NE(CustomizeNode::instance, nullptr);
        CustomizeNode& screen = *CustomizeNode::instance;
        EXPECT_TRUE(screen.node().activeSelf());
        EXPECT_FALSE(Game().gameStarted);
        Frames(60);
        EXPECT_FLOAT_EQ(ui.mainmenuNode->alpha, 0) << "the menu fades for the screen";
        EXPECT_EQ(screen.unlockRandomBtn->unlockCostText->text, std::to_string(GameSettings::commonCost));
        Node* by = FindDeep(screen.node(), closer);
        ASSERT_NE(by, nullptr);
        const Rect2 r = by->GetComponent<UIRect>()->WorldRect();
        // The catcher is tapped above the panel, the close control at its centre.
        const Vec2 at = std::string(closer) == "close" ? (r.min + r.max) * 0.5f : Vec2{540, 1700};
        engine->input().Queue({PointerEvent::Kind::Down, Canvas::CanvasToScreen(at), 0});
        Frames(1);
        engine->input().Queue({PointerEvent::Kind::Up, Canvas::CanvasToScreen(at), 0});
        Frames(60);
        EXPECT_FALSE(screen.node().activeSelf()) << closer;
        EXPECT_FLOAT_EQ(ui.mainmenuNode->alpha, 1) << closer;
        EXPECT_FALSE(Game().gameStarted) << closer;
    }
}

TEST_F(Scenario, BuyingASkinSpendsThePriceAndOwnsOneMoreSkin) {
    Load(Fixtures::kTwoTiles);
    Frames(2);
    CurrencyBalance::Add(GameSettings::commonCost + 5);
    ASSERT_TRUE(TapButton("customize"));
    Frames(60);
    ASSERT_TRUE(TapButton("unlockRandom"));
    Frames(3 * 60);
    EXPECT_EQ(CurrencyBalance::Get(), 5);
    int owned = 0;
    for (int p = 0; p < 6; ++p) owned += Prefs::GetInt("skin_0_" + std::to_string(p), 0);
    EXPECT_EQ(owned, 2);
}

TEST_F(Scenario, EveryOwnedSkinsButtonShowsItsCocktailsGlass) {
    Load(Fixtures::kTwoTiles);
    Frames(2);
    for (int p = 0; p < 6; ++p) Prefs::SetInt("skin_0_" + std::to_string(p), p == 3 ? 0 : 1);
    ASSERT_TRUE(TapButton("customize"));
    Frames(2);
    const CustomizeNode& screen = *CustomizeNode::instance;
    const auto& pages = screen.settings->customizeSkins[0].types;
    int glasses = 0;
    for (size_t page = 0; page < pages.size(); ++page)
        for (size_t b = 0; b < pages[page].skins.size(); ++b) {
            const int prefsIndex = pages[page].skins[b].prefsIndex;
            const UIImage& icon = *screen.nodes[page]->btns[b]->glassImg;
            const CoctailSetting& coctail =
                screen.coctails->coctails[size_t(CoctailController::instance->GetIndex(prefsIndex))];
            EXPECT_EQ(icon.enabled(), prefsIndex != 3) << "skin " << prefsIndex;
            if (prefsIndex != 3) {
                EXPECT_EQ(icon.sprite, GlassIcon::Name(coctail)) << "skin " << prefsIndex;
            }
            glasses += icon.enabled() ? 1 : 0;
        }
    EXPECT_EQ(glasses, 5);
}

// The showcase wakes before the screen on the first opening after a start:
// it still shows the selection, not the first cocktail, with its fruits.
TEST_F(Scenario, TheFirstOpeningShowcasesTheSelectedCocktailWithItsFruits) {
    Load(Fixtures::kTwoTiles);
    Frames(2);
    Prefs::SetInt("skin_0_5", 1);
    Prefs::SetInt("currentSkin_0", 5);
    ASSERT_TRUE(TapButton("customize"));
    Frames(60);
    const CoctailController& cc = *CoctailController::instance;
    EXPECT_EQ(cc.coctailN, cc.GetIndex(5));
    const CustomizeJuciyNode& showcase = *FindDeep(HudRoot(), "showcase")->GetComponent<CustomizeJuciyNode>();
    size_t fruits = 0;
    for (const Node* point : showcase.pointsTR) fruits += point->children().size();
    EXPECT_GT(cc.ingredientsID.size(), 0u);
    EXPECT_EQ(fruits, cc.ingredientsID.size()) << "each ingredient's fruit stands on a point";
}

TEST_F(Scenario, TheChestRoomOpensAfterEveryNthWinOnly) {
    Load(Fixtures::kTwoTiles);
    Frames(2);
    GameSettings::chestRoomLevels = 2;
    UIController& ui = *UIController::instance;
    ASSERT_TRUE(ui.levelWon);
    ui.levelWon(1);
    EXPECT_EQ(ChestRoom::instance, nullptr) << "never opened, never woken";
    ui.levelWon(2);
    ASSERT_NE(ChestRoom::instance, nullptr);
    EXPECT_TRUE(ChestRoom::instance->node().activeSelf());
    // The counter stays in sight above the room.
    EXPECT_GT(ui.currencyNode->node().GetSiblingIndex(), ChestRoom::instance->node().GetSiblingIndex());
    GameSettings::chestRoomLevels = 0;
    ChestRoom::instance->node().SetActive(false);
    ui.levelWon(4);
    EXPECT_FALSE(ChestRoom::instance->node().activeSelf());
}

TEST_F(Scenario, TheSelectedOwnedStyleColoursTheFlightArcsAtTheLevelStart) {
    struct Case {
        bool owned;
        Color expected;
    };
    for (const Case& c : {Case{false, Color::White()}, Case{true, StyleDressing::ArcColor(2)}}) {
        Load(Fixtures::kTwoTiles);
        Prefs::SetInt("currentSkin_1", 2);
        Prefs::SetInt("skin_1_2", c.owned ? 1 : 0);
        engine->scenes().LoadSceneNow(kGameSceneIndex);  // the next level start
        Frames(1);
        ASSERT_FALSE(Game().trajectoryLines.empty());
        const Color got = Game().trajectoryLines.front()->startColor;
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.owned;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.owned;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.owned;
    }
}

// The panel on a plain screen, a tall phone with a notch and a home bar, and
// a tablet: the buy and reward buttons stand clear of a bottom banner (160
// units) inside the safe area, the tabs sit on the panel, the backdrop runs
// on to the screen's bottom edge, and it hides the course behind it.
TEST_F(Scenario, TheCustomisePanelKeepsItsControlsOnItAndClearOfTheBottomEdge) {
    constexpr float kBanner = 160;
    const ScreenInfo shapes[] = {{1080, 1920, 160, {}}, {1170, 2532, 460, {0, 0, 141, 102}}, {1536, 2048, 264, {}}};
    for (const ScreenInfo& shape : shapes) {
        Load(Fixtures::kTwoTiles);
        engine->screen() = shape;
        Frames(2);
        ASSERT_TRUE(TapButton("customize"));
        Frames(90);
        const CustomizeNode& screen = *CustomizeNode::instance;
        const std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        const Rect2 safe = Canvas::CurrentLayoutArea();
        for (const char* name : {"unlockRandom", "rewardGems"}) {
            const Rect2 r = FindDeep(screen.node(), name)->GetComponent<UIRect>()->WorldRect();
            EXPECT_GE(r.min.y, safe.min.y + kBanner) << name << " on " << at;
        }
        const Rect2 panel = screen.mainRT->WorldRect();
        for (const CustomizeMark* bar : screen.marks)
            for (const UIRect* tab : bar->marksRT) EXPECT_LE(tab->WorldRect().max.y, panel.max.y) << at;
        EXPECT_LE(screen.mainBGImg->node().GetComponent<UIRect>()->WorldRect().min.y, Canvas::CurrentScreenArea().min.y)
            << at;
        EXPECT_FLOAT_EQ(screen.mainBGImg->color.a, 1) << at;
    }
}

// A short balance dims the buy button, and the gems that cover the price
// light it up again at once.
TEST_F(Scenario, TheBuyButtonDimsWhileTheBalanceIsShort) {
    Load(Fixtures::kTwoTiles);
    Frames(2);
    CurrencyBalance::Add(GameSettings::commonCost - 200);
    ASSERT_TRUE(TapButton("customize"));
    Frames(60);
    const UIImage& face = *CustomizeNode::instance->unlockRandomBtn->btnBgImg;
    const Color shortLook = face.color;
    CurrencyBalance::Add(200);
    const Color readyLook = face.color;
    const auto brightness = [](Color c) { return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) * c.a; };
    EXPECT_LT(brightness(shortLook), brightness(readyLook) * 0.7f) << "short must read clearly dimmer";
    EXPECT_GT(std::abs(shortLook.g - readyLook.g), 0.1f) << "not the same green";
    CurrencyBalance::Spend(1);
    EXPECT_FLOAT_EQ(face.color.a, shortLook.a);
    EXPECT_FLOAT_EQ(face.color.g, shortLook.g);
}

// A page's skins stand centred: the two of the first category's rare page
// either side of the middle, the lone skin of the second category's rare
// page and the fourth skin, alone in its row, of its common page in it.
TEST_F(Scenario, APagesLoneRowIsCentred) {
    Load(Fixtures::kTwoTiles);
    Frames(2);
    ASSERT_TRUE(TapButton("customize"));
    Frames(60);
    CustomizeNode& screen = *CustomizeNode::instance;
    const auto centreX = [&](int page, int b) {
        const Rect2 r = screen.nodes[size_t(page)]->btns[size_t(b)]->node().GetComponent<UIRect>()->WorldRect();
        const Rect2 p = screen.nodes[size_t(page)]->node().GetComponent<UIRect>()->WorldRect();
        return (r.min.x + r.max.x) / 2 - (p.min.x + p.max.x) / 2;
    };
    ASSERT_EQ(screen.settings->customizeSkins[0].types[1].skins.size(), 2u);
    EXPECT_NEAR(centreX(1, 0), -centreX(1, 1), 0.5f);
    EXPECT_LT(centreX(1, 0), -10.0f);
    screen.MarkPressed(1);
    Frames(2);
    ASSERT_EQ(screen.settings->customizeSkins[1].types[1].skins.size(), 1u);
    EXPECT_NEAR(centreX(1, 0), 0, 0.5f);
    ASSERT_EQ(screen.settings->customizeSkins[1].types[0].skins.size(), 4u);
    EXPECT_NEAR(centreX(0, 3), 0, 0.5f);
    EXPECT_LT(centreX(0, 0), -10.0f);
}
