/*
 * Gives each thread its own render lists, built on first use.
 */
#include "platform/render/RenderWorld.h"

RenderWorld& RenderWorld::Get() {
    static thread_local RenderWorld world;
    return world;
}
