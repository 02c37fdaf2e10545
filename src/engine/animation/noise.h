#pragma once

namespace mall {

// Smooth noise from about 0 to 1, the same on every run. It is 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

}  // namespace mall
