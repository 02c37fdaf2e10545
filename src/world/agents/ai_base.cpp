#include "world/agents/ai_base.h"

#include <algorithm>

#include "core/static_routines.h"

namespace mall {

void AIBase::OnDisable() {
    if (AIManager::instance) AIManager::instance->RemoveAI(this);
}

void AIBase::Register() {
    if (AIManager::instance) AIManager::instance->AddAI(this);
}

// An agent that woke with the scene was enabled before the manager's first frame.
Routine AIBase::RegisterOnceManagerIsUp() {
    co_await StaticRoutines::wait_01;
    Register();
}

void AIManager::AddAI(Ref<IAIBase> ai) {
    std::erase_if(aiList, [](Ref<IAIBase> listed) { return !listed; });
    if (std::ranges::find(aiList, ai) == aiList.end()) aiList.push_back(ai);
}

}  // namespace mall
