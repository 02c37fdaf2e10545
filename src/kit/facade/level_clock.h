// Times a level in real seconds, across as many runs as it takes to finish.
#pragma once

#include <optional>

namespace mall::kit {

class LevelClock {
public:
    struct Reading {
        double elapsed = 0;  // in this run
        double cached = 0;   // carried over from earlier ones

        double Total() const { return elapsed + cached; }
    };

    // The first start of a run takes over what the last run stored.
    void Start();
    // Stores the time so far, in case this run is the last to see the level.
    void Persist() const;
    // None unless a level was running.
    std::optional<Reading> Stop();

private:
    std::optional<Reading> Read() const;
    void LoadCachedLevelTimeIfNeeded();

    std::optional<double> levelStartTime_;
    double cachedLevelTime_ = 0;
    bool levelTimePrefsLoaded_ = false;
};

}  // namespace mall::kit
