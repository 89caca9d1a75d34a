/*
 * Prepares a hand-authored tile line by line, resetting an object before its own setup. A spring
 * takes its aim from its neighbours in the line: in basket, spring, basket, the spring at index 1
 * is aimed from object 0's point to object 2's.
 */
#include "core/GameTile.h"

#include "objects/Basket.h"
#include "objects/GameObj.h"
#include "objects/Spring.h"

void GameTile::SetupObjects() {
    for (GameTileLine& line : gameLines) {
        const size_t count = line.gameObjs.size();
        for (size_t i = 0; i < count; ++i) {
            GameObj* obj = line.gameObjs[i];
            obj->ResetObj();
            if (auto* spring = dynamic_cast<Spring*>(obj)) {
                Node* from = i > 0 ? line.gameObjs[i - 1]->point : &node();
                Node* to = i + 1 < count ? line.gameObjs[i + 1]->point : &node();
                spring->SetupSpring(from, to);
            } else if (auto* basket = dynamic_cast<Basket*>(obj)) {
                basket->SetupBasket();
            }
        }
    }
}
