// Plays the game as a person does: it may look at anything in the scene, but acts only through the pointer.
// It draws no random numbers, so the same game is always played the same way.
#pragma once

#include <optional>
#include <unordered_map>

#include "playtest/autoplay/errands.h"
#include "playtest/autoplay/panel_closer.h"
#include "playtest/autoplay/walker.h"

namespace mall {

class PlayerMovement;

class AutoPlayer {
public:
    bool buys = true;
    // Once all of a map is owned.
    bool takesExit = true;

    // Before each frame.
    void Step();
    // Instead of Step: heads for a point, closing panels on the way. True once there.
    bool StepTowards(Vec3 goal);
    // Instead of Step: opens the islands, picks the one it is on, and confirms a prestige.
    void StepTowardsPrestige();
    // Lifts the finger and forgets the errand in hand.
    void Rest();

private:
    // When a place was first seen to need the player, and until when it is left alone for having come to nothing.
    struct Memory {
        double wantedSince = 0;
        double lastWanted = 0;
        double shunnedUntil = 0;
    };

    bool ClearScreen();
    void NoticeNewMap();
    void Decide();
    float Reluctance(const Errand& errand);
    void Pursue();

    Walker walker_;
    PanelCloser panels_;

    Ref<PlayerMovement> player_;
    std::optional<ErrandFinder> finder_;
    std::unordered_map<Ref<Node>, Memory> memories_;

    // The last map's exit leads nowhere, and once is enough to find that out.
    bool hasTriedExit_ = false;

    std::optional<Errand> errand_;
    float secondsWalked_ = 0;
    float secondsStood_ = 0;
    double decideAt_ = 0;
};

}  // namespace mall
