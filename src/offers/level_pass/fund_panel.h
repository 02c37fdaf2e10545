// The scrolling track of the level pass: its rows, and the three prizes of each.
//
// A prize is claimed once for each map, and a prestige does not bring it back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/widgets/scroll_view.h"
#include "offers/level_pass/fund_config.h"

namespace mall {

class Button;
class CanvasGroup;
class Image;
class Text;

// One prize. It lies somewhere below its row.
class FundPrizeHolder final : public Component {
public:
    FundPassType fundPassType = FundPassType::Free;
    Ref<Image> fundPrizeImage;
    Ref<Text> fundPrizeText;
    Ref<Button> claimButton;
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> lockObject, darkBG, lightBG, checkMark, shine;

    // Others only read these.
    FundPrizeType prizeType = FundPrizeType::Empty;
    std::string prizeValue;
    bool claimed = false;

    bool isCurrency() const { return IsCurrency(prizeType); }
    bool GetIsClaimed() const;

    // Also reads whether it has been claimed.
    void SetPrizeType(FundPrizeType type);
    void SetPrizeValue(std::string value);
    void SetPrizeText() const;
    // A prize without a picture is hidden.
    void SetPrizeImage(Picture sprite) const;
    void SetPrizeClaimStatus(bool isClaimed);
    void SetPrizeLockedByLevel(bool locked);

    void ClaimPrize();
    void SaveClaim() const;

    void OnValidate() override;
    void OnCreate() override;

private:
    std::string ClaimKey() const;
    void Pay() const;
};

// One row. It looks at the player's level each time it is shown.
class FundMainPrizeHolder final : public Component {
public:
    Ref<FundPrizeHolder> freePrizeHolder, proPrizeHolder, elitePrizeHolder;
    Ref<Text> levelTM, levelTM2;
    Ref<Node> imageForLevel;  // in place of a number, on the rows that are open from the start
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> closedObject, openedObject;
    // Open above this level.
    int prizeLevel = 0;

    void SetPrizeUnlocked() const;
    void CheckLevel() const;
    void SetPrizeReady() const;

    void OnValidate() override;
    void OnEnable() override;

private:
    std::array<Ref<FundPrizeHolder>, 3> Prizes() const { return {freePrizeHolder, proPrizeHolder, elitePrizeHolder}; }
};

class FundPanel final : public Component {
public:
    std::vector<Ref<FundMainPrizeHolder>> mainPrizeHolders;  // the children of the grid, in order
    Ref<Node> fundNotification;
    Ref<Text> fundNameTM, fundNameTM2;
    // By map number, for maps whose registry entry names no pass.
    std::vector<std::string> foundNames;

    // Scrolling to a row brings it to the view's pivot.
    Ref<ScrollView> scroll;
    Ref<RectTransform> gridTransform;

    // The hint at the next big prize that is out of sight.
    Ref<Node> levelJumpObject;
    Ref<Text> levelJumpText, levelJumpValueText;
    Ref<Button> levelJumpButton;
    float targetY = 0;

    // For the lesson. While it runs, the panel leaves the scrolling alone.
    bool tutorialDone = true;
    Ref<Node> tutorial1, tutorial2;
    Ref<FundPrizeHolder> tutorialPrizeHolder;

    void SetPanel(const std::vector<FundConfig::FundPrizeProperties>& list) const;

    // To the player's level, or with `forceGrid` to the prize of the hint.
    void UpdateGridPosition(bool forceGrid, float time) const;
    void UpdateGridToTargetY() const;
    void ResetToZero() const;

    // False once the level has passed the end of the track.
    bool CheckCanShowNotification() const;
    static bool GetIsClaimed(const std::string& key);
    bool IsAnyProOrEliteClaim() const;

    void OnValidate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float RowY(int row) const { return mainPrizeHolders.at(row)->node().LocalPosition().y; }
    float YForLevel(int level) const;
    void ShowName() const;
};

}  // namespace mall
