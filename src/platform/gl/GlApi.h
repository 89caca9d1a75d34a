#pragma once
// OpenGL ES 3.0 / WebGL2: the one API the renderer uses on every platform.
#include <GLES3/gl3.h>
