/*
 * Copies the stored look of an ownership type onto the parts of a pad. The gatherer finds the
 * holder for a type, and ApplyData picks the first-purchase or the upgrade data and writes poses,
 * sprites and label. Parts that a face lacks are skipped.
 */
#include "economy/ownership/payment_point_data.h"

#include "core/localization.h"
#include "engine/log.h"
#include "engine/widgets/image.h"

namespace mall {
namespace {

void Pose(Ref<Node> node, const ObjectData& pose) {
    if (node) node->SetLocalScale(pose.scale).SetLocalPosition(pose.position).SetLocalEulerAngles(pose.rotation);
}

void ApplyLabel(const DefaultData& data, const ApplyDataParameterHolder& parts) {
    if (!parts.labelText) return;
    RectTransform& box = parts.labelText->rect();
    // Width and height are overridden separately: 120 and 0 on a label of 200 by 50 give 120 by
    // 50.
    box.SetSize({data.overridenTextWidth != 0 ? data.overridenTextWidth : box.Size().x,
                 data.overridenTextHeight != 0 ? data.overridenTextHeight : box.Size().y});
    Pose(box.node(), data.textObjectData);
    // Without a localizer the key itself becomes the text, even for a localized label.
    if (data.isLocalized && parts.labelLocalizer) {
        parts.labelLocalizer->SetKey(data.key);
    } else {
        parts.labelText->text = data.key;
    }
}

void Apply(const DefaultData& data, const ApplyDataParameterHolder& parts) {
    Pose(parts.root, data.rootObjectData);
    ApplyLabel(data, parts);
    Pose(parts.plus, data.plusObjectData);
    // Set both ways, so a plus left on in the scene goes off for a type without one.
    if (parts.plus) parts.plus->SetActive(data.hasPlusObject);
    if (const Ref<Image> icon = parts.iconSpriteRenderer) {
        Pose(icon->node(), data.iconObjectData);
        icon->sprite = data.iconSprite;
    }
}

void Apply(const UpgradeData& data, const ApplyDataParameterHolder& parts) {
    Pose(parts.root, data.rootObjectData);
    Pose(parts.arrow, data.arrowObjectData);
    if (const Ref<Image> icon = parts.iconSpriteRenderer) {
        Pose(icon->node(), data.iconObjectData);
        icon->sprite = data.iconSprite;
        // Both images get the same sprite, but this flag enables just one of them, so the icon
        // does not show twice.
        icon->SetEnabled(!data.rootSprite);
    }
    if (const Ref<Image> rootIcon = parts.rootIconSpriteRenderer) {
        rootIcon->sprite = data.iconSprite;
        rootIcon->SetEnabled(data.rootSprite);
    }
}

}  // namespace

// If the data for the wanted face is missing, it logs an error and leaves the parts untouched.
void PaymentPointDataHolder::ApplyData(const ApplyDataParameterHolder& parts, bool isUpgrade) const {
    if (isUpgrade) {
        if (!upgradeData) return Log::Error("Upgrade data is null, cannot apply upgrade transform data!");
        Apply(*upgradeData, parts);
    } else {
        if (!defaultData) return Log::Error("Default data is null, cannot apply default transform data!");
        Apply(*defaultData, parts);
    }
}

const PaymentPointDataHolder* PaymentPointDataGatherer::GetPaymentPointData(OwnershipType type) const {
    const auto entry = dataGatherPlace.find(type);
    // Points into the map, so it holds only as long as that entry is not removed.
    return entry != dataGatherPlace.end() ? &entry->second : nullptr;
}

}  // namespace mall
