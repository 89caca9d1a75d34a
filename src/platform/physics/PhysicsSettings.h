#pragma once

// Tuning of the physics world. Defaults suit fruit balls a few centimetres
// across falling into baskets and cups.
struct PhysicsSettings {
    // Bodies with gravity are integrated in fixed steps of this length; frame
    // time accumulates and the remainder carries over to the next frame.
    float fixedStep = 1.0f / 120.0f;
    int maxSubsteps = 16;  // a clamped 0.1 s frame needs 12 at 120 Hz
    int positionIterations = 4;
    // Axis of the broadphase's sort and sweep (0 x, 1 y, 2 z): the one along
    // which the scene is longest lets it skip the most pairs.
    int sweepAxis = 0;

    // A touching pair stays touching until its surfaces are this far apart,
    // so a ball resting on a floor does not flicker in and out of contact.
    float contactOffset = 0.005f;
    // Gap within which a resting contact still applies friction.
    float contactSlop = 0.001f;

    float restitution = 0.2f;      // share of the approach speed that bounces back
    float bounceThreshold = 0.3f;  // m/s; slower impacts do not bounce
    float friction = 0.5f;         // Coulomb coefficient at every contact
    // Deceleration of a rolling ball as a share of gravity pressing it on
    // its support; this is what brings rolling balls to rest.
    float rollingResistance = 0.02f;
    // Pushing a ball out of an overlap it did not move into this substep
    // (it was placed there) gives it at most this speed (m/s), so a ball
    // dropped onto another one separates instead of shooting away.
    float maxDepenetrationSpeed = 0.5f;

    // A body slower than sleepSpeed (m/s, also for its spin times radius)
    // for sleepTime seconds stops and sleeps until something wakes it.
    float sleepSpeed = 0.02f;
    float sleepTime = 0.4f;
    // A sleeping body touched by a body faster than this wakes up.
    float wakeSpeed = 0.05f;
};
