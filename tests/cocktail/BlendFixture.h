/*
 * Builds a small cocktail scene for tests and offers short ways to read the blender's material,
 * count its balls and let time pass. The order of construction matters: settings and random seed
 * come first, then the kinds and the catalogue, then the controller that selects from them, and
 * the stage last. Settings and level hooks are global, so the destructor resets them for the next
 * test.
 */
#pragma once
#include <string>
#include <vector>

#include "cocktail/CoctailController.h"
#include "cocktail/JuceAnimation.h"
#include "common/RandomHelper.h"
#include "content/procedural/BallKinds.h"
#include "content/templates/BlenderStage.h"
#include "core/BallTemplate.h"
#include "core/settings/GameSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "core/settings/LevelsSettings.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

// A game scene's cocktail side: three real fruit kinds, a catalogue whose
// cocktail 0 is made of kinds 0, 1, 2, the cocktail controller on it, and
// the blend screen's blender stage.
struct BlendFixture {
    EngineFixture f;
    LevelsSettings levels;
    CoctailSettings catalogue;
    // Both pointers refer to components on nodes of f's scene, so this fixture does not delete
    // them.
    CoctailController* cc = nullptr;
    JuceAnimation* juice = nullptr;

    BlendFixture() {
        GameSettings::ResetToDefaults();
        RandomHelper::Seed(1);  // where the balls appear in the jar
        for (int k = 0; k < 3; ++k) {
            GameBallSetting b;
            b.ball = BallTemplate::Make({std::string("fruit/") + BallKinds::Fruits()[size_t(k)].name, {}, 0.03f});
            // The red part is 0.1, 0.2 and 0.3 for the three kinds, which lets a test tell them
            // apart by colour.
            b.barColor = Color(0.1f * float(k + 1), 0.5f, 0.5f, 1);
            levels.balls.push_back(b);
        }
        CoctailSetting c;
        c.consist = "0,1,2";
        c.colorGradient.colorKeys = {{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}};
        catalogue.coctails = {c, CoctailSetting{{}, "1"}};
        cc = &f.scene().CreateNode("coctail").AddComponent<CoctailController>();
        // The catalogue has to be in place before a cocktail is selected from it.
        cc->coctailSettings = &catalogue;
        cc->SetCoctail(0);
        juice = &BlendScreenTemplates::BuildBlenderStage(f.scene(), &levels);
        juice->node().SetActive(true);
    }
    ~BlendFixture() {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
    }

    Material& Juice() { return *juice->juice; }
    float Fill() { return Juice().GetFloat("_FillAmount"); }
    float Speed() { return Juice().GetFloat("_Speed"); }
    // Time runs at 60 frames a second. Adding 0.5 rounds to the nearest frame, so 0.33 seconds is
    // 20 frames, not 19.
    void Seconds(float s) { f.Frames(int(s * 60 + 0.5f)); }
    int BallsOfKind(int k) const {
        const std::string name = std::string("fruit/") + BallKinds::Fruits()[size_t(k)].name;
        int n = 0;
        for (Node* b : juice->balls) n += b->name == name;
        return n;
    }
};
