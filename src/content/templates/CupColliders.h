#pragma once

class Node;

// Box colliders that model a bowl of revolution (flat floor, straight slanted
// wall) so resting balls settle inside it: a floor and a ring of wall plates,
// each on its own child node of `parent`, on `layer`.
void AddCupColliders(Node& parent, float bottomRadius, float rimRadius, float height, float wall, int layer);
