// What the models of rides share: ways to build along a course, and the trimmings of a fairground.
#pragma once

#include <functional>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/graphics/mesh_builder.h"

namespace mall::models {

struct Course {
    std::vector<Vec3> points;
    Spline::Ends ends = Spline::Ends::Open;

    Spline Curve() const { return Spline(points, ends); }
};

// How a ride is painted, and how far it is dressed up.
struct Livery {
    enum Trimmings { Bare, Flags, FlagsAndLights };

    Color main, trim;
    Trimmings trimmings = Bare;
};

// Points from end to end, `offset` to the right of the course and above it.
std::vector<Vec3> Alongside(const Spline& course, Vec2 offset, int steps);
// Runs `build` about every `spacing` metres, in a space that sits on the course and heads along +Z.
void AlongCourse(MeshBuilder& m, const Spline& course, float spacing, const std::function<void(int index)>& build);
// Posts from the ground up to `gap` below the course.
void Stilts(MeshBuilder& m, const Spline& course, int count, float gap, Color color);
// Whatever the livery adds to a course, `aside` to its right and left.
void Trimmings(MeshBuilder& m, const Spline& course, float aside, Livery livery);

// The paving in front of a ride, of this size and round its origin.
void Forecourt(MeshBuilder& m, Vec2 size, Livery livery);

// A bunch at each end of a counter this long.
void BalloonPair(MeshBuilder& m, float length);

inline constexpr Vec3 kConsoleSize{1.1f, 1.1f, 0.6f};
// Blend shape 0 throws its lever.
void Console(MeshBuilder& m, Color body);
// Blend shape 0 pushes a ticket out of it.
void TicketMachine(MeshBuilder& m, Color body);

}  // namespace mall::models
