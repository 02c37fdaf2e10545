/*
 * Builds a map's money bag twice over: as a model in the world that the player can touch, and as
 * pictures in a popup that offers the money for an ad or for gems. AddMoneyBag creates the
 * manager, gives it the world bag and the plan, and then has the popup built and its widgets
 * stored in the manager. Both versions use a MoneyBag component with two lists of views, one for
 * the default case and one for when no ad watches are left.
 */
#include "content/prefabs/offers/money_bag.h"

#include "content/models/money.h"
#include "economy/money_bag/money_bag_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "ui/buttons/currency_spend_button.h"

namespace mall::prefabs {

using namespace panels;

namespace {

// Two buttons of this width and a gap of 12 fill the body exactly.
constexpr float kHalfWidth = (kBodyWidth - 12) / 2;

// Springs up when it appears, then breathes to catch the eye.
class Beckon final : public Component {
public:
    void OnEnable() override { StartRoutine(Play()); }
    // The breathing tween loops forever, so it has to be killed here; OnEnable then starts again
    // from scale 0.
    void OnDisable() override { Tweens::Kill(node()); }

private:
    Routine Play() {
        // Cancels a parent scale of kBagScale: the two multiply to 1, so the look settles at its
        // modelled size.
        constexpr float kScale = 1 / MoneyBagManager::kBagScale;
        // Both tweens write the scale of the same node, so the second must wait until this one has
        // finished.
        co_await Tweens::Scale(node(), kScale, 0.4f).From(Vec3(0)).SetEase(Ease::OutBack);
        Tweens::Scale(node(), kScale * 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(kLoopForever, LoopType::Yoyo);
    }
};

// The disc under it tells what it costs: blue for an ad, purple for gems.
MoneyBag& AddBag(Node& parent) {
    Node& node = parent.AddChild("MoneyBag");
    node.Add<BoxCollider>(Vec3(1), kUp / 2.0f).isTrigger = true;
    auto& bag = node.Add<MoneyBag>();
    // Each list gets the sack, the case and the safe in that order. AddPictures keeps the same
    // order, so that an index means the same kind of bag in the world and in the panel; change
    // both together.
    for (const auto& [views, disc] :
         {std::pair{&bag.viewsDefault, tones::kAd.face}, {&bag.viewsNoRvWatches, tones::kGem.face}}) {
        for (const auto model : {models::MoneySack, models::MoneyCase, models::MoneySafe}) {
            views->push_back(AddModel(node, "Look", {}, Model(model, disc)).node().Add<Beckon>().node());
        }
    }
    node.SetActive(false);
    return bag;
}

// The emoji font has no safe.
void PaintSafe(Node& parent) {
    Node& safe = AddBox(parent, "Safe", Sized(124, 128));
    const Slab body = PaintSlab(safe, tones::kDisabled, 18, 10);
    Node& door =
        AddPlate(body.face->node(), "Door", tones::kDisabled.outline, 12, Placement::Fill({12, 12, 12, 12})).node();
    Node& dial = AddBox(door, "Dial", Sized(62, 66));
    AddLabel(PaintSlab(dial, tones::kReward, 31, 5).face->node(), "Sign", "$", Placement::Fill(),
             {.size = 36, .ink = tones::kReward.outline});
}

MoneyBag& AddPictures(Node& body) {
    const Placement room = Sized(kBodyWidth, 190);
    Node& stage = AddBox(body, "Pictures", room);
    auto& pictures = stage.Add<MoneyBag>();
    for (const auto& [views, rays] :
         {std::pair{&pictures.viewsDefault, tones::kReward.face}, {&pictures.viewsNoRvWatches, tones::kGem.face}}) {
        // The empty Picture stands for the safe. It converts to false, so the node returned by
        // AddShowcase is switched off and PaintSafe draws the safe instead.
        for (const Picture& icon : {icons::kMoneyBag, Picture::Emoji("💼"), Picture()}) {
            Node& view = AddBox(stage, "Picture");
            AddShowcase(view, "Showcase", icon, room, rays).node().SetActive(static_cast<bool>(icon));
            if (!icon) PaintSafe(view);
            views->push_back(view);
        }
    }
    return pictures;
}

MoneyBagManager::AdButton AddAdButton(Node& parent, float width) {
    FatButton& button = AddButton(parent, "ClaimForAd",
                                  {.text = "Free", .icon = icons::kAd, .tone = tones::kAd, .at = Sized(width, 72)});
    Node& icon = button.icon->node();
    Node& waiting = AddIcon(*icon.Parent(), "Loading", icons::kHourglass, Sized(40, 40)).node();
    // Puts the hourglass where the icon is among its siblings. Left at the end, it would appear in
    // another place in the button when the two are swapped.
    waiting.SetSiblingIndex(icon.SiblingIndex());
    waiting.SetActive(false);
    return {button, icon, waiting};
}

// Makes one row for each way to pay: ad alone, ad or gems, gems alone. The clicks of the ad
// buttons are connected here, while the gem buttons are just handed to the manager, with a price
// of 0 to begin with.
void AddLayouts(MoneyBagManager& manager, Node& body) {
    const Ref<MoneyBagManager> owner = manager;

    manager.SingleButtonParent = AddRow(body, "AdOnly");
    manager.RewardedButton = AddAdButton(*manager.SingleButtonParent, 260);
    manager.RewardedButton.button->onClick.Add(owner, [owner] { owner->BuyMoneyBagSingleButton(true); });

    manager.DoubleButtonParent = AddRow(body, "AdOrGems");
    manager.gemSpendButton =
        AddSpendButton(*manager.DoubleButtonParent, "ClaimForGems", CurrencyType::Gem, 0, Sized(kHalfWidth, 72));
    manager.DoubleRewardedButton = AddAdButton(*manager.DoubleButtonParent, kHalfWidth);
    manager.DoubleRewardedButton.button->onClick.Add(owner, [owner] { owner->BuyMoneyBagDoubleButton(true); });

    manager.noRvWatchesButtonParent = AddRow(body, "GemsOnly");
    manager.noRvWatchesButton =
        AddSpendButton(*manager.noRvWatchesButtonParent, "ClaimForGems", CurrencyType::Gem, 0, Sized(260, 72));
}

void AddBagPanel(MoneyBagManager& manager, const Interface& ui) {
    const Panel panel = AddPanel(*ui.popupHost, "MoneyBagPanel", {.title = "MONEY BAG", .tone = tones::kBuy});
    panel.close->onClick.Add(manager, &MoneyBagManager::ExitButton);
    manager.MoneyBagCanvas = panel.root;
    // At scale 0 the card is invisible even when the popup is active, so it has to be scaled up on
    // opening.
    manager.MoneyBagPanel = panel.card.SetLocalScale(0);
    manager.titleText = panel.title;
    manager.MoneyBagsParent = AddPictures(panel.body);
    manager.addMoneyText = AddAmount(panel.body, "Amount", icons::kMoney, "", Sized(kBodyWidth, 64)).label;

    auto& hints = panel.body.Add<MoneyBagRvWatchObjectSwitcher>();
    hints.objectsDefault = {AddCaption(panel.body, "Hint", "Finders keepers!", Sized(kBodyWidth, 30)).node()};
    hints.objectsNoWatchAvailable = {
        AddCaption(panel.body, "Hint", "Free bags are back tomorrow.", Sized(kBodyWidth, 30)).node()};
    manager.variantSwitcher = hints;

    AddLayouts(manager, panel.body);
    RegisterPopup(ui, PopupType::MoneyBagPanel, panel.root, {.slides = false});
}

}  // namespace

MoneyBagManager& AddMoneyBag(Node& root, const Interface& ui, const MoneyBagPlan& plan) {
    Node& node = root.AddChild("MoneyBagManager");
    auto& manager = node.Add<MoneyBagManager>();
    if (plan.gemOption) node.Add<MoneyBagGemOption>();
    manager.moneyBag = AddBag(node);
    // The plan's values go in before SetActiveMoneyBag, so that the manager already has its spawn
    // points, ownership and delay when it is called.
    manager.spawnList = plan.spawnPoints;
    manager.ownershipForMoneyBag = plan.after;
    manager.FirstTime = plan.firstAfterSeconds;
    manager.SetActiveMoneyBag(true);
    AddBagPanel(manager, ui);
    return manager;
}

}  // namespace mall::prefabs
