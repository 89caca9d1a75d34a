#pragma once

class CustomizeNode;
class Node;
struct CoctailSettings;
struct CustomizeSettings;

// The customise screen as the game scene shows it: a full-screen catcher
// (a tap above the panel closes the screen) over which the panel springs
// up over the lower half with the tabs, the page title, a paged scroll of
// three pages of nine skin buttons with its dots, the random unlock, the
// rewarded-gems button and a close control. Built inactive under `canvas`;
// Init (the tuned price and reward)
// and then activating its node opens it. Both settings must outlive the scene.
namespace CustomizeScreen {

CustomizeNode& Build(Node& canvas, const CustomizeSettings* skins, const CoctailSettings* coctails);

}  // namespace CustomizeScreen
