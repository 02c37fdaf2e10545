// The hub of a map's HUD: rewards that fly to their counters, and the dimmer behind popups.
#pragma once

#include "core/kinds/economy_types.h"
#include "core/kinds/pool_object_type.h"
#include "engine/color.h"
#include "engine/scene/node.h"

namespace mall {

class Animator;
class InAppPurchasePanel;
class RectTransform;
class Text;
class UIElementMover;

// The colours of a price that the player cannot pay, and of one that they can.
struct UIColorData {
    Color negativeRedTextColor = Color::Hex(0xFF8A80);
    Color positiveWhiteTextColor = kWhite;
};

// The strip of counters along the top of the screen.
class UIHeader final : public Component {
public:
    Ref<RectTransform> starTargetPosition, moneyTargetPosition, gemTargetPosition, tokenDestination;
    Ref<Text> mapText;  // optional

    void Start() override;

private:
    Job ShowMapName();
};

class UIManager final : public Component {
public:
    static inline Ref<UIManager> instance;
    static inline Ref<mall::UIHeader> uiHeader;
    static Ref<UIManager> Instance() { return instance; }
    static Ref<mall::UIHeader> UIHeader() { return uiHeader; }

    Ref<mall::UIHeader> uiHeaderInstance;
    Ref<UIElementMover> uiElementMover;
    UIColorData uiColorData;
    // The dimmer: "FadeOut" darkens the screen and "FadeIn" clears it.
    Ref<Animator> backgroundAnimator;
    // The shop, on a map that has one.
    Ref<InAppPurchasePanel> inAppPurchasePanel;

    Ref<Node> GetHeader() const;
    const UIColorData& GetUIColorData() const { return uiColorData; }

    // A burst of icons from the source, or from the middle of the screen. It is credited as it lands, a second
    // later; a prepaid one is credited and flushed at once, and only shown.
    void GiveFlyMoney(int value, Ref<RectTransform> sourceRect = {}, bool prepaid = false);
    void GiveFlyGem(int value, Ref<RectTransform> sourceRect = {}, bool prepaid = false);
    void GiveFlyToken(int value, Ref<RectTransform> sourceRect = {}, bool prepaid = false);
    // Stars, which add to the level as they land.
    void ProgressAdding(int value);
    // Prepaid, in any of the three currencies. Where there is no HUD it is only credited.
    static void GivePrepaid(CurrencyType currencyType, int value, Ref<RectTransform> sourceRect = {});
    static void CreditNow(CurrencyType currencyType, int value);

    // For the moments when the player cannot pay. Does nothing on a map without a shop.
    void OpenCashOffers();

    void ChangeBackgroundToDark();
    void ChangeBackgroundToLight();
    void CloseFade();
    // Has an effect only if the two are siblings.
    void PutBackgroundBehind(const Node& panel);

    void OnValidate() override;
    void OnCreate() override;

private:
    struct Burst;

    void Give(const Burst& burst, int value, Ref<RectTransform> sourceRect, bool prepaid);
    void Fly(Ref<RectTransform> sourceRect, Ref<RectTransform> target, int value, PoolObjectType poolObjectType,
             bool visualOnly);
};

}  // namespace mall
