/*
 * Creates nodes on the UI layer, gives each a UIRect and then sets its layout; the two rectangle
 * builders share NewRect and the canvas builder makes a root node.
 */
#include "platform/ui/UiBuild.h"

#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace {
UIRect& NewRect(Node& parent, std::string name) {
    Node& n = parent.scene().CreateNode(std::move(name), &parent);
    n.layer = LayerNames::UI;
    return n.AddComponent<UIRect>();
}
}  // namespace

Canvas& UiBuild::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
    Node& n = scene.CreateNode(std::move(name));
    n.layer = LayerNames::UI;
    n.AddComponent<UIRect>();
    Canvas& c = n.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    c.Configure();
    return c;
}

UIRect& UiBuild::CreateRect(Node& parent, std::string name, Vec2 anchoredPosition, Vec2 size) {
    UIRect& r = NewRect(parent, std::move(name));
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(anchoredPosition);
    return r;
}

UIRect& UiBuild::CreateStretchedRect(Node& parent, std::string name) {
    UIRect& r = NewRect(parent, std::move(name));
    r.SetAnchors({0, 0}, {1, 1});
    // Cancels the default sizeDelta of 100 x 100, which would be added to the stretched span: in a
    // 400 x 300 parent the rectangle would measure 500 x 400 instead of 400 x 300.
    r.SetSizeDelta({0, 0});
    r.SetAnchoredPosition({0, 0});
    return r;
}
