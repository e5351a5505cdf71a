#pragma once

// Everything of the engine's math in one include.
#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/mathf.h"
#include "engine/core/quat.h"
#include "engine/core/random.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
