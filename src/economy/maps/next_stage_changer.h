// A map's exit door.
//
// The first walk through it opens the next island and shows the arrival there; later walks lead straight to that map.
// Where no map follows, it sets this one earning and opens the islands over it.
#pragma once

#include "engine/scene/node.h"

namespace mall {

class NextStageChanger final : public Component {
public:
    // The door enabled last.
    static inline Ref<NextStageChanger> instance;

    // Where a player who has nowhere to go is put back, from the door.
    Vec3 playerPosOffset{0, 0, 3};

    // The door is there, and leads somewhere new.
    static bool NeedShowAtCompass();
    void TrySpawnArrow();
    // Shows the door to the player, once for each stage.
    void StageChangeArrowCheck();

    void StageLoadRequest();
    bool IsStageLoadRequested() const { return stageLoadRequested_; }

    void OnEnable() override { instance = this; }
    void OnTriggerEnter(Collider& other) override;

private:
    void StayOnLastMap(int stage);
    void LeaveForNextMap(int stage);
    void SetPlayerPosition();

    Ref<Node> spawnedArrow_;
    bool stageLoadRequested_ = false;
};

}  // namespace mall
