/*
 * Packs a sprite name and size into a template whose builder turns a given node into a UI image.
 */
#include "ui/FruitIcon.h"

#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

Template FruitIcon::Make(const std::string& sprite, float size) {
    // Both arguments are captured by value, so the builder can run after Make has returned.
    return {"icon:" + sprite, [sprite, size](Node& root) {
                root.layer = LayerNames::UI;
                UIRect& rect = root.AddComponent<UIRect>();
                rect.SetSizeDelta({size, size});
                UIImage& image = root.AddComponent<UIImage>();
                image.sprite = sprite;
                image.raycastTarget = false;
            }};
}
