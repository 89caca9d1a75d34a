#pragma once

class Node;
class UIImage;

// One ingredient slot of the blend screen (authored).
struct GOFruitsNode {
    UIImage* fill = nullptr;   // the bar: its width shows the progress, its colour the fruit
    UIImage* check = nullptr;  // shown once the ingredient is complete
    Node* fruitTR = nullptr;   // holds the fruit icon
    Node* nodeTR = nullptr;    // the slot's root: shown, hidden and scaled
};
