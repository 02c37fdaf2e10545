// Bursts of icons that pop out of a point of the HUD and fly into a counter. A burst lasts one second.
#pragma once

#include "core/kinds/pool_object_type.h"
#include "engine/scene/node.h"

namespace mall {

class RectTransform;

class UIElementMover final : public Component {
public:
    // Its own rectangle: the source for callers that have none.
    Ref<RectTransform> rectTransform;
    // Holds the icons in flight.
    Ref<Node> uiElementMoverParent;

    // The kind of icon says what is credited, once, when the burst lands. A value below 1 does nothing.
    void MoveEffect(Ref<RectTransform> startTransform, Ref<RectTransform> targetTransform, int value,
                    PoolObjectType poolObjectType, bool visualOnly);

    void OnValidate() override;

private:
    void KeepIconsInFront(const Node& source, const Node& target);
    RectTransform& TakeIcon(PoolObjectType poolObjectType, Vec2 position);
    void PopMoveTween(RectTransform& icon, const RectTransform& target);
    static void Land(PoolObjectType poolObjectType, int total, bool visualOnly);
};

}  // namespace mall
