/*
 * Implements the scalar, vector and rotation helpers, with degrees at the interface and radians
 * inside. Degenerate input is mostly settled by Normalized, which returns exactly zero for very
 * short vectors; AngleAxis and LookRotation compare against that zero to choose a fallback.
 */
#include "engine/math.h"

namespace mall {

namespace {

constexpr float kShortestDirection = 1e-5f;
// Beyond this sine of the pitch, yaw and roll turn about the same axis.
constexpr float kGimbalLockSine = 0.99999f;
// Rounding leaves angles this far below zero, which must not read as a full turn.
constexpr float kAngleNoise = 1e-3f;

// Moves atan2's -180..180 into 0..360: -90 becomes 270, while -0.0005 becomes 0.
float WrappedDegrees(float radians) {
    const float degrees = glm::degrees(radians);
    return degrees < -kAngleNoise ? degrees + 360 : std::max(degrees, 0.0f);
}

}  // namespace

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = Distance(from, to);
    // The test for zero matters when maxStep is negative: the first test then fails even at the
    // target, and the division would give NaN.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

float Repeat(float value, float length) {
    // floor rounds down, so negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding just outside the range.
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float LengthSquared(Vec3 vector) { return glm::dot(vector, vector); }

float Length(Vec3 vector) { return std::sqrt(LengthSquared(vector)); }

float Distance(Vec3 a, Vec3 b) { return Length(b - a); }

Vec3 Normalized(Vec3 vector) {
    const float length = Length(vector);
    return length > kShortestDirection ? vector / length : Vec3{};
}

Quat Euler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    const Vec3 right = axes[0], up = axes[1], forward = axes[2];
    // A positive pitch tips forward down, hence the minus sign.
    const float pitch = WrappedDegrees(std::atan2(-forward.y, std::hypot(forward.x, forward.z)));
    // At the lock only the combined turn can be recovered, so yaw takes all of it, read from the
    // right axis, and roll is 0.
    if (std::abs(forward.y) > kGimbalLockSine) return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)), WrappedDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 direction = Normalized(axis);
    return direction == Vec3{} ? Quat{} : glm::angleAxis(glm::radians(degrees), direction);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3{}) return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // Forward lies along up, so another sideways axis is needed: world right less its part along
    // z, or, when z is itself near world right, one perpendicular to world up.
    if (x == Vec3{}) x = std::abs(z.x) < 0.5f ? Normalized(kRight - z * z.x) : Normalized(glm::cross(kUp, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

float YawOf(Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

float AngleBetween(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation; abs picks the shorter turn, keeping the
    // result in 0..180.
    return glm::degrees(2 * std::atan2(Length({turn.x, turn.y, turn.z}), std::abs(turn.w)));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

}  // namespace mall
