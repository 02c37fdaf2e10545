/*
 * Halving and shifting brings Perlin noise from about -1..1 to about 0..1.
 */
#include "engine/animation/noise.h"

#include <stb_perlin.h>

namespace mall {

float PerlinNoise(float x, float y) { return 0.5f + 0.5f * stb_perlin_noise3(x, y, 0, 0, 0, 0); }

}  // namespace mall
