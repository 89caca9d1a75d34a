#pragma once
#include "common/Color.h"
#include "platform/scene/Component.h"

class ColorSettings;

// Draws a colour scheme for the course when the game scene starts (every
// level loads the scene anew, so every level gets a fresh draw) and answers
// the pad colours of spring arrays.
class ColorManager : public Component {
public:
    static inline thread_local ColorManager* instance = nullptr;

    ColorSettings* colorSettings = nullptr;  // authored; outlives the scene

    // Registers as instance if none is alive and answers the spring arrays'
    // colour queries from then on.
    void Awake() override;
    // Draws scheme 1 to 4 (the engine's generator) and applies it.
    void Start() override;
    void OnDestroy() override;

    // Both are the bottom background colour of the first scheme, whatever
    // scheme was drawn: the manager's own scheme index is never changed.
    Color GetActiveColor() const;
    Color GetUnactiveColor() const;

private:
    int curColorScheme = 0;
};
