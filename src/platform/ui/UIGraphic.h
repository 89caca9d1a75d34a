#pragma once
#include "common/Color.h"
#include "platform/scene/Component.h"

// Something drawn in a UIRect: the base of UIImage and UIText. It is drawn
// and hit-tested only while enabled on an active node; the drawn colour's
// alpha is multiplied by the alpha of every enclosing UIPanel.
class UIGraphic : public Component {
public:
    enum class Kind { Image, Text };

    Color color = Color::White();
    // Takes pointer hits: a hit on it goes to the nearest button or scroll
    // view on its node or above, and hides everything below it.
    bool raycastTarget = true;

    Kind kind() const { return kind_; }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Colour alpha times the enclosing panels' group alpha.
    float EffectiveAlpha() const;

protected:
    explicit UIGraphic(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};
