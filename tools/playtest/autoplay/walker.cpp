#include "playtest/autoplay/walker.h"

#include "engine/app.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/time.h"
#include "engine/widgets/pointer_events.h"
#include "player/joystick.h"
#include "player/player_movement.h"

namespace mall {
namespace {

constexpr float kArrivalReach = 0.35f;
constexpr float kCornerReach = 0.4f;
constexpr float kStoreyApart = 2;
constexpr double kReplanSeconds = 0.5;

// A walk that covers less than this between two checks has met something that the mesh does not know of.
constexpr float kLeastProgress = 0.5f;
constexpr double kProgressCheckSeconds = 0.7;
constexpr double kSidestepSeconds = 0.35;
constexpr int kLongestSidestep = 5;

Vec2 ScreenSize() { return {App::Settings().screenWidth, App::Settings().screenHeight}; }
Vec2 ThumbRest() { return ScreenSize() * Vec2{0.5f, 0.2f}; }

bool IsNear(Vec3 a, Vec3 b, float reach) {
    return Length(Flattened(a - b)) < reach && std::abs(a.y - b.y) < kStoreyApart;
}

}  // namespace

bool Walker::CanSteer() {
    const auto player = PlayerMovement::instance;
    return player && !player->wasMoveBlocked && PointerEvents::PressTargetAt(ThumbRest()) == player->joystick->node();
}

bool Walker::WalkTo(Vec3 goal) {
    const Vec3 from = PlayerMovement::instance->Position();
    if (goal != goal_ || Time::Now() >= replanAt_) Plan(from, goal);
    if (IsNear(from, goal, kArrivalReach) || IsNear(from, corners_.back(), kArrivalReach)) {
        LetGo();
        return true;
    }
    Push(AroundObstacles(from, Heading(from)));
    return false;
}

void Walker::LetGo() {
    if (std::exchange(pressing_, false)) Input::Release();
}

// A goal inside furniture is approached as closely as the mesh allows.
void Walker::Plan(Vec3 from, Vec3 goal) {
    constexpr float kFarthestFromMesh = 3;
    const auto onMesh = [](Vec3 point) { return NavMesh::SamplePosition(point, kFarthestFromMesh).value_or(point); };
    const NavPath path = NavMesh::CalculatePath(onMesh(from), onMesh(goal));
    corners_.assign(path.corners.begin(), path.corners.end());
    if (corners_.size() > 1) corners_.pop_front();
    if (corners_.empty()) corners_.push_back(goal);

    if (goal != goal_) sidesteps_ = 0;
    goal_ = goal;
    replanAt_ = Time::Now() + kReplanSeconds;
}

Vec3 Walker::Heading(Vec3 from) {
    while (corners_.size() > 1 && IsNear(from, corners_.front(), kCornerReach)) corners_.pop_front();
    return Normalized(Flattened(corners_.front() - from));
}

// Tries left and right in turn, a little farther each time.
Vec3 Walker::AroundObstacles(Vec3 from, Vec3 heading) {
    const double now = Time::Now();
    if (!pressing_ || now >= progressCheckAt_) {
        if (pressing_ && Distance(from, lastSeenAt_) < kLeastProgress) {
            sidestepUntil_ = now + kSidestepSeconds * (1 + sidesteps_++ % kLongestSidestep);
        }
        lastSeenAt_ = from;
        progressCheckAt_ = std::max(now, sidestepUntil_) + kProgressCheckSeconds;
    }
    return now < sidestepUntil_ ? AngleAxis(sidesteps_ % 2 ? 90 : -90, kUp) * heading : heading;
}

// The thumb trembles, as a joystick that the game has reset wakes only to a finger that moves.
void Walker::Push(Vec3 heading) {
    if (!std::exchange(pressing_, true)) return Input::Press(ThumbRest());
    const float pixels = ScreenSize().y * (Time::FrameCount() % 2 ? 0.06f : 0.07f);
    Input::Move(ThumbRest() + Vec2{heading.x, heading.z} * pixels);
}

}  // namespace mall
