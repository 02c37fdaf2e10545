// The values of Node::layer that the game gives a meaning to.
#pragma once

namespace mall {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kPlayerLayer = 3;
inline constexpr int kElevatorLayer = 6;  // triggers in which the player keeps their footing
inline constexpr int kObstacleLayer = 7;  // solids that stop a falling player dead
inline constexpr int kUILayer = 5;
inline constexpr int kGroundLayer = 8;  // what a GroundAdjuster sets things down on
// Floors 0 and 1, and where customers and other world objects start.
inline constexpr int kGroundFloorLayer = 13;
inline constexpr int kSecondFloorLayer = 14;
inline constexpr int kThirdFloorLayer = 15;

}  // namespace mall
