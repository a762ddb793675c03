#pragma once
// Everything numeric the game needs, in one include.
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
