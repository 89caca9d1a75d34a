#include "platform/render/RenderWorld.h"

RenderWorld& RenderWorld::Get() {
    static RenderWorld world;
    return world;
}
