// Looks that change with the stage.
#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/scene/component.h"
#include "engine/widgets/picture.h"

namespace mall {

class Image;

// Follows the current stage, held within its traced levels, for as long as it is enabled.
class StageDecorator : public Component {
public:
    int minTracedLevel = 0;
    int maxTracedLevel = 0;
    Event<int> OnRefreshed;

    void Refresh();
    void RefreshEvent(int currentStage);

    void OnEnable() override { StartRoutine(FollowStage()); }
    void OnDisable() override { stageWatch_.Remove(); }

protected:
    // `eventCall` is false for the first look after enabling.
    virtual void RefreshBehaviour(int levelIndex, bool eventCall) = 0;

private:
    Routine FollowStage();
    void Show(int stage, bool eventCall);

    int currentLevelIndex_ = -1;
    Subscription stageWatch_;
};

// One sprite for each stage, on the screen or in the world.
class StageSpriteDecorator final : public StageDecorator {
public:
    Ref<Image> imageRef;
    std::vector<Picture> spriteList;

    void OnValidate() override;

private:
    void RefreshBehaviour(int levelIndex, bool eventCall) override;
};

}  // namespace mall
