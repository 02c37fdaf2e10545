// A map's bag of bonus money, with its panel. For use inside a prefab or a scene function.
#pragma once

#include <vector>

#include "content/prefabs/interface.h"

namespace mall {

class MoneyBagManager;
class OwnershipBase;

namespace prefabs {

struct MoneyBagPlan {
    // Clear floor, 2.2 across. Each counts from when it is first active, so one may lie in a zone yet to be bought;
    // at least one must be open when the first bag is due.
    std::vector<Ref<Node>> spawnPoints;
    // The first bag comes that many seconds after this is owned.
    Ref<OwnershipBase> after;
    int firstAfterSeconds = 45;
    bool gemOption = true;
};

MoneyBagManager& AddMoneyBag(Node& root, const Interface& ui, const MoneyBagPlan& plan);

}  // namespace prefabs

}  // namespace mall
