#pragma once

// Collision layer numbers of the game's objects. The collision matrix that
// decides which layers touch is authored content.
struct Layers {
    static constexpr int BallInBasket = 9;  // waiting in a basket, or arrived
    static constexpr int BallInFly = 10;
    static constexpr int Basket = 11;       // named for baskets; no game logic reads it
    static constexpr int Spike = 12;        // destroys a flying ball on contact
    // A destroyed ball shares the in-flight layer; it has none of its own.
    static constexpr int BallRemoved = 10;
};
