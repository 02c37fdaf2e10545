// Asks the store for its review prompt once the player has bought one chosen thing.
#pragma once

#include "engine/scene/component.h"

namespace mall {

class OwnershipBase;

class StoreReviewManager final : public Component {
public:
    // From its first frame on.
    static inline Ref<StoreReviewManager> Instance;

    // Without one the prompt is never asked for.
    Ref<OwnershipBase> triggerOwnership;

    // A failure is logged, and not tried again.
    static void RequestStoreReview();

    void Start() override;
};

}  // namespace mall
