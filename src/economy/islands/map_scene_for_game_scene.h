// The islands as an overlay on the map being played, and the ways into it. The mall goes on beneath.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"

namespace mall {

class Image;
class MapIconDecorator;
class TouchCamera;

// Its node is the overlay: inactive, and so free, while closed.
class MapSceneForGameScene final : public Component {
public:
    // From its first opening on.
    static inline Ref<MapSceneForGameScene> instance;

    // Hidden while the overlay shows.
    std::vector<Ref<Node>> gameObjecstToDisable;
    // Darkens all but the island that the lesson wants pressed.
    Ref<Node> tutorialBlackOut;
    // The ways out of the map and of the island panel, which a lesson withholds.
    Ref<Node> exitButton, closeButton;
    Ref<TouchCamera> touchCamera;

    Event<int> OnTotalMoneyStoredCachedChanged;

    static bool IsActive() { return instance && instance->node().IsActiveInHierarchy(); }
    static bool TutorialCameraLocked() { return instance && instance->tutorialBlackOut->IsActiveInHierarchy(); }

    // What lay in the map's piles as the overlay was opened.
    int totalMoneyStoredCached() const { return totalMoneyStoredCached_; }
    void SetTotalMoneyStoredCached(int value);

    void DecorationUpdate() const;
    void TriggerTutorial(bool completed);

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FollowLesson() const;

    std::vector<Ref<MapIconDecorator>> mapIconDecorators_;
    int totalMoneyStoredCached_ = 0;
};

class MapButton final : public Component {
public:
    static constexpr std::string_view kClickedPref = "MapButtonClicked";

    static inline Ref<MapButton> instance;

    Ref<MapSceneForGameScene> mapScene;

    // Works while the button is hidden, too.
    void MapButtonClick();

    void OnCreate() override { instance = this; }
    void Start() override { Prepare(); }

private:
    Job Prepare();
};

// Offers the first opening of the islands.
class MapTutorialPanel final : public Component {
public:
    static inline PerRun<bool> mapTutorialShown;

    Ref<Node> MapTutorial;
    Ref<MapButton> mapButton;
    std::string mapTutorialKey = "MapTutorial";

    // Shows the offer unless it has been shown before, and answers whether it did.
    bool CheckForTutorial() const;
    void OpenMap() const;

    void Start() override;
};

// Shows the Money icon of the island that is selected as it is enabled.
class MapMoneySpriteDecorator final : public Component {
public:
    Ref<Image> imageRef;

    void OnEnable() override;
};

}  // namespace mall
