#include "offers/daily_quests.h"

#include <string>

#include "economy/ownership/ownership_base.h"
#include "engine/storage/prefs.h"

namespace mall {

void DailyQuests::AddProgressToDailyQuest(QuestType type, int value) {
    if (type == QuestType::NotDefined) return;
    const std::string key = "QuestProgress" + std::to_string(static_cast<int>(type));
    Prefs::SetInt(key, Prefs::GetInt(key) + value);
}

void DailyQuests::OwnershipProgress(const OwnershipBase& ownership) {
    if (ownership.ownershipType == OwnershipType::Stage) return;
    if (ownership.isHelper) {
        AddProgressToDailyQuest(QuestType::HireAHelper, 1);
    } else if (ownership.level == 1) {
        AddProgressToDailyQuest(QuestType::UnlockNewArea, 1);
    }
}

}  // namespace mall
