#pragma once

class Node;
class ParticleSystem;

// The particle effects of the level objects, sized for the course (lanes
// 0.1 apart, balls of radius 0.03). Each is a burst on its own child node.
namespace ObjectEffects {

enum class Kind {
    Jump,       // a ball bounces on a plain spring
    Spikes,     // a ball bounces on a spiked spring
    Landing,    // a ball drops into a basket
    Finish,     // a ball drops into the finish cup
    Stars,      // another star of the finish meter lights up
    Confetti,   // play reaches the final tile
    GemPickup,  // a gem is collected
};

ParticleSystem& Add(Node& parent, Kind kind, const char* name);

}  // namespace ObjectEffects
