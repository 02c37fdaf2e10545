// Five small goals a day. Play anywhere in the mall reports its progress here; a map need not have them.
#pragma once

#include "core/kinds/quest_type.h"
#include "engine/scene/component.h"

namespace mall {

class DailyQuests final : public Component {
public:
    static inline Ref<DailyQuests> instance;
    static Ref<DailyQuests> Instance() { return instance; }

    void AddProgressToDailyQuest(QuestType type, int value);

    void Start() override { instance = this; }
};

}  // namespace mall
