// The bag of bonus money, and the small parts of its panel.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Text;

struct MoneyBagConfig {
    // Whether claims count against an allowance, on maps that have the gem option.
    bool useWatchesLimit = true;
    int watchesLimit = 3;
    int watchesRefreshTimeInMinutes = 1440;
    // Only ever shown.
    float noWatchesCashMultiplier = 1.5f;
    int noWatchesGemPrice = 3;
};

// The bag on the floor, where a player who stops on it opens the panel, and also its picture in that panel.
class MoneyBag final : public Component {
public:
    // A bag, a case and a safe; and the same three for when the allowance is used up.
    std::vector<Ref<Node>> viewsDefault, viewsNoRvWatches;

    void RefreshView(int modelIndex, bool rvWatchAvailable) const;

    void OnDisable() override { playerIn_ = false; }
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // The panel was opened on this visit.
    bool playerIn_ = false;
};

// Its presence lets the map's bags be claimed for gems.
class MoneyBagGemOption final : public Component {
public:
    void OnEnable() override;
};

// Shows one set of objects while the allowance lasts, and another after that.
class MoneyBagRvWatchObjectSwitcher final : public Component {
public:
    std::vector<Ref<Node>> objectsDefault, objectsNoWatchAvailable;

    void RefreshViews() const;

    void OnEnable() override { RefreshViews(); }
};

// Writes the config's multiplier into the text beside it.
class MoneyBagNoRvWatchesValueLabel final : public Component {
public:
    MoneyBagConfig config;
    Ref<Text> label;
    std::string prefix, suffix;

    void OnValidate() override;
    void OnEnable() override;
};

}  // namespace mall
