#pragma once

#include "tutorial/tutorial_manager.h"

namespace mall {

// For every map after the first: only the opening, and the purchase of the first shop.
class OtherMapTutorialManager final : public TutorialManager {
public:
    void OnValidate() override { ValidateOpening(); }

private:
    Routine StartSequence() override;
    void CheckMustTutorials() override;
    Routine AfterShopOpen() override;

    bool IsOpened() const;
    bool OwnsLaterShop() const;
    void StartFromNothing();
};

}  // namespace mall
