/*
 * Moves the currency bar among its siblings for a panel, and stores a lasting flag once money
 * reaches a set sum.
 */
#include "ui/hud/currency_ui.h"

#include "engine/storage/prefs.h"

namespace mall {
namespace {

constexpr std::string_view kMoneyTutorialKey = "moneyTutorial";
constexpr int kMoneyTutorialSum = 250;

}  // namespace

void CurrencyUI::OnSiblingChangerPanelOpened() {
    // An index past the last sibling leaves the bar where it is.
    if (siblingIndexToChange < node().Parent()->ChildCount()) node().SetSiblingIndex(siblingIndexToChange);
}

void MoneyUIUpdater::UpdateCurrency(int value) {
    // A value of 249 stops here, 250 sets the flag, and later calls stop at the flag.
    if (value < kMoneyTutorialSum || Prefs::GetInt(kMoneyTutorialKey) != 0) return;
    Prefs::SetInt(kMoneyTutorialKey, 1);
    Prefs::Flush();
}

}  // namespace mall
