#pragma once
#include <vector>

#include "common/Color.h"
#include "platform/scene/Component.h"

class UIImage;

// The row of page-indicator dots under a paged scroll: one dot per page, the
// current one in activeColor.
class UIScrollDots : public Component {
public:
    static constexpr float kFadeSeconds = 0.2f;

    // Authored.
    std::vector<UIImage*> dots;  // one per possible page
    Color activeColor = Color::White();
    Color unactiveColor = Color::White();

    int unactiveDot = 0;  // the dot shown as active now: the one to dim at the next change

    // Shows dots 0 .. count - 1 and hides the rest.
    void SetupDots(int count);
    // Dims the active dot and lights `activeDot`, over 0.2 s.
    void SetActiveDot(int activeDot);
    // The same at once.
    void SetActiveDotInstant(int activeDot);

private:
    UIImage* Dot(int i) const;
    void Paint(int i, Color color, bool instant);
};
