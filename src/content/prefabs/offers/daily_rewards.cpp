/*
 * Adds the three daily offers, level pass, quests and login rewards, to a map, with their panels.
 * Quests and login rewards are read from CSV tables, and a missing cell or an unknown kind throws
 * a WiringError while the map is being built. The pass button and the quests stay hidden behind a
 * Reveal, which waits for a condition and then switches them on. The login controller instead
 * joins the list of start popups under a low rank.
 */
#include "content/prefabs/offers/daily_rewards.h"

#include "content/panels/reward_panels.h"
#include "content/panels/words.h"
#include "content/prefabs/people/wardrobe.h"
#include "core/database/data_set.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/map_registry.h"
#include "economy/ownership/ownership_base.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "offers/daily_login/daily_login_controller.h"
#include "offers/daily_quest_timer.h"
#include "offers/daily_quests.h"
#include "offers/level_pass/fund_manager.h"

namespace mall::prefabs {

using namespace panels;

namespace {

// After the camera's opening shows, and after any other offer.
constexpr int kDailyLoginRank = -100;

// Switches a node on, for good, once its time has come.
class Reveal final : public Component {
public:
    // Hides the node at once, so that it isn't seen before the first check. The component must sit
    // on a node other than the hidden one or its children, or its own routine would be switched
    // off too.
    Reveal(Node& hidden, std::function<bool()> isDue) : hidden_(hidden), isDue_(std::move(isDue)) {
        hidden.SetActive(false);
    }

    void Start() override { StartRoutine(Watch()); }

private:
    Routine Watch() {
        // The routine ends after the switch, so the node isn't hidden again should the condition
        // turn false later.
        co_await StaticRoutines::WaitUntilOptimized(isDue_);
        hidden_->SetActive(true);
    }

    Ref<Node> hidden_;
    std::function<bool()> isDue_;
};

// The first lessons end with the first level.
bool IsPastFirstLessons() {
    // The level alone isn't enough, as it is looked up afresh after a move: a player on map 1 at
    // level 0 is long past the lessons. The map index and the prestige count cover that.
    return SaveManager::GetCurrentMapIndex() > 0 || SaveManager::GetPrestigeCount() > 0 ||
           SaveManager::LoadProgressLevel(ProgressType::Level) > 0;
}

DataSet ReadTable(const std::string& id) { return DataSet({.id = id, .dataAsset = "tables/" + id + ".csv"}); }

// The reference points into the table, so the table must outlive it. Don't pass a temporary.
const DataCell& Cell(const DataSet& table, const std::string& row, std::string_view column) {
    if (const DataCell* cell = table.Find(row, column)) return *cell;
    throw WiringError(Format("Daily rewards: {0}, row {1}: has no {2}", table.Asset(), row, column));
}

template <Enum Kind>
Kind Named(const DataSet& table, const std::string& row, const std::string& name) {
    // The text must name a value of the enum. The error tells the table and the row, so that a
    // typing slip in the data can be found.
    if (const std::optional<Kind> kind = ParseEnum<Kind>(name)) return *kind;
    throw WiringError(Format("Daily rewards: {0}, row {1}: names the unknown kind {2}", table.Asset(), row, name));
}

// ---- Level pass

void AddLevelPass(Node& root, const Interface& ui) {
    using enum FundPrizeType;
    auto& pass = root.AddChild("LevelPass").Add<FundManager>();
    pass.fundDictionary = FundManager::AllKinds();
    pass.fundConfig = {
        .spriteDictionary = {{Money, MapRegistry::MoneySpriteOr(SaveManager::GetCurrentMapIndex(), icons::kMoney)},
                             {Gem, icons::kGem},
                             {Token, icons::kCoin}},
        .skinConfig = Skins(),
        .freeSkinPrize = std::string(kLevelPassSkin),
        .eliteSkinPrize = std::string(kLevelPassSkin)};
    pass.panelStageParent = pass.node().AddChild("Stages");
    // One stage for each map up to and including the current one: at index 2 there are three.
    for (int map = 0; map <= SaveManager::GetCurrentMapIndex(); ++map) pass.panelStageParent->AddChild("Stage");

    FatButton& button = AddHudButton(*ui.leftColumn, Words("pass_button"), icons::kCrown, PopupType::FundPanel);
    pass.fundPanel = AddLevelPassPanel(ui, button.node());
    // The watch runs on the pass's own node, which stays on while the button is off.
    pass.node().Add<Reveal>(button.node(), IsPastFirstLessons);
}

// ---- Quests

std::vector<DailyQuests::Quest> ReadQuests() {
    const DataSet table = ReadTable("DailyQuests");
    std::vector<DailyQuests::Quest> quests;
    for (const std::string& type : table.Entries()) {
        // The target is used twice, as the number to reach and inside the quest's text, so the two
        // can't disagree.
        const int target = Cell(table, type, "target").integer;
        // The row's name does two jobs: it picks the text, under "quest_" and the name, and it
        // must be the name of a QuestType. A new row therefore needs both.
        quests.push_back(
            {.questString = LocalizationManager::GetFormatted("quest_" + type, {target}),
             .type = Named<QuestType>(table, type, type),
             .questTarget = target,
             .prizeType = Named<DailyQuests::Quest::PrizeType>(table, type, Cell(table, type, "prizeType").text),
             .prize = Cell(table, type, "prize").integer});
    }
    return quests;
}

void AddQuests(Node& root, const Interface& ui, Ref<OwnershipBase> after) {
    // The gate stays active and carries the Reveal, while the quests and their timer wait on the
    // child.
    Node& gate = root.AddChild("DailyQuests");
    Node& node = gate.AddChild("Quests");
    auto& quests = node.Add<DailyQuests>();
    quests.firstDayQuests = ReadQuests();
    quests.questFinalCollectPrize = 10;

    auto& timer = node.Add<DailyQuestTimer>();
    timer.dailyQuests = quests;
    AddQuestPanel(ui, timer);
    // Either condition is enough. The second is for players who haven't seen the lesson yet, and
    // is skipped when no ownership was given. The reference is captured by value, since the check
    // outlives this function.
    gate.Add<Reveal>(node, [after] { return DailyQuests::dailyTutorialShown() || (after && after->Owned); });
}

// ---- Login

// From a word such as Gem_5 in that row of the table.
DailyLoginRewardDefinition ReadReward(const DataSet& table, const std::string& row, const std::string& word) {
    using enum DailyLoginRewardType;
    // The word is split into a kind and a value. For a word that can't be read, the error quotes
    // the part before the first underscore: Gems_5 is reported as Gems.
    const std::optional<DailyLoginRewardWord> read = ParseDailyLoginRewardWord(word);
    if (!read) {
        throw WiringError(Format("Daily rewards: {0}, row {1}: names the unknown kind {2}", table.Asset(), row,
                                 Split(word, '_').front()));
    }
    DailyLoginRewardDefinition reward{.rewardType = read->type, .rewardValue = read->value};
    switch (reward.rewardType) {
        case Gem: reward.icon = icons::kGem; break;
        case Token: reward.icon = icons::kCoin; break;
        // Cart, board and horse, in the same order as the booster's own vehicles.
        case Booster: reward.BoosterList = {Picture::Emoji("🛒"), icons::kSkateboard, Picture::Emoji("🎠")}; break;
        case MoneyBag:
            // Goes on to the larger of the registry's count and the current index plus one, so the
            // list can be indexed by the current map even where the registry falls short: a count
            // of 1 at index 2 still gives three pictures.
            for (int map = 0; map < MapRegistry::CountOr(1) || map <= SaveManager::GetCurrentMapIndex(); ++map) {
                reward.MoneyList.push_back(MapRegistry::MoneySpriteOr(map, icons::kMoney));
            }
            break;
        case Skin:
            reward.skinID = kDailyLoginSkin;
            // The skin must be in the wardrobe, as its entry is used without a check.
            reward.icon = Skins().GetSkinConfig(kDailyLoginSkin)->skinSprite;
            break;
    }
    return reward;
}

// The weeks come round again, and a skin is new only once.
bool IsSkinOwned(const DailyLoginRewardDefinition& reward) {
    return reward.rewardType == DailyLoginRewardType::Skin && SaveManager::LoadSkinStatus(reward.skinID) == 1;
}

std::vector<DailyLoginRewardsSetConfig> ReadWeeks() {
    const DataSet table = ReadTable("DailyLogin");
    std::vector<DailyLoginRewardsSetConfig> weeks;
    for (int days = 0; const std::string& row : table.Entries()) {
        // The count starts at 0, so the first row opens a week and weeks.back() below always has
        // one to return. A new week follows after kDays rows, and the last may be shorter.
        if (days++ % DailyLoginRewardsSetConfig::kDays == 0) weeks.emplace_back();
        DailyLoginRewardConfig& day = weeks.back().rewardsInSet.emplace_back();
        for (const std::string& word : Split(Cell(table, row, "rewards").text, ' ')) {
            // Skins already owned are left out while the table is read. The day itself stays, if
            // need be with no rewards, so that the days after it don't move up.
            if (const auto reward = ReadReward(table, row, word); !IsSkinOwned(reward))
                day.rewardsDefinitions.push_back(reward);
        }
    }
    return weeks;
}

void AddLogin(Node& root, const Interface& ui) {
    Node& node = root.AddChild("DailyLogin");
    auto& controller = node.Add<DailyLoginRewardsController>();
    // The check is made once, here, unlike the Reveal's: a player who finishes the first lessons
    // during play gets a true value when this is next built.
    controller.config = {.weeklyRewards = ReadWeeks(), .showOnAppStartWhenRewardReady = IsPastFirstLessons()};
    // The rank is the key, so another popup registered under the same one would replace this.
    ui.startPopups->popUpPriorityDict[kDailyLoginRank] = controller;
    node.Add<DailyLoginRewardsLarkfieldController>();

    auto& timer = node.Add<ActivationTimer>();
    timer.dailyLoginRewardsController = controller;
    node.Add<DailyLoginActivator>();
    AddDailyLoginWindow(ui, timer);
}

}  // namespace

// The pass goes in first, then the quests, then the login. An error in a table leaves through
// here, so the parts after it aren't added.
void AddDailyRewards(Node& root, const Interface& ui, Ref<OwnershipBase> questsAfter) {
    AddLevelPass(root, ui);
    AddQuests(root, ui, questsAfter);
    AddLogin(root, ui);
}

}  // namespace mall::prefabs
