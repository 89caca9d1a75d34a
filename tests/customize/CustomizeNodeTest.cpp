/*
 * Exercises the skin selection screen through taps, direct calls and saved preferences: opening,
 * selecting, closing, paid unlocks and switching category. Build instantiates what Wire puts
 * together and subscribes to two events, so `changed` collects category numbers and `closed`
 * counts closings. The screen opens during Build, so preferences and prices that matter at opening
 * must be set before it. An unlock is paid and stored at once; selection follows at the end of a
 * sweep that needs frames, or immediately when one skin was left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cocktail/CoctailSettings.h"
#include "core/settings/GameSettings.h"
#include "customize/CustomizeBtn.h"
#include "customize/CustomizeLebel.h"
#include "customize/CustomizeMark.h"
#include "customize/CustomizeNode.h"
#include "customize/CustomizeScrollNode.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiFixture.h"
#include "ui/RewardCurrencyBtn.h"
#include "ui/UIButton.h"
#include "ui/UIScroll.h"
#include "ui/UnlockRandomBtn.h"

namespace {

// Each number is the skin's part of its preference key, while its place in the list decides its
// button: in {4, 5}, skin 4 sits on button 0.
CustomizeSkinsType Page(CustomizeSkinsTypes type, std::initializer_list<int> prefs) {
    CustomizeSkinsType page;
    page.type = type;
    for (int p : prefs) page.skins.push_back({"icon", p});
    return page;
}

// The screen as content builds it: two categories (pages {0, 1, 2, 3},
// {4, 5} and one page {0, 1, 2, 3}), three pages of four buttons, tab
// bars for one and two categories, the scroll, the two currency buttons.
struct CustomizeNodeTest : ::testing::Test {
    UiFixture f;
    CustomizeSettings settings;
    CoctailSettings coctails;
    CustomizeNode* screen = nullptr;
    std::vector<int> changed;
    int closed = 0;

    CustomizeNodeTest() {
        // Ownership, selection and coins all live in preferences, so leftovers from another test
        // would change which buttons are locked.
        Prefs::DeleteAll();
        GameSettings::ResetToDefaults();
        settings.customizeSkins = {{"Cocktails",
                                    {Page(CustomizeSkinsTypes::COMMON, {0, 1, 2, 3}),
                                     Page(CustomizeSkinsTypes::RARE, {4, 5})}},
                                   {"Styles", {Page(CustomizeSkinsTypes::COMMON, {0, 1, 2, 3})}}};
        settings.labelSprites = {"l0", "l1", "l2"};
        // The three looks have distinct names so that a button's state can be read from its
        // sprite.
        settings.activeBtnSpr = "active";
        settings.unactiveBtnSpr = "owned";
        settings.lockedBtnSpr = "locked";
        // The alpha of 0.7 is the value at which the backdrop's fade must end.
        settings.bgColor = {0, 0, 0, 0.7f};
        coctails.coctails.resize(12);
    }
    ~CustomizeNodeTest() override { GameSettings::ResetToDefaults(); }

    void Build() {
        Template t{"customize", [this](Node& root) { Wire(root); }};
        Node& root = f.scene().Instantiate(t, &f.root());
        // The component sits on a child panel, not on the instantiated root, hence the search
        // through the children.
        screen = root.GetComponentInChildren<CustomizeNode>();
        // Subscribed after the screen exists, so anything raised while it was being created is not
        // collected.
        screen->SkinChanged.Subscribe([this](int c) { changed.push_back(c); });
        screen->CustomizeClosed.Subscribe([this] { ++closed; });
        f.Frames(1);
    }
    void Wire(Node& root) {
        UIRect& panel = UiBuild::CreateStretchedRect(root, "panel");
        CustomizeNode& c = panel.node().AddComponent<CustomizeNode>();
        c.settings = &settings;
        c.coctails = &coctails;
        c.mainRT = &panel;
        c.mainBGImg = &panel.node().AddComponent<UIImage>();
        // The bar at index i has i + 1 tabs, so a screen with two categories needs marks[1].
        for (int tabs = 1; tabs <= 3; ++tabs) {
            CustomizeMark& bar = UiBuild::CreateRect(panel.node(), "marks").node().AddComponent<CustomizeMark>();
            for (int i = 0; i < tabs; ++i) {
                UIRect& tab = UiBuild::CreateRect(bar.node(), "tab", {float(i) * 270, 0}, {260, 116});
                bar.marksRT.push_back(&tab);
                bar.marksText.push_back(&tab.node().AddComponent<UIText>());
            }
            c.marks.push_back(&bar);
        }
        CustomizeLebel& title = UiBuild::CreateRect(panel.node(), "label").node().AddComponent<CustomizeLebel>();
        title.labelText = &title.node().AddComponent<UIText>();
        c.label = &title;

        UIRect& view = UiBuild::CreateRect(panel.node(), "viewport", {0, 0}, {1080, 600});
        UIRect& content = UiBuild::CreateRect(view.node(), "content", {0, 0}, {1080, 590});
        // Anchored and pivoted on the left edge, so an offset of 0 lines the first page up with
        // the left of the equally wide viewport.
        content.SetAnchors({0, 0.5f}, {0, 0.5f});
        content.SetPivot({0, 0.5f});
        UIScroll& s = view.node().AddComponent<UIScroll>();
        s.content = &content;
        s.vertical = false;
        c.scroll = &s;
        // The first category fills two of these three pages and the second only one, so the screen
        // has to cope with pages it does not need.
        for (int p = 0; p < 3; ++p) {
            UIRect& pageRect = UiBuild::CreateRect(content.node(), "page", {0, 0}, {1080, 590});
            pageRect.SetAnchors({0, 0.5f}, {0, 0.5f});
            s.nodes.push_back(&pageRect);
            CustomizeScrollNode& page = pageRect.node().AddComponent<CustomizeScrollNode>();
            for (int b = 0; b < 4; ++b) {
                // The buttons stand at -300, -100, 100 and 300; the taps in the tests repeat this
                // sum to hit them.
                UIRect& r = UiBuild::CreateRect(pageRect.node(), "skin", {-300.0f + 200 * float(b), 0}, {180, 180});
                CustomizeBtn& btn = r.node().AddComponent<CustomizeBtn>();
                btn.bgImg = &r.node().AddComponent<UIImage>();
                btn.btn = &r.node().AddComponent<UIButton>();
                // The index is captured by value because the loop counter is gone when a click
                // arrives; `page` refers to the component itself, which lives on in the scene.
                btn.btn->onClick.Subscribe([&page, b] { page.BtnPressed(b); });
                page.btns.push_back(&btn);
            }
            c.nodes.push_back(&page);
        }
        c.touchBlockerGO = &UiBuild::CreateStretchedRect(panel.node(), "blocker").node();

        UIRect& unlock = UiBuild::CreateRect(panel.node(), "unlock", {0, -500}, {300, 120});
        UnlockRandomBtn& u = unlock.node().AddComponent<UnlockRandomBtn>();
        u.btn = &unlock.node().AddComponent<UIButton>();
        u.unlockCostText = &unlock.node().AddComponent<UIText>();
        c.unlockRandomBtn = &u;
        UIRect& reward = UiBuild::CreateRect(panel.node(), "reward", {0, -700}, {300, 120});
        RewardCurrencyBtn& rw = reward.node().AddComponent<RewardCurrencyBtn>();
        rw.currencyCountText = &reward.node().AddComponent<UIText>();
        c.rewardCurrencyBtn = &rw;
    }

    CustomizeBtn& Button(int page, int j) { return *screen->nodes[size_t(page)]->btns[size_t(j)]; }
    std::string Look(int page, int j) { return Button(page, j).bgImg->sprite; }
    // Nothing stored also reads as 0, so a result of 0 does not prove that a selection was saved.
    int Selected(int category) { return Prefs::GetInt("currentSkin_" + std::to_string(category), 0); }
};

}  // namespace

TEST_F(CustomizeNodeTest, FirstLaunchOpensOnTheOwnedSelectionWithTunedButtons) {
    // Both amounts are set ahead of Build because the button texts are expected to show them as
    // soon as the screen has opened.
    GameSettings::commonCost = 600;
    GameSettings::gemsRewarded = 150;
    Build();
    // Only the first skin of the first category is granted. The second category starts with
    // nothing owned, although its selection reads as 0.
    EXPECT_EQ(Prefs::GetInt("skin_0_0", 0), 1);
    EXPECT_EQ(Prefs::GetInt("skin_0_1", 0), 0);
    EXPECT_EQ(Prefs::GetInt("skin_1_0", 0), 0);
    EXPECT_EQ(CustomizeNode::instance, screen);
    EXPECT_EQ(screen->unlockRandomBtn->unlockCostText->text, "600");
    EXPECT_EQ(screen->rewardCurrencyBtn->currencyCountText->text, "+150");

    EXPECT_EQ(screen->currentPage, 0);
    EXPECT_EQ(Look(0, 0), "active");
    EXPECT_TRUE(Button(0, 0).btn->interactable);
    EXPECT_EQ(Look(0, 1), "locked");
    EXPECT_FALSE(Button(0, 1).btn->interactable);
    EXPECT_FALSE(Button(1, 2).node().activeSelf());  // the RARE page has two skins
    EXPECT_EQ(screen->label->labelText->text, "COMMON");
    EXPECT_TRUE(screen->unlockRandomBtn->node().activeSelf());
    // Only the two-tab bar shows.
    EXPECT_FALSE(screen->marks[0]->node().activeSelf());
    EXPECT_TRUE(screen->marks[1]->node().activeSelf());
    EXPECT_EQ(screen->marks[1]->marksText[1]->text, "Styles");
    EXPECT_FLOAT_EQ(screen->marks[1]->marksRT[0]->Size().y, 140);

    // The panel springs up and the backdrop fades in over 0.6 s.
    EXPECT_LT(screen->mainRT->anchorMax().y, 0.5f);
    // With the frame from Build this passes the 36 frames that 0.6 s takes, so both values must
    // have reached their ends.
    f.Frames(40);
    EXPECT_FLOAT_EQ(screen->mainRT->anchorMax().y, 0.5f);
    EXPECT_FLOAT_EQ(screen->mainBGImg->color.a, 0.7f);
}

TEST_F(CustomizeNodeTest, SelectingAnOwnedSkinStoresItAndTappingItAgainCloses) {
    // Stored before Build so that the button comes up owned and accepts the tap.
    Prefs::SetInt("skin_0_2", 1);
    Build();
    f.Tap({-300 + 200 * 1, 0});  // a locked skin: nothing
    EXPECT_TRUE(changed.empty());
    f.Tap({-300 + 200 * 2, 0});
    EXPECT_EQ(Selected(0), 2);
    // The event carries the category, not the skin; listeners have to read the new selection from
    // preferences.
    EXPECT_EQ(changed, std::vector<int>{0});
    EXPECT_EQ(Look(0, 2), "active");
    EXPECT_EQ(Look(0, 0), "owned");

    // Tapping the active skin raises the closing event and no selection change, so `changed` keeps
    // its single entry.
    f.Tap({-300 + 200 * 2, 0});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(changed.size(), 1u);
    // The closing is reported at once, but the node stays active until the slide ends; 20 frames
    // cover its 18.
    f.Frames(20);
    EXPECT_FALSE(screen->node().activeSelf());  // slid away after 0.3 s

    // Closing by the close control tells the menu too.
    screen->node().SetActive(true);
    screen->Close();
    EXPECT_EQ(closed, 2);
}

TEST_F(CustomizeNodeTest, UnlockWinnerAndSweepFollowTheDraw) {
    for (int n : {1, 4, 9}) {
        std::vector<int> wins(size_t(n), 0);
        // The draw has n + 1 values for n skins, so both ends are included here; for n = 4 that is
        // r = 0 to 4.
        for (int r = 0; r <= n; ++r) ++wins[size_t(CustomizeNode::UnlockWinner(n, r))];
        // Every r in 0..n is equally likely: the first skin takes two
        // draws, every other skin one.
        EXPECT_EQ(wins[0], 2) << n;
        for (int i = 1; i < n; ++i) EXPECT_EQ(wins[size_t(i)], 1) << n << " " << i;
    }
    EXPECT_EQ(CustomizeNode::SweepPulses(1, 1), 0);
    // The number of pulses must agree with the winner modulo the number of locked skins, or the
    // sweep would stop on another one: 22 % 4 = 2, and 9 % 9 = 0. With 4 skins, 20 pulses of full
    // rounds come on top of the draw; with 9 there are none.
    EXPECT_EQ(CustomizeNode::SweepPulses(4, 2), 22);
    EXPECT_EQ(CustomizeNode::UnlockWinner(4, 2), 2);
    EXPECT_EQ(CustomizeNode::SweepPulses(9, 0), 0);
    EXPECT_EQ(CustomizeNode::SweepPulses(9, 9), 9);
}

TEST_F(CustomizeNodeTest, TheLastLockedSkinIsWonAtOnceAndSelected) {
    // With skin 0 granted at opening, only skin 3 stays locked. A single candidate gets no pulses,
    // so winning and selecting finish inside the press and no frame is run before the checks.
    for (int p : {1, 2}) Prefs::SetInt("skin_0_" + std::to_string(p), 1);
    // The price is left at its default here, so this balance has to cover it.
    Prefs::SetInt("kCurCoins", 1000);
    Build();
    screen->unlockRandomBtn->UnlockPressed();
    EXPECT_EQ(Prefs::GetInt("skin_0_3", 0), 1);
    EXPECT_EQ(Selected(0), 3);
    EXPECT_EQ(changed, std::vector<int>{0});
    EXPECT_FALSE(screen->touchBlockerGO->activeSelf());
    // Nothing is locked on the page any more: the button hides and a
    // stale press raises nothing.
    EXPECT_FALSE(screen->unlockRandomBtn->node().activeSelf());
    int raised = 0;
    // The event is static and outlives the test, while the handler refers to a local counter; it
    // must be unsubscribed before that counter goes out of scope.
    SubscriptionId sub = UnlockRandomBtn::UnlockRandomBtnPressed.Subscribe([&](int) { ++raised; });
    screen->unlockRandomBtn->UnlockPressed();
    UnlockRandomBtn::UnlockRandomBtnPressed.Unsubscribe(sub);
    EXPECT_EQ(raised, 0);
}

// The screen pays for its unlock whether or not a gem counter is there to
// hear the button: one spend per unlock, none when the balance is short.
TEST_F(CustomizeNodeTest, AnUnlockIsPaidExactlyOnceAndNeverWithoutTheGems) {
    GameSettings::commonCost = 300;
    Prefs::SetInt("kCurCoins", 700);
    Build();
    auto owned = [] {
        int n = 0;
        // Counting starts at skin 1, since skin 0 is granted free and would hide whether anything
        // was bought.
        for (int p = 1; p < 4; ++p) n += Prefs::GetInt("skin_0_" + std::to_string(p), 0);
        return n;
    };
    screen->unlockRandomBtn->UnlockPressed();
    EXPECT_EQ(Prefs::GetInt("kCurCoins", 0), 400);
    EXPECT_EQ(owned(), 1);
    // Lets the sweep finish, so that a running unlock cannot be the reason the next one is
    // refused.
    f.Frames(6 * 60);

    // The event raised while the balance is short (a stale button, another
    // raiser): nothing is spent and nothing unlocked.
    Prefs::SetInt("kCurCoins", 299);
    // Raised directly, one gem short of the price, so the refusal has to come from the screen's
    // own handler and not from the button.
    UnlockRandomBtn::UnlockRandomBtnPressed.Raise(300);
    EXPECT_EQ(Prefs::GetInt("kCurCoins", 0), 299);
    EXPECT_EQ(owned(), 1);
}

TEST_F(CustomizeNodeTest, TheSkinIsOwnedBeforeTheSweepAndStaysOwnedWhenItIsCutShort) {
    Prefs::SetInt("kCurCoins", 1000);
    Build();
    screen->MarkPressed(1);  // four locked skins, selection 0 not owned
    EXPECT_EQ(screen->LockedCount(), 4);
    screen->unlockRandomBtn->UnlockPressed();
    int owned = 0;
    for (int p = 0; p < 4; ++p) owned += Prefs::GetInt("skin_1_" + std::to_string(p), 0);
    EXPECT_EQ(owned, 1);  // at once
    EXPECT_TRUE(screen->touchBlockerGO->activeSelf());
    // The skin is already owned, but the selection change is held back until the sweep ends.
    EXPECT_TRUE(changed.empty());

    // Closed mid-sweep: owned, not selected; reopening lifts the blocker.
    f.Frames(30);
    screen->node().SetActive(false);
    EXPECT_TRUE(changed.empty());
    screen->node().SetActive(true);
    EXPECT_FALSE(screen->touchBlockerGO->activeSelf());

    // A full sweep of 20 to 24 pulses at 0.02 s steps ends within 6 s on
    // the winner, selected, even when it is the category's old selection.
    screen->MarkPressed(1);
    // Three skins are still locked, so this is a second paid draw, and the 1000 gems must cover
    // both.
    screen->unlockRandomBtn->UnlockPressed();
    f.Frames(6 * 60 + 10);
    // A single entry shows that the sweep cut short did not report later; this one belongs to the
    // second unlock.
    ASSERT_EQ(changed, std::vector<int>{1});
    // The winner is random, so the check asks only that the selected skin is an owned one.
    EXPECT_EQ(Prefs::GetInt("skin_1_" + std::to_string(Selected(1)), 0), 1);
    EXPECT_EQ(screen->node().activeSelf(), true);
    EXPECT_FALSE(screen->touchBlockerGO->activeSelf());
}

TEST_F(CustomizeNodeTest, SwitchingToACategoryWithFewerPagesClampsThePage) {
    Build();
    // The scroll and the screen each keep a page number, so the test moves both to page 1 before
    // switching.
    screen->scroll->SetPositionOnPage(1);
    screen->PageChanged(1);
    EXPECT_EQ(screen->label->labelText->text, "RARE");
    // Page 1 does not exist in the new category. The screen's page, the scroll's page and its
    // offset must all return to 0, or the title would describe a page that is not in view.
    screen->MarkPressed(1);  // one page; its selection 0 is not owned
    EXPECT_EQ(screen->currentPage, 0);
    EXPECT_EQ(screen->scroll->currentPage, 0);
    EXPECT_FLOAT_EQ(screen->scroll->horizontalNormalizedPosition(), 0);
    EXPECT_EQ(screen->label->labelText->text, "COMMON");
    // The key uses the current category, now 1. The page has four skins, so 3 is the last valid
    // position and 4 gives an empty string instead of a key.
    EXPECT_EQ(screen->GetSkinPrefsString(3), "skin_1_3");
    EXPECT_EQ(screen->GetSkinPrefsString(4), "");
}
