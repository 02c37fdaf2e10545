// The three reasons to come back: the level pass, the daily quests and the daily login.
//
// Their prizes are in data/tables. Fund<map number> has three for each level. DailyQuests has a row for each quest, in
// the order of the panel. DailyLogin has whole weeks of days, each with one reward and the seventh with up to three.
#pragma once

#include "content/prefabs/interface.h"

namespace mall {

class OwnershipBase;

namespace prefabs {

// The map must have its economy, ownerships and wardrobe. A new player meets the pass at the first level-up, the
// quests on buying `questsAfter` (without it, not on this map), and the login a day after the first launch.
void AddDailyRewards(Node& root, const Interface& ui, Ref<OwnershipBase> questsAfter);

}  // namespace prefabs
}  // namespace mall
