/*
 * Makes the carried stack bob while the player walks, and reports by name what joins or leaves it.
 * LateUpdate moves the cells rather than the objects, which follow as children of their cells. One
 * timer drives the bob, and standing still or an empty stack resets it.
 */
#include "world/storage/player_storage.h"

#include "core/settings/sound_manager.h"
#include "engine/log.h"
#include "engine/time.h"
#include "player/player_movement.h"

namespace mall {
namespace {

// The share of the remaining way that a level covers in a second.
constexpr float kRiseRate = 5;
constexpr float kFallRate = 25;

}  // namespace

void PlayerStorage::OnCreate() {
    instance = this;
    // The cells are read once, so one added later would not bob.
    spawnPoints_ = SpawnPoints->Children();
}

void PlayerStorage::OnTakenObject(Node& taken) {
    SoundManager::instance->PlaySound(SoundTypes::Pickup_Item);
    OnStorageAdded(taken.name);
}

void PlayerStorage::OnStorageEmptied(const std::string& name) {
    Log::Info("Emptied: {}", name);
    OnStorageEmptiedEvent.Raise(name);
}

void PlayerStorage::CheckStorage() {
    Storage::CheckStorage();
    PlayerMovement::instance->SetCarry(!IsEmpty());
}

void PlayerStorage::LateUpdate() {
    if (IsEmpty() || !PlayerMovement::instance->isWalking) return RestLevels();

    timer_ += Time::Delta();
    // With the default times the levels rise until 0.15 s and fall until 0.25 s; the first frame
    // past that just restarts the timer.
    if (timer_ < storageJumpUpTimer) {
        EaseLevels(JUMP_POS_Y, kRiseRate);
    } else if (timer_ < storageJumpUpTimer + storageJumpDownTimer) {
        EaseLevels(DEFAULT_POS_Y, kFallRate);
    } else if (timer_ > storageJumpUpTimer + storageJumpDownTimer) {
        timer_ = 0;
    } else {
        // Landing exactly at the end of a bob, the stack settles before the next one begins.
        PlaceLevels(DEFAULT_POS_Y);
    }
}

void PlayerStorage::RestLevels() {
    timer_ = 0;
    PlaceLevels(DEFAULT_POS_Y);
}

void PlayerStorage::PlaceLevels(float levelHeight) {
    for (float index = 0; const Ref<Node> level : spawnPoints_) {
        level->SetLocalPosition(WithY(level->LocalPosition(), index++ * levelHeight));
    }
}

void PlayerStorage::EaseLevels(float levelHeight, float rate) {
    for (float index = 0; const Ref<Node> level : spawnPoints_) {
        // The step depends on the frame time: at 60 frames a second a rise covers 5/60, about 8%,
        // of the remaining way per frame, and a fall about 42%.
        level->SetLocalPosition(Lerp(level->LocalPosition(), kUp * (index++ * levelHeight), Time::Delta() * rate));
    }
}

}  // namespace mall
