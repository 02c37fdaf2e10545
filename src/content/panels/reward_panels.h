// The panels of the level pass, the daily quests and the daily login, each with its button on the HUD.
// The buttons start hidden. prefabs::AddDailyRewards puts all of this on a map.
#pragma once

#include "content/prefabs/interface.h"

namespace mall {

class ActivationTimer;
class DailyQuestTimer;
class FundPanel;

namespace prefabs {

// The lesson's popup shows the same panel.
FundPanel& AddLevelPassPanel(const Interface& ui, Node& hudButton);
// Wires the timer, and its quests, which must already be listed. Also adds the popup that invites to them.
void AddQuestPanel(const Interface& ui, DailyQuestTimer& timer);
// Wires the timer, and its controller.
void AddDailyLoginWindow(const Interface& ui, ActivationTimer& timer);

}  // namespace prefabs
}  // namespace mall
