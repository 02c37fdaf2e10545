// An ownership whose purchase ends with a choice among looks for its station. The saved value is the number of the
// chosen option, counted from 1. With fewer than two options it is bought like any other.
#pragma once

#include <string>
#include <vector>

#include "economy/ownership/ownership_base.h"
#include "engine/widgets/picture.h"

namespace mall {

// Its connected object is the look.
struct ShopOption : OwnershipConnection {
    int StarMultiplier = 1;   // the stars that choosing it gives
    int MoneyMultiplier = 1;  // only shown
    bool IsSpecial = false;   // costs an ad or gems
    int GemCost = 3;
    Picture Icon;
    Picture lookSwatch;  // optional, behind the icon: a sample of the look
    std::string stationName;
    Picture stationBrandIcon;  // optional
    Picture stationTag;
};

class OwnershipWithOptions final : public OwnershipBase {
public:
    static inline Ref<OwnershipWithOptions> lastPaidOwnership;

    // In the order shown, the premium one last.
    std::vector<ShopOption> options;
    // Hidden from the first preview on.
    std::vector<Ref<Node>> previewDisables;

    // What the camera holds on during the choice: the area, unless set.
    Ref<Node> optionFocusTransform;
    Vec3 offsetForNewUpgradePanel{0, 0, -3};
    bool rotateCamera = false;
    Vec3 rotateCamOffset;

    Event<> OnOwnershipPaid;
    // The level and the option's number, after a choice or a late upgrade; not after a restore.
    Event<int, int> OnOptionChosen;

    int OptionCount() const { return static_cast<int>(options.size()); }
    bool HasChoice() const { return OptionCount() > 1; }
    // 0 until one is chosen.
    int CurrentOptionNo() const { return currentOptionNo_; }
    // Paid for, with the choice still to be made.
    bool IsChoosing() const { return awaitsUnlock_; }

    // Holds the camera on the station until ReleaseCamera.
    void OnOptionsPanelOpened();
    void ReleaseCamera() { waitForOptionClick_ = false; }
    // Both count from 0 and ignore an index out of range.
    void SelectOption(int selectedOptionIndex, bool isJustBought);
    void PreviewOption(int selectedOptionIndex);
    void SetNormalOptionsMoneyAs2x();

    void OwnershipPaid(bool isUpgrade) override;
    void UnlockOwnership(bool isJustBought) override;

    void OnValidate() override;
    void OnCreate() override;
    void Start() override;

private:
    bool HasOption(int optionIndex) const { return optionIndex >= 0 && optionIndex < OptionCount(); }
    void HideLooks(Ref<Node> except = {});
    void HideLowerLevelLooks();
    void OnQuit();

    int currentOptionNo_ = 0;
    bool awaitsUnlock_ = false;
    bool waitForOptionClick_ = true;
};

}  // namespace mall
