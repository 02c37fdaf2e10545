// What lies round a mall. None of it is walked on, so it is models only.
#pragma once

#include <optional>

#include "content/scenes/builder/storey.h"

namespace mall {

// The paving in front of a mall's door, which the map builder lays.
inline constexpr float kForecourtWidth = 27;
inline constexpr float kForecourtDepth = 10;

struct Grounds {
    Node& node;  // at the level of the ground floor: lay the land a little lower
    const Palette& palette;
    Rect ground;
    std::optional<Rect> upper;
    float doorX = 0;

    // Round both storeys.
    Rect Outline() const;
};

// The palette's ground, out to the horizon.
void AddLand(const Grounds& grounds);
// Copies of the models in turn, about `spacing` apart, each an object of its own so that it is culled by itself.
void AddRow(const Grounds& grounds, Vec2 from, Vec2 to, float spacing, const std::vector<MeshPtr>& models);

// Makes it bob and roll, a little out of step with its neighbours.
void SetAfloat(Node& boat);

// Lawns, trees and townhouses, and a road with traffic along the front.
void AddStreetScene(const Grounds& grounds);
// The same road under palms, and cypresses, parterres and blossom on a mown lawn.
void AddFormalGardens(const Grounds& grounds);
// Open water, with piers and moored boats.
void AddHarbour(const Grounds& grounds);
// Falling snow, a railway, and pines and chalets under a range of peaks.
void AddSnowfields(const Grounds& grounds);
// The road again, between towers and glowing signs.
void AddNightCity(const Grounds& grounds);

}  // namespace mall
