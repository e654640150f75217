// The sky and the weather as the renderer draws them.
#pragma once

#include "scene/core/scene_render.h"

// The fog of the frame: the weather's, unless fogging is switched off.
FogState CurrentFog(const GolfFlags& flags);
