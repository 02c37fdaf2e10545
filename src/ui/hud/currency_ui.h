// The bar of currency counters, and the hooks of its single counters.
#pragma once

#include "engine/scene/node.h"

namespace mall {

class Text;

// A panel may lift the bar in the drawing order for as long as it is open.
class CurrencyUI final : public Component {
public:
    // From its first frame on.
    static inline Ref<CurrencyUI> instance;
    static Ref<CurrencyUI> Instance() { return instance; }

    int normalSiblingIndex = 0;  // where the scene put it
    int siblingIndexToChange = 0;
    Ref<Node> moneyUI, gemUI, ticketUI;

    void OnSiblingChangerPanelOpened();
    void OnSiblingChangerPanelClosed() { node().SetSiblingIndex(normalSiblingIndex); }

    void OnValidate() override { normalSiblingIndex = node().SiblingIndex(); }
    void Start() override { instance = this; }
};

class CurrencyUIUpdater : public Component {
public:
    Ref<Text> currencyText;

    virtual void UpdateCurrency(int value) {}
};

class GemUIUpdater final : public CurrencyUIUpdater {};
class TicketUIUpdater final : public CurrencyUIUpdater {};

// Records, once, that the player has held a fair sum.
class MoneyUIUpdater final : public CurrencyUIUpdater {
public:
    void UpdateCurrency(int value) override;
};

}  // namespace mall
