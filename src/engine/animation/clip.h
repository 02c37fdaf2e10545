// An animation written in code: how some named nodes, the joints, move away from the pose they were built in.
//
//     Clip::Loop(0.8f).Swing("Lid", {20, 0, 0}).Spin("Fan", {0, 360, 0});
//     Clip::Once(1).Move("Drawer", {{0, 0, 0}, At(0.3f, {0, 0, -0.4f}), At(0.8f, {0, 0, -0.4f}), {0, 0, 0}});
//
// A joint is the first node of that name below the animator; "" is the animator's own. Times within a clip run from
// 0 to 1. Tracks on the same property of a joint add up, so a held pose and a swing combine.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/tween/ease.h"

namespace mall {

class Node;

// Keys without a time are spread evenly between those that have one. A lone key is a held pose, and a looping
// track finds its own way from the last key back to the first.
struct Keyframe {
    static constexpr float kUntimed = -1;

    Keyframe(float x, float y, float z) : value(x, y, z) {}
    Keyframe(Vec3 vector) : value(vector) {}
    Keyframe(float uniform) : value(uniform) {}

    Vec3 value;
    float time = kUntimed;
};

inline Keyframe At(float time, Keyframe key) {
    key.time = time;
    return key;
}

class Clip {
public:
    using Keys = std::initializer_list<Keyframe>;
    // Shows a number on a joint: an alpha, a fill. It must change only how things look.
    using Driver = void (*)(Node& joint, float value);

    // What a track drives.
    struct Channel {
        enum class Kind { Turn, Move, Scale, BlendShape, Custom };

        std::string joint;
        Kind kind = Kind::Turn;
        int blendShape = 0;
        Driver driver = nullptr;

        bool operator==(const Channel&) const = default;
    };

    struct Track {
        Channel channel;
        std::vector<Keyframe> keys;  // timed; empty for a wave
        Ease ease = Ease::Linear;
        Vec3 amplitude;
        float cycles = 0;
        float phase = 0;

        // The distance from the rest pose.
        Vec3 Sample(float time) const;
    };

    struct Cue {
        float time = 0;
        std::string name;
    };

    // Moves nothing, for a second.
    Clip() = default;
    static Clip Once(float seconds) { return {seconds, false}; }
    static Clip Loop(float seconds) { return {seconds, true}; }

    // Keys: Euler degrees, an offset, and a factor. `ease` leads from each key to the next.
    Clip& Turn(std::string joint, Keys keys, Ease ease = Ease::InOutSine);
    Clip& Move(std::string joint, Keys keys, Ease ease = Ease::InOutSine);
    Clip& Scale(std::string joint, Keys keys, Ease ease = Ease::InOutSine);
    // Keys: weights from 0 to 100, for the joint's mesh renderer.
    Clip& BlendShape(std::string joint, int index, Keys keys, Ease ease = Ease::InOutSine);
    Clip& Drive(std::string joint, Driver driver, Keys keys, Ease ease = Ease::InOutSine);

    // Sine waves of rotation, position and scale: `cycles` in the clip's length, `phase` as a share of one cycle.
    Clip& Swing(std::string joint, Vec3 degrees, float cycles = 1, float phase = 0);
    Clip& Bob(std::string joint, Vec3 offset, float cycles = 1, float phase = 0);
    Clip& Pulse(std::string joint, Vec3 growth, float cycles = 1, float phase = 0);
    // An even turn over the clip's length.
    Clip& Spin(std::string joint, Vec3 degrees);

    // Raises Animator::onEvent each time playing passes `time`.
    Clip& Event(float time, std::string name);

    float Seconds() const { return seconds_; }
    bool IsLooping() const { return looping_; }
    const std::vector<Track>& Tracks() const { return tracks_; }
    const std::vector<Cue>& Cues() const { return cues_; }

private:
    Clip(float seconds, bool looping) : seconds_(seconds), looping_(looping) {}

    Clip& AddKeys(Channel channel, std::vector<Keyframe> keys, Ease ease);
    Clip& AddWave(Channel channel, Vec3 amplitude, float cycles, float phase);

    float seconds_ = 1;
    bool looping_ = false;
    std::vector<Track> tracks_;
    std::vector<Cue> cues_;
};

}  // namespace mall
