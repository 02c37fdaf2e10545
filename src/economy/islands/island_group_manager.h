// Runs the islands map: opens the islands that are reached, plays the arrival at a new one, and leaves for a map.
//
// There is one in each map's overlay and one in the last scene, where no map's managers exist.
#pragma once

#include <string_view>

#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"
#include "ui/effects/placers.h"

namespace mall {

class Island;
class IslandGroup;
class IslandPanel;
class TouchCamera;

// Marks the camera of the islands map.
class IslandCam final : public Component {
public:
    static inline Ref<IslandCam> instance;

    void OnEnable() override { instance = this; }
};

class LookAtIslandCamera final : public LookAtCamera {
public:
    void Start() override { cameraTransform = IslandCam::instance->node(); }
};

class IslandGroupManager final : public Component {
public:
    // The highest map whose arrival has been shown.
    static constexpr std::string_view kLastOpenedMapPref = "lastOpenedMap";

    static inline Ref<IslandGroupManager> instance;
    // The island to mark as completed at the next showing, or -1.
    static inline PerRun<int> mapNeedAnimIndex{-1};

    Ref<IslandGroup> islandGroup;
    Ref<IslandCam> islandCam;
    Ref<TouchCamera> touchCamera;
    Ref<IslandPanel> islandPanel;
    // Shown when the controls are switched off on the way back to the game. It is what switches them on again.
    Ref<Node> enablerButton;
    // Hidden while the map is animating: the way out, and a lesson's hand.
    std::vector<Ref<Node>> idleObjects;
    Ref<Node> loadingScreen;  // optional
    bool enableDebugLogs = false;

    // Before the map is left for the loading scene.
    Event<> onMapSceneLoaded;

    bool isAniming() const { return isAniming_; }
    int currentStage() const { return currentStage_; }

    // Opens the panel of a tapped island, unless it is covered or the map is busy.
    void Pick(Island& island) const;
    // The map under the overlay is returned to rather than loaded, unless it has just been prestiged.
    void LoadGame(int stage, bool prestiged, bool hideOverlay);
    // By way of the loading scene.
    static void LoadGameStatic(int stage);
    static void MapUpdate(int lastOpenedStage);  // flushes

    // The camera stays off while a lesson locks it.
    void SetEnableTouchCameraComponents(bool enable = true) const;
    void SetEnableTouchCameraComponentsDelayed();
    void SwitchControlsOff() const;

    void OnValidate() override;
    void OnEnable() override;

private:
    Routine SetUp();
    Routine GetUnlockRoutine(int stage);
    void SetAniming(bool animing);
    int LoadStage(std::string_view key, int fallback) const;
    void Debug(std::string_view line) const;

    int currentStage_ = 0;
    bool isAniming_ = false;
};

}  // namespace mall
