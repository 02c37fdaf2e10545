#include "offers/daily_quests.h"

#include <string>

#include "engine/storage/prefs.h"

namespace mall {

void DailyQuests::AddProgressToDailyQuest(QuestType type, int value) {
    if (type == QuestType::NotDefined) return;
    const std::string key = "QuestProgress" + std::to_string(static_cast<int>(type));
    Prefs::SetInt(key, Prefs::GetInt(key) + value);
}

}  // namespace mall
