// How the pad of each ownership type looks: its icon and label, and where they sit.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/kinds/ownership_type.h"
#include "engine/scene/node.h"
#include "engine/widgets/picture.h"

namespace mall {

class Image;
class LocalizedText;
class Text;

// A local pose.
struct ObjectData {
    Vec3 scale{1};
    Vec3 position;
    Vec3 rotation;
};

// The face of a first purchase.
struct DefaultData {
    bool isLocalized = true;
    std::string key;  // of the label; the label itself if it is not localized
    Picture iconSprite;
    bool hasPlusObject = false;
    ObjectData rootObjectData, textObjectData, iconObjectData, plusObjectData;
    // 0 keeps the size that the label has.
    float overridenTextWidth = 0;
    float overridenTextHeight = 0;
};

struct UpgradeData {
    Picture iconSprite;
    bool rootSprite = false;  // the icon is shown by the root, not by its own node
    ObjectData rootObjectData, arrowObjectData, iconObjectData;
};

// The parts of one face. Those it lacks are passed over.
struct ApplyDataParameterHolder {
    Ref<Node> root, plus, arrow;
    Ref<Image> iconSpriteRenderer, rootIconSpriteRenderer;
    Ref<Text> labelText;
    Ref<LocalizedText> labelLocalizer;
};

struct PaymentPointDataHolder {
    std::optional<DefaultData> defaultData;
    std::optional<UpgradeData> upgradeData;

    void ApplyData(const ApplyDataParameterHolder& parts, bool isUpgrade) const;
};

using PaymentPointData = std::map<OwnershipType, PaymentPointDataHolder>;

class PaymentPointDataGatherer final : public Component {
public:
    static inline Ref<PaymentPointDataGatherer> Instance;

    PaymentPointData dataGatherPlace;

    // Null for a type without a look; its pad stays as it was built.
    const PaymentPointDataHolder* GetPaymentPointData(OwnershipType type) const;

    void OnCreate() override { Instance = this; }
};

}  // namespace mall
