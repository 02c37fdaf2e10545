/*
 * Keeps the run's clocks in one record and moves them frame by frame. BeginFrame advances real and
 * game time, then NextPhysicsStep is called until it returns false, letting physics time catch up
 * in fixed steps. Now and Delta answer from one clock or the other by the flag that those steps
 * set.
 */
#include "engine/time.h"

#include <algorithm>
#include <utility>

#include "engine/per_run.h"

namespace mall {

namespace {

struct Clocks {
    double game = 0;
    double real = 0;
    double physics = 0;
    double sceneLoad = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    std::int64_t frames = 0;
    std::int64_t physicsSteps = 0;
    bool inPhysicsStep = false;
};

PerRun<Clocks> clocks;

}  // namespace

double Time::Now() { return clocks->inPhysicsStep ? clocks->physics : clocks->game; }
float Time::Delta() { return clocks->inPhysicsStep ? kPhysicsStep : clocks->delta; }
// Physics time trails game time, so a step just after a load can lie before the mark; the result
// is then held at 0.
double Time::SinceSceneLoad() { return std::max(Now() - clocks->sceneLoad, 0.0); }

double Time::Real() { return clocks->real; }
float Time::UnscaledDelta() { return clocks->unscaledDelta; }

float Time::Scale() { return clocks->scale; }
void Time::SetScale(float scale) { clocks->scale = std::max(scale, 0.0f); }

std::int64_t Time::FrameCount() { return clocks->frames; }
std::int64_t Time::PhysicsStepCount() { return clocks->physicsSteps; }

void Time::BeginFrame(float realSeconds) {
    ++clocks->frames;
    clocks->unscaledDelta = realSeconds;
    // Capped before scaling: a 2 second frame at scale 0.5 moves the game by 1/6 second, but real
    // time by 2.
    clocks->delta = std::min(realSeconds, kLongestFrame) * clocks->scale;
    clocks->real += realSeconds;
    clocks->game += clocks->delta;
}

bool Time::NextPhysicsStep() {
    // The final call, which returns false, also clears the flag. With physics at 0 and the game at
    // 0.05, steps end at 0.02 and 0.04, and the remainder waits for a later frame.
    clocks->inPhysicsStep = clocks->physics + kPhysicsStep <= clocks->game;
    if (!clocks->inPhysicsStep) return false;
    clocks->physics += kPhysicsStep;
    ++clocks->physicsSteps;
    return true;
}

// Remembers the former flag, so that nested guards, or one inside a real step, restore what they
// found.
Time::AsInPhysicsStep::AsInPhysicsStep() : wasInStep_(std::exchange(clocks->inPhysicsStep, true)) {}

Time::AsInPhysicsStep::~AsInPhysicsStep() { clocks->inPhysicsStep = wasInStep_; }

void Time::MarkSceneLoad() { clocks->sceneLoad = clocks->game; }

void Time::SkipRealTime(double seconds) { clocks->real += seconds; }

}  // namespace mall
