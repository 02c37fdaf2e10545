/*
 * Keeps a look in step with the current stage: it waits for Playerstats, applies the look once,
 * then subscribes to changes. Both ways end in Show, which limits the stage and drops repeats.
 */
#include "economy/maps/stage_decorator.h"

#include <algorithm>

#include "core/static_routines.h"
#include "economy/maps/playerstats.h"
#include "engine/log.h"
#include "engine/widgets/image.h"

namespace mall {

Routine StageDecorator::FollowStage() {
    co_await StaticRoutines::WaitUntilOptimized(Playerstats::Instance);
    Refresh();
    stageWatch_ = Playerstats::instance->onCurrentStageChange.Add(this, &StageDecorator::RefreshEvent);
}

void StageDecorator::Refresh() { Show(Playerstats::instance->currentStage(), false); }

void StageDecorator::RefreshEvent(int currentStage) {
    Log::Warning("refresh event call: {}", currentStage);
    Show(currentStage, true);
}

void StageDecorator::Show(int stage, bool eventCall) {
    // With levels 0 to 3, stage 7 shows 3 and stage -1 shows 0.
    const int level = std::min(maxTracedLevel, std::max(stage, minTracedLevel));
    // Going from stage 5 to 6 with a maximum of 3 stays at level 3, so neither the look nor
    // OnRefreshed is triggered.
    if (std::exchange(currentLevelIndex_, level) == level) return;
    RefreshBehaviour(level, eventCall);
    OnRefreshed.Raise(level);
}

void StageSpriteDecorator::OnValidate() {
    Require(imageRef && !spriteList.empty(), "a stage sprite needs an image and sprites");
    // Three sprites give a maximum of 2, which keeps the lookup by level inside the list.
    maxTracedLevel = static_cast<int>(spriteList.size()) - 1;
}

void StageSpriteDecorator::RefreshBehaviour(int levelIndex, bool) { imageRef->sprite = spriteList.at(levelIndex); }

}  // namespace mall
