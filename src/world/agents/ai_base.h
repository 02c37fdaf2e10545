// What customers and staff have in common: a status, and a place in the scene's register of agents.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace mall {

class AIMovement;
class Animator;

struct AIStatus {
    enum class Status { Idle, Moving, InAction };
};

// Whatever the AIManager can list.
class IAIBase {
public:
    virtual ~IAIBase() = default;
};

// The agent that owns the animator. The AIMovement beside it tells it of every change of status.
class IAIState {
public:
    virtual ~IAIState() = default;

    virtual void ChangeState(AIStatus::Status newStatus) = 0;
    virtual Ref<Animator> GetAnimator() const = 0;
};

class IAIMovementHaver {
public:
    virtual ~IAIMovementHaver() = default;

    virtual Ref<AIMovement> Movement() const = 0;
};

// Registered while it is enabled. An agent that overrides the callbacks without calling these stays off the register.
class AIBase : public Component, public IAIBase {
public:
    AIStatus::Status currentStatus = AIStatus::Status::Idle;

    virtual void ChangeState(AIStatus::Status newStatus) { currentStatus = newStatus; }

    void OnEnable() override { Register(); }
    void Start() override { StartRoutine(RegisterOnceManagerIsUp()); }
    void OnDisable() override;

private:
    void Register();
    Routine RegisterOnceManagerIsUp();
};

// The scene's agents, each once, in the order they joined.
class AIManager final : public Component {
public:
    static inline Ref<AIManager> instance;
    static Ref<AIManager> Instance() { return instance; }

    std::vector<Ref<IAIBase>> aiList;

    void AddAI(Ref<IAIBase> ai);
    void RemoveAI(Ref<IAIBase> ai) { std::erase(aiList, ai); }

    void Start() override { instance = this; }
};

}  // namespace mall
