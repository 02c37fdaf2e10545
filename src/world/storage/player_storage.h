// The stack in the player's hands: a grid whose cells are its levels, which bob as the player walks.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "world/storage/storage.h"

namespace mall {

class PlayerStorage final : public Storage {
public:
    // The height of one level at rest, and at the top of a bob.
    static constexpr float DEFAULT_POS_Y = 0.4f;
    static constexpr float JUMP_POS_Y = 0.8f;

    static inline Ref<PlayerStorage> instance;

    float storageJumpUpTimer = 0.15f;
    float storageJumpDownTimer = 0.1f;

    // Each is given the object's name.
    Event<const std::string&> OnStorageAddedEvent;
    Event<const std::string&> OnStorageEmptiedEvent;

    void OnStorageAdded(const std::string& name) { OnStorageAddedEvent.Raise(name); }
    void OnStorageEmptied(const std::string& name);

    void OnTakenObject(Node& taken) override;
    void OnEmptied(Node& emptiedObject) override { OnStorageEmptied(emptiedObject.name); }
    // Also puts the player's arms in or out of the carrying pose.
    void CheckStorage() override;

    void OnCreate() override;
    void LateUpdate() override;

private:
    void OnSentBack(const std::string& name) override { OnStorageEmptied(name); }

    void RestLevels();
    void PlaceLevels(float levelHeight);
    void EaseLevels(float levelHeight, float rate);

    std::vector<Ref<Node>> spawnPoints_;
    float timer_ = 0;  // into the current bob
};

}  // namespace mall
