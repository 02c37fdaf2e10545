// The frame's clocks, in seconds. All advance only when the engine is given a frame, and run on across scenes.
#pragma once

#include <cstdint>

namespace mall {

class Time {
public:
    static constexpr float kPhysicsStep = 0.02f;
    // A longer frame moves the game on by only this much.
    static constexpr float kLongestFrame = 1.0f / 3;

    // Game time since launch: follows the time scale. Inside a physics step these are the step's.
    static double Now();
    static float Delta();
    static double SinceSceneLoad();

    // Real time since launch: ignores the time scale, and includes time spent paused.
    static double Real();
    static float UnscaledDelta();

    static float Scale();
    static void SetScale(float scale);

    static std::int64_t FrameCount();
    static std::int64_t PhysicsStepCount();

    // While one lives, Now() and Delta() answer as inside a physics step, for a tool that moves something by hand the
    // way a step would. No clock moves.
    class AsInPhysicsStep {
    public:
        AsInPhysicsStep();
        ~AsInPhysicsStep();
        AsInPhysicsStep(const AsInPhysicsStep&) = delete;
        AsInPhysicsStep& operator=(const AsInPhysicsStep&) = delete;

    private:
        bool wasInStep_;
    };

private:
    friend class Engine;

    static void BeginFrame(float realSeconds);
    // True while the physics is a whole step or more behind the frame.
    static bool NextPhysicsStep();
    static void MarkSceneLoad();
    static void SkipRealTime(double seconds);
};

}  // namespace mall
