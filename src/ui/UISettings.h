#pragma once
#include <array>
#include <string>

#include "common/Color.h"
#include "common/Vec2.h"
#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class InfoPanel;
class Node;
class UIButton;
class UIImage;
class UIRect;
struct GameInfo;

// The main menu's settings strip: a gear that unfolds a column of four
// buttons (vibration, sound, restore, info). The two switches are kept in
// the preferences; vibration off silences the haptics service for the whole
// game, and the switch is applied again whenever the strip is enabled, so
// it survives a restart.
class UISettings : public Component {
public:
    // Authored.
    UIImage* settimgsImg = nullptr;  // the gear icon; turns as the strip opens and closes
    std::array<std::string, 2> soundSpr{"sound_on", "sound_off"};          // [0] on, [1] off
    std::array<std::string, 2> vibroSpr{"vibration_on", "vibration_off"};  // [0] on, [1] off
    UIImage* vibroImg = nullptr;  // each icon is a child of its button
    UIImage* soundImg = nullptr;
    UIImage* restoreImg = nullptr;
    UIImage* infoImg = nullptr;
    UIImage* bgImg = nullptr;  // the strip's background, grown and shrunk
    UIButton* vibroBtn = nullptr;
    UIButton* soundBtn = nullptr;
    UIButton* infoBtn = nullptr;
    UIButton* restoreBtn = nullptr;
    InfoPanel* infoPanel = nullptr;  // opened by the info button (may be absent)
    UIRect* restoreNote = nullptr;   // "nothing to restore", shown for a moment (may be absent)

    static constexpr Color zeroColor{1, 1, 1, 0};  // appearing icons start from it

    // Raised with the new switched-off state on every toggle.
    static inline thread_local Event<bool> SoundMuted;
    static inline thread_local Event<bool> VibroMuted;

    bool settingsOpened = false;
    bool soundMuted = false;
    bool vibroMuted = false;

    static constexpr Vec2 kClosedSize{152, 152};
    static constexpr Vec2 kOpenSize{152, 804};
    static constexpr float kClosedGearZ = -7;
    static constexpr float kOpenGearZ = -97;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kGearSeconds = 0.3f;
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kNoteSeconds = 2;

    // Reads both switches, applies vibration to the haptics service and
    // shows the strip closed. A strip enabled again always starts closed,
    // so the next gear tap opens it.
    void OnEnable() override;
    void OnDisable() override;

    void SettingsPressed();
    void OpenSettings();
    void CloseSettings();
    void CloseSettingsInstant();
    void AppearImg(UIImage& img, float delay);
    void UpdateSettings();
    void SoundPressed();
    void VibroPressed();
    // Opens the info panel.
    void InfoPressed();
    // Nothing is sold, so nothing can be restored: says so for a moment.
    void RestorePressed();

    // Builds the gear and its strip at the upper left of `parent` (a
    // rectangle covering the screen, e.g. the main menu) and the info panel
    // above everything built before it.
    static UISettings& Build(Node& parent, const GameInfo& info);

private:
    Routine HideNoteLater();
    void HideButtons();
    void HideNote();

    RoutineId noteRoutine_ = 0;
};
