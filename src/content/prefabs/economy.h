// Money and levels as a map has them. All of this is for use inside a prefab or a scene function.
//
//     const Economy economy = AddEconomy(root, {.player = player});
//     AddLevelUpPanel(ui, {{icons::kBurger, "Burgers"}, {icons::kPizza, "Pizza"}});
//     station.moneyStorage = AddMoneyPile(shop, {2.5f, 0, -1});
//     AddExitDoor(root, {0, 0, 20}, economy);
#pragma once

#include <string>
#include <vector>

#include "economy/levels/exp_data.h"
#include "engine/scene/node.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

class CurrencyManager;
class LockedArea;
class MoneyManager;
class NextStageChanger;
class ProgressConnection;
class ProgressManager;
class Storage;

namespace prefabs {

// The balances, which outlast the scene. For the loading scene, at every visit: that is how Money follows the map.
CurrencyManager& AddCurrencies(Node& root);

struct EconomyOptions {
    // The scene's player unless set.
    Ref<Node> player;
    // The map's entry in the registry unless set.
    ExpData levels;
    std::vector<int> prestigeMultipliers{1, 2, 4};
    int prestigeMultiplierStep = 3;
};
struct Economy {
    Ref<MoneyManager> money;
    Ref<ProgressManager> progress;

    // Hides the object until the map's last milestone is reached.
    void OpenAtMaxLevel(Node& object) const;
};
// The managers of bills, piles, stages, idle earnings and levels. The last milestone allows a prestige.
// The scene must already have its Pool, which gets the bills; add the ownerships afterwards.
Economy AddEconomy(Node& root, const EconomyOptions& options = {});

// ---- Money

// A station's takings, 1.9 wide and 1.8 deep. The save knows it by the names on the way to it: renaming one of
// those nodes loses what lay in it.
Storage& AddMoneyPile(Node& parent, Vec3 at, std::string name = "MoneyStorage");
// What a map starts with, at InitialMoney::kBillValue a bill. It is not saved: the opening lesson starts from a
// whole pile at each try, and takes it away once the mall is open.
Storage& AddStarterPile(Node& parent, Vec3 at, int bills);

// ---- Ways on

struct LevelGatePlan {
    Vec3 at{0};
    float width = 4;
    int level = 1;  // counted from 0
    // Shown when it opens.
    std::vector<Ref<Node>> opens;
};
// A barrier along X that stops the player until the level is reached.
ProgressConnection& AddLevelGate(Node& parent, std::string name, const LevelGatePlan& plan);
// A padlock that names the level, as the player sees it in the first run, and opens nothing.
LockedArea& AddLockSign(Node& parent, std::string name, Vec3 at, int shownLevel);
// In the exit door's own frame, across it and along its Z: the pad that takes a player who stands on it out. The
// arch stands at its far end.
inline constexpr Rect kExitPad{{-1.35f, -1.0f}, {1.35f, 1.8f}};
// An arch to be entered from -Z, which appears at the map's last milestone.
NextStageChanger& AddExitDoor(Node& parent, Vec3 at, const Economy& economy);

}  // namespace prefabs

}  // namespace mall
