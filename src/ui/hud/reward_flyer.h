// A few sprites that fly from a point of the world to a counter of a screen. They credit nothing themselves.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/kinds/economy_types.h"
#include "core/kinds/pool_object_type.h"
#include "engine/scene/node.h"

namespace mall {

class RectTransform;
class Text;

class UIManagerBase : public Component {
public:
    using Callback = std::function<void()>;

    Ref<Node> MainCanvas;
    Ref<RectTransform> mainCanvasRect;
    // Where sprites land when a flight names no destination.
    Ref<Node> MoneyHolder, GemHolder;
    PoolObjectType moneyIcon = PoolObjectType::StarUI, gemIcon = PoolObjectType::StarUI;

    virtual std::string MoneySprite() const { return "MoneySprite"; }

    // One sprite for each unit, up to five. The callback runs exactly once: just after the landing, or as soon as
    // the flyer is disabled. With a value below 1 nothing flies and it never runs.
    void EarnMoney(int value, Vec3 pos, Callback completeCallback = {}, Ref<Node> destination = {});
    void EarnGem(int value, Vec3 pos, Callback completeCallback = {}, Ref<Node> destination = {});

    void OnValidate() override;
    void OnDisable() override;

private:
    // What is in the air for one currency.
    struct Flights {
        std::vector<Ref<Node>> sprites;
        std::map<int, Callback> pendingCallbacks;  // by flight number
    };

    void Launch(Flights& flights, int value, Vec3 pos, Callback completeCallback, Ref<Node> destination);
    Routine FlyAndCallBack(Flights* flights, Vec3 pos, Ref<Node> destination, int flight);
    Routine FlySprite(Flights* flights, Vec3 pos, Ref<Node> destination);

    Flights money_, gems_;
    int flightCount_ = 0;
};

// The flyer of the islands screen, which also keeps that screen's counters current.
class MapUIManager final : public UIManagerBase {
public:
    struct CurrencyElement {
        Ref<Text> text;
        CurrencyType type = CurrencyType::Money;
    };

    std::string MapMoneySprite = "MapMoneySprite";
    std::vector<CurrencyElement> currencyElements;

    std::string MoneySprite() const override { return MapMoneySprite; }
    void UpdateCurrencyText(CurrencyType currencyType, int value);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mall
