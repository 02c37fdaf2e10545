// Five small goals a day. Play anywhere in the mall reports its progress here; a map need not have them.
#pragma once

#include "core/kinds/quest_type.h"
#include "engine/scene/component.h"

namespace mall {

class OwnershipBase;

class DailyQuests final : public Component {
public:
    static inline Ref<DailyQuests> instance;
    static Ref<DailyQuests> Instance() { return instance; }

    void AddProgressToDailyQuest(QuestType type, int value);
    // Counts a purchase: a helper as hired, and any other first level but a stage as a new area.
    void OwnershipProgress(const OwnershipBase& ownership);

    void Start() override { instance = this; }
};

}  // namespace mall
