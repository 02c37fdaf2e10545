// What a task looks like while it is done. The base morphs meshes with the progress; shops override the six hooks.
#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class MeshRenderer;
class ParticleSystem;

class TaskFixObject : public Component {
public:
    // All their blend shapes are driven together.
    std::vector<Ref<MeshRenderer>> skinMeshRenderers;
    Ref<ParticleSystem> particleSystem;
    // Progress takes the weights from full down to zero.
    bool reverseBlendShape = false;
    bool animateWhenComplete = false;
    // Rising to full weight goes one blend shape after another.
    bool withOrder = false;
    bool playParticleAtComplete = true;

    Event<> OnTaskReadyEvent;
    Event<> OnTaskCompleteEvent;

    virtual void OnTaskReady();
    virtual void OnTaskComplete();
    // The player has come into range; is out of range, in every frame.
    virtual void OnTaskEnter() {}
    virtual void OnTaskExit() {}
    // With the fill's amount, whoever works. A helper's work calls both.
    virtual void OnTaskProgress(float progress);
    virtual void OnTaskProgressHelper(float progress) {}

    // A task with a till among its fix objects rings when the player completes it.
    virtual bool IsCashRegister() const { return false; }

    // These sweep the weights across, and play or stop the particles. A ready call passes over inactive meshes.
    void SetSkinMeshRenderersFull(bool playParticle, bool readyCall);
    void SetSkinMeshRenderersZero(bool playParticle, bool readyCall = true);
    Routine SetSkinMeshRenderersFullWithOrder();

protected:
    // From completion until the task is ready again.
    bool taskAlreadyComplete = false;

private:
    void AnimateCompletion();
    void Sweep(float from, float to, bool playParticle, bool activeOnly);
};

// Swings the first blend shape up and down twice in the course of the task.
class BlendLoopTaskFixObject : public TaskFixObject {
public:
    std::vector<Ref<MeshRenderer>> blendLoops;

    void OnTaskProgress(float progress) override;
};

}  // namespace mall
