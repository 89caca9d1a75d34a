#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cocktail/CoctailController.h"
#include "cocktail/JuceAnimation.h"
#include "common/RandomHelper.h"
#include "core/settings/GameSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "core/settings/LevelsSettings.h"
#include "customize/CustomizeJuciyNode.h"
#include "customize/CustomizeNode.h"
#include "customize/ShowcaseTemplate.h"
#include "platform/render/Material.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiFixture.h"
#include "ui/FruitIcon.h"
#include "ui/UIController.h"

namespace {

// The showcase in a menu: four fruit kinds lent by the UI controller, a
// catalogue whose first category's skins 0, 1, 2 stand for cocktails of
// two, four and two ingredients, the customise screen that knows the
// selection, and the showcase with its four points, arrows and glass.
struct ShowcaseTest : ::testing::Test {
    UiFixture f;
    LevelsSettings levels;
    CoctailSettings catalogue;
    CustomizeSettings skins;
    CoctailController* cc = nullptr;
    UIController* ui = nullptr;
    CustomizeJuciyNode* showcase = nullptr;

    ShowcaseTest() {
        Prefs::DeleteAll();
        GameSettings::ResetToDefaults();
        RandomHelper::Seed(3);
        for (int k = 0; k < 4; ++k) {
            GameBallSetting kind;
            kind.ballUI = FruitIcon::Make("icon/fruit/apple");
            levels.balls.push_back(kind);
        }
        for (const char* consist : {"0,1", "0,1,2,3", "2,3"}) catalogue.coctails.push_back({{}, consist});
        catalogue.coctails.resize(12, {{}, "0"});
        CustomizeSkinsType page;
        for (int p : {0, 1, 2}) page.skins.push_back({"icon", p});
        skins.customizeSkins = {{"Cocktails", {page}}};

        cc = &f.scene().CreateNode("coctail").AddComponent<CoctailController>();
        cc->coctailSettings = &catalogue;
        Template t{"menu", [this](Node& root) {
                       UIController& c = root.AddComponent<UIController>();
                       c.levelsSettings = &levels;
                       CustomizeNode& screen = UiBuild::CreateRect(root, "customize").node().AddComponent<CustomizeNode>();
                       screen.settings = &skins;
                   }};
        Node& menu = f.scene().Instantiate(t, &f.root());
        ui = menu.GetComponent<UIController>();
    }
    ~ShowcaseTest() override {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
    }

    // Builds the showcase (active) with the points given; a null entry
    // leaves that point out.
    void Build(std::array<bool, 4> points = {true, true, true, true}) {
        Template t{"showcase", [this, points](Node& root) {
                       auto& s = root.AddComponent<CustomizeJuciyNode>();
                       for (int k = 0; k < 4; ++k) {
                           if (points[size_t(k)])
                               s.pointsTR[size_t(k)] = &UiBuild::CreateRect(root, "point").node();
                           s.arrowImg[size_t(k)] = &UiBuild::CreateRect(root, "arrow").node().AddComponent<UIImage>();
                       }
                       s.shakerTR = &f.scene().CreateNode("glass").AddComponent<JuceAnimation>();
                       s.customizeNode = CustomizeNode::instance;
                   }};
        showcase = f.scene().Instantiate(t, &f.root()).GetComponent<CustomizeJuciyNode>();
    }

    // The point each fruit kind's icon sits under, -1 when it is not shown.
    int PointOf(int kind) const {
        Node* icon = ui->uiFruits[size_t(kind)];
        if (!icon->activeSelf()) return -1;
        for (int k = 0; k < 4; ++k)
            if (showcase->pointsTR[size_t(k)] && icon->parent() == showcase->pointsTR[size_t(k)]) return k;
        return -2;  // shown somewhere else
    }
    int ShownIcons() const {
        int n = 0;
        for (int kind = 0; kind < 4; ++kind) n += PointOf(kind) >= 0 ? 1 : 0;
        return n;
    }
    float ArrowAlpha(int k) const { return showcase->arrowImg[size_t(k)]->color.a; }
};

}  // namespace

TEST_F(ShowcaseTest, EnablingBrewsTheSelectionAndFillsOnePointPerIngredient) {
    Prefs::SetInt("currentSkin_0", 7);  // names no skin: the first skin's cocktail
    Build();
    EXPECT_EQ(cc->coctailN, 0);
    const int a = PointOf(0), b = PointOf(1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(ShownIcons(), 2);
    f.Frames(70);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(ArrowAlpha(k), k == a || k == b ? 1 : 0) << k;
    EXPECT_FLOAT_EQ(showcase->shakerTR->node().localScale.x, 1);

    // The fruits bob within 10 units of their places; the glass sways
    // about the vertical, tilted back by 5 degrees.
    for (int frame = 0; frame < 30; ++frame) {
        f.Frames(1);
        for (int k = 0; k < 4; ++k) {
            const Vec3 at = showcase->pointsTR[size_t(k)]->localPosition;
            const Vec3 base = CustomizeJuciyNode::kPointPositions[size_t(k)];
            EXPECT_FLOAT_EQ(at.x, base.x);
            EXPECT_LE(std::abs(at.y - base.y), 10.001f);
        }
        const Vec3 e = showcase->shakerTR->node().EulerAngles();
        const float x = e.x > 180 ? e.x - 360 : e.x;
        EXPECT_NEAR(x, -5, 0.01f);
    }
}

TEST_F(ShowcaseTest, SwitchingHandsTheOldFruitsBackFirst) {
    Build();
    ASSERT_EQ(ShownIcons(), 2);
    cc->SetCoctailN(2);  // "2,3", as the UI controller switches it
    showcase->SwitchCoctail(2);
    EXPECT_EQ(PointOf(0), -1);
    EXPECT_EQ(PointOf(1), -1);
    EXPECT_EQ(ui->uiFruits[0]->parent(), &ui->node());
    EXPECT_GE(PointOf(2), 0);
    EXPECT_GE(PointOf(3), 0);

    cc->SetCoctailN(1);  // four ingredients: every point
    showcase->SwitchCoctail(1);
    bool used[4] = {};
    for (int kind = 0; kind < 4; ++kind) {
        const int k = PointOf(kind);
        ASSERT_GE(k, 0) << kind;
        EXPECT_FALSE(used[k]) << kind;
        used[k] = true;
    }
}

TEST_F(ShowcaseTest, AMissingPointLeavesItsIngredientOut) {
    Build({true, true, false, true});
    cc->SetCoctailN(1);
    int left = 0;  // refreshes that drew the missing point for an ingredient
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        RandomHelper::Seed(seed);
        showcase->SwitchCoctail(1);
        EXPECT_EQ(ShownIcons(), 3) << seed;
        for (int kind = 0; kind < 4; ++kind) left += PointOf(kind) == -1 ? 1 : 0;
    }
    EXPECT_EQ(left, 8);
}

TEST_F(ShowcaseTest, HideShrinksAwayThenHidesGlassAndAll) {
    Build();
    f.Frames(70);
    showcase->Hide();
    f.Frames(20);
    EXPECT_LT(showcase->shakerTR->node().localScale.x, 0.7f);
    EXPECT_TRUE(showcase->node().activeSelf());
    f.Frames(40);
    EXPECT_FALSE(showcase->node().activeSelf());
    EXPECT_FALSE(showcase->shakerTR->node().activeSelf());

    // Shown again, it refreshes and grows back.
    showcase->node().SetActive(true);
    EXPECT_TRUE(showcase->shakerTR->node().activeSelf());
    EXPECT_EQ(ShownIcons(), 2);
    f.Frames(70);
    EXPECT_FLOAT_EQ(showcase->shakerTR->node().localScale.x, 1);
}

TEST_F(ShowcaseTest, TheBuiltShowcaseShowsItsGlassOnlyWhileShown) {
    CustomizeJuciyNode& built = ShowcaseTemplate::Build(f.scene(), f.root(), CustomizeNode::instance);
    EXPECT_FALSE(built.node().activeSelf());
    EXPECT_FALSE(built.shakerTR->node().activeInHierarchy());
    built.node().SetActive(true);
    EXPECT_TRUE(built.shakerTR->node().activeInHierarchy());
    ASSERT_NE(built.shakerTR->juice, nullptr);  // the glass colours its own juice
    f.Frames(60);
    EXPECT_GT(built.shakerTR->juice->GetFloat("_FillAmount"), 0);
}
