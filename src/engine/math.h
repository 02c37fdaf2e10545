// Space is left-handed: X right, Y up, Z forward. Angles are in degrees.
#pragma once

#include <algorithm>
#include <cmath>

#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT  // a fresh vector is zero, a fresh rotation the identity
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mall {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265f;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

// Where the value lies between the two ends, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

// The value wrapped into 0..length.
float Repeat(float value, float length);
// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);

float LengthSquared(Vec3 vector);
float Length(Vec3 vector);
float Distance(Vec3 a, Vec3 b);
// Zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);
inline Vec3 WithY(Vec3 vector, float y) { return {vector.x, y, vector.z}; }
inline Vec3 Flattened(Vec3 vector) { return WithY(vector, 0); }

// Turns about Z, then X, then Y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
// The inverse of Euler, each angle in 0..360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// The rotation that points Z along the direction; the identity for a zero direction.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// The heading of a direction: 0 along +Z, 90 along +X.
float YawOf(Vec3 direction);

float AngleBetween(Quat a, Quat b);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace mall
