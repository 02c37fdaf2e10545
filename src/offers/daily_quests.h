// Five small goals a day, a prize for each and a final one for all five. Play anywhere in the mall reports its progress
// here; a map need not have them, and the first keeps them inactive until its lessons are over.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/kinds/quest_type.h"
#include "engine/color.h"
#include "engine/event.h"
#include "engine/widgets/picture.h"
#include "ui/popups/popup_manager.h"

namespace mall {

class Button;
class DailyQuestBar;
class Image;
class OwnershipBase;
class Text;

class DailyQuests final : public Component, public IUIOpenObjectHaver {
public:
    static constexpr int kQuestCount = 5;  // one of each type

    struct Quest {
        enum class PrizeType { Gem, Money, Token };  // Money pays nothing

        std::string questString;  // that of EarnXMoney has an X for its target
        QuestType type = QuestType::NotDefined;
        int questTarget = 0;
        PrizeType prizeType = PrizeType::Gem;
        int prize = 0;
        std::vector<std::string> adjustTokens;  // by the number of renewals
    };

    // From its first frame on.
    static inline Ref<DailyQuests> instance;
    static Ref<DailyQuests> Instance() { return instance; }
    static bool panelActive() { return instance && instance->panel && instance->panel->IsActiveSelf(); }
    // Whether the player has ever been invited to the quests.
    static bool dailyTutorialShown();

    std::vector<Quest> firstDayQuests;  // the same five come back every day
    std::vector<Ref<DailyQuestBar>> questBars;
    int questFinalCollectPrize = 5;  // gems
    std::vector<std::string> finalPrizeAdjustTokens;

    // Without a panel the quests only count.
    Ref<Node> panel;
    Ref<Node> notification;
    // Nothing counts while the HUD entry is hidden on a HUD that shows.
    Ref<Node> DailyButtonBg, mainCanvas;
    Ref<Text> progressTM;
    Ref<Image> progressFill;
    Ref<Node> mainDiamondIcon;
    Ref<Button> goButton, claimButton;
    Ref<Image> backgroundImage;
    Picture backgroundSprite;
    Color backgroundColor;

    std::array<int, kQuestCount> dailyQuestProgress{};  // by type
    bool isDailyActive = false;
    bool dailyOpened = false;
    bool notif = false;  // the final prize can be claimed
    int currentDay = 1;  // set by the timer

    Event<> OnDailyOpened, OnDailyClosed;

    void AddProgressToDailyQuest(QuestType type, int value);
    // Counts a purchase: a helper as hired, and any other first level but a stage as a new area.
    void OwnershipProgress(const OwnershipBase& ownership);

    // Invites a player who has never opened the panel, and answers whether it did.
    bool CheckForTutorial();
    void OpenDailyPanel();
    void ClosePanel();
    void OpenObjects(bool activate) override;
    // The final prize.
    void ClaimPrize();

    void NewQuests();
    // The overall bar and the final prize.
    void SetBarProgress();
    // The badge.
    void CheckDoneQuests() const;

    void OnValidate() override;
    void Start() override;

private:
    void LoadProgress();
    void GetSavedQuests();
    void TrySetupQuests();
    void ShowAndSaveQuests() const;
    void ResetProgresses();
    void UpdateQuestBars();
    void ShowEntry();
};

// One quest's row of the panel. Its place among its siblings is its slot.
class DailyQuestBar final : public Component {
public:
    Ref<Text> infoTM, prizeTM, progressTM;
    Ref<Image> progressFill, iconImage;
    Ref<Button> goButton, claimButton;
    Ref<Node> notCompletedObject, completedObject, claimedObject, notCompletedFill, completedFill;

    // Others only read these.
    DailyQuests::Quest currentQuest;
    bool notif = false;  // its prize can be claimed

    void SetBar(DailyQuests::Quest quest);
    void SetBarProgress(int current);
    bool CheckIsCollected() const;
    void ClaimPrize();

    void OnValidate() override;

private:
    void ShowState(bool isDone);
};

}  // namespace mall
