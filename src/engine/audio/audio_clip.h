// A sound, shared by whoever plays it. Its length is known at once; its samples are made when a device first asks
// for them, so a game without a device never pays for them.
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/audio/synth.h"

namespace mall {

class AudioClip {
public:
    explicit AudioClip(Score score) : score_(std::move(score)), seconds_(score_.Seconds()) {}

    float Seconds() const { return seconds_; }

    // Valid for as long as the clip lives.
    std::span<const std::int16_t> Samples() const {
        if (samples_.empty()) samples_ = Synthesize(score_);
        return samples_;
    }

private:
    Score score_;
    float seconds_;
    mutable std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace mall
