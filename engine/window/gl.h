#pragma once

// The OpenGL entry points the window draws with: the 3.3 core profile, used only where OpenGL ES 3.0 offers
// the same call, so the renderer can move to a browser unchanged. Mesa's libGL exports every core function.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
