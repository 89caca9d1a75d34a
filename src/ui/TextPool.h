#pragma once
#include <string>
#include <vector>

#include "common/Color.h"
#include "common/Vec3.h"
#include "platform/routine/Routine.h"

class Node;
class Scene;
class TextMesh3D;

// A fixed set of 3D texts placed in the course (the "+1" that rises from a
// fruit reaching the finish). A slot is busy for tOffset seconds of game
// time after it was placed, whether or not its fade has ended; a request
// while every slot is busy is dropped. Held by the game controller.
//
// Texts shown at once stand side by side: a text placed while none shows
// starts a row where it was asked for; one placed while others still rise
// joins that row in its slot's lane (slot 0 in the middle, then left and
// right by turns, laneWidth apart across the camera's view). A slot is reused only once
// its text has risen, so a burst of fruits reads as separate "+1"s instead
// of one smear.
struct TextPool {
    std::vector<Node*> pool;          // authored: the text objects
    std::vector<TextMesh3D*> texts;   // texts[i] belongs to pool[i]
    std::vector<float> poolTime;      // game time of each slot's last placement
    int poolCount = 0;
    float speed = 1;    // seconds of the rise, and length of the fade
    float yOffset = 1;  // world units of the rise
    Vec3 pos;           // the last requested position
    float laneWidth = 0.25f;  // world units between the row's lanes

    // Finds the texts and frees every slot.
    void Setup();
    // Shows `text` rising from xyz; returns its slot, or -1 when every slot
    // is busy (nothing is placed then). `side` is not used.
    int PutText(const std::string& text, float globalGameTime, float tOffset, Vec3 xyz, Color color, float side);
    // The same, growing from nothing and rising by yOffset * side.
    int PutTextX(const std::string& text, float globalGameTime, float tOffset, Vec3 xyz, Color color, float side);
    // Moves a free slot to a position without showing anything.
    void PutText(float globalGameTime, float tOffset, float x, float y, float z);
    // Fades slot i out over `speed` (a fixed step per frame) and hides it;
    // the caller runs it on its own component. The fade outlasts the busy
    // time, so once the slot shows a new text the old fade stops without
    // touching it. Does nothing for -1 (no slot was free).
    Routine Colorfy(int i);

    // Makes `count` hidden text objects under `parent` as the pool, with
    // the rise that suits the course's scale (the game scene's content).
    void CreatePool(Scene& scene, int count, Node* parent = nullptr);

private:
    // Texts shown in each slot so far; a fade stops when this moves on.
    std::vector<unsigned> placements_;
    Vec3 rowAt_;  // where the row's middle lane starts

    bool AnyShowing(float globalGameTime) const;
    Vec3 RowPlace(int slot, Vec3 xyz, float globalGameTime);

    int FreeSlot(float globalGameTime, float tOffset) const;
    int Place(const std::string& text, float globalGameTime, float tOffset, Vec3 xyz, Color color, float rise,
              float startScale);
};
