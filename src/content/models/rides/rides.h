// The rides themselves. Each ride's grounds are about 11 wide and 10 deep, behind its origin, and its course is given
// in the same space. Vehicles head along +Z.
#pragma once

#include <array>

#include "content/models/rides/courses.h"

namespace mall::models {

// ---- Roller coaster: from the buffers, through the station and over the hills into a cave

extern const Course kCoasterCourse;
void CoasterGrounds(MeshBuilder& m, Livery livery);

inline constexpr std::array<Vec3, 4> kCarSeats{
    {{-0.46f, 0.62f, 0.4f}, {0.46f, 0.62f, 0.4f}, {-0.46f, 0.62f, -0.75f}, {0.46f, 0.62f, -0.75f}}};
void CoasterCar(MeshBuilder& m, Color body);
// Stands on its hinge, which runs along Z.
void LapBar(MeshBuilder& m);

// ---- Cable car: the way of the cabin's floor, with the summit lodge half way round

extern const Course kCableCourse;
void CableCarGrounds(MeshBuilder& m, Livery livery);
// Seats as the coaster's car does.
void Cabin(MeshBuilder& m, Color body);
// Blend shape 0 slides it open.
void CabinDoor(MeshBuilder& m, Color color);

// ---- Water slide: from the top of the tower to below the water

inline constexpr Vec3 kStairsFoot{-3.7f, 0, 0}, kStairsTop{-3.7f, 2.1f, 4.4f};
inline constexpr float kStairsWidth = 1.9f;
// Round the middle of its floor.
inline constexpr Vec3 kTowerDeck{-3.2f, 2.1f, 5.8f};
inline constexpr Vec2 kTowerSize{3.2f, 2.8f};
inline constexpr Vec3 kSplashPoint{2.7f, 0.25f, 1.5f};
extern const Course kSlideCourse;
void AquaParkGrounds(MeshBuilder& m, Livery livery);
void SwimRing(MeshBuilder& m, Color color);
// Bars the way along X. Blend shape 0 swings its leaves open.
void SlideGate(MeshBuilder& m);

// ---- Karts: the middle of a circuit of three lanes, from the finishing line

inline constexpr float kLaneWidth = 1.1f;
extern const Course kKartCourse;
void KartCircuit(MeshBuilder& m, Livery livery);
inline constexpr Vec3 kKartSeat{0, 0.32f, -0.2f}, kKartBonnetHinge{0, 0.36f, 0.95f};
void Kart(MeshBuilder& m, Color body);
// Reaches back from its hinge.
void KartBonnet(MeshBuilder& m, Color body);

}  // namespace mall::models
