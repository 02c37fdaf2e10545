/*
 * Moves the blend shapes of a task's meshes in step with its state. OnTaskReady sweeps them to the
 * starting look, OnTaskProgress sets them straight from the fill's amount, and OnTaskComplete may
 * play one last sweep to the finished look. In the base class taskAlreadyComplete keeps late
 * progress from writing over the weights until the next OnTaskReady.
 */
#include "world/tasks/task_fix_object.h"

#include <cmath>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

constexpr float kFull = MeshRenderer::kFullWeight;
constexpr float kSweepSeconds = 0.3f;

void SetAllWeights(MeshRenderer& mesh, float weight) {
    for (int shape = 0; shape < mesh.BlendShapeCount(); ++shape) mesh.SetBlendShapeWeight(shape, weight);
}

}  // namespace

void TaskFixObject::OnTaskReady() {
    if (!reverseBlendShape) {
        SetSkinMeshRenderersZero(false, true);
    } else if (withOrder) {
        StartRoutine(SetSkinMeshRenderersFullWithOrder());
    } else {
        SetSkinMeshRenderersFull(false, true);
    }
    taskAlreadyComplete = false;
    OnTaskReadyEvent.Raise();
}

void TaskFixObject::OnTaskComplete() {
    if (animateWhenComplete) AnimateCompletion();
    taskAlreadyComplete = true;
    OnTaskCompleteEvent.Raise();
}

void TaskFixObject::AnimateCompletion() {
    if (reverseBlendShape) {
        SetSkinMeshRenderersZero(playParticleAtComplete);
    } else if (withOrder) {
        StartRoutine(SetSkinMeshRenderersFullWithOrder());
    } else {
        SetSkinMeshRenderersFull(playParticleAtComplete, false);
    }
}

void TaskFixObject::OnTaskProgress(float progress) {
    if (taskAlreadyComplete) return;
    // At progress 0.25 a plain object stands at a quarter of kFull and a reversed one at three
    // quarters.
    const float weight = (reverseBlendShape ? 1 - progress : progress) * kFull;
    for (const Ref<MeshRenderer> mesh : skinMeshRenderers) SetAllWeights(*mesh, weight);
}

void TaskFixObject::SetSkinMeshRenderersFull(bool playParticle, bool readyCall) {
    Sweep(0, kFull, playParticle, readyCall);
}

void TaskFixObject::SetSkinMeshRenderersZero(bool playParticle, bool readyCall) {
    Sweep(kFull, 0, playParticle, readyCall);
}

// Two meshes of three shapes each take 6 × 0.3 = 1.8 seconds, as each shape waits for the one
// before.
Routine TaskFixObject::SetSkinMeshRenderersFullWithOrder() {
    for (const Ref<MeshRenderer> mesh : skinMeshRenderers) {
        for (int shape = 0; shape < mesh->BlendShapeCount(); ++shape) {
            mesh->TweenBlendShape(shape, kFull, kSweepSeconds).From(0.0f).SetEase(Ease::Linear);
            co_await WaitSeconds(kSweepSeconds);
        }
    }
}

void TaskFixObject::Sweep(float from, float to, bool playParticle, bool activeOnly) {
    for (const Ref<MeshRenderer> mesh : skinMeshRenderers) {
        if (!mesh || (activeOnly && !mesh->node().IsActiveInHierarchy())) continue;
        // Starts from the given end, not from the weights as they stand, so a completion sweep
        // jumps back and plays the whole change again.
        Tweens::Float(mesh, from, to, kSweepSeconds, [mesh](float weight) {
            SetAllWeights(*mesh, weight);
        }).SetEase(Ease::Linear);
    }
    if (!particleSystem) return;
    if (playParticle) {
        particleSystem->Play();
    } else {
        particleSystem->Stop();
    }
}

void BlendLoopTaskFixObject::OnTaskProgress(float progress) {
    constexpr float kLegs = 4;  // up, down, up, down
    // A triangle wave: progress 0.125 gives 0.5, 0.25 gives 1, 0.5 gives 0, 0.75 gives 1, and 1
    // gives 0 again.
    const float height = 1 - std::abs(std::fmod(progress * kLegs, 2.0f) - 1);
    for (const Ref<MeshRenderer> mesh : blendLoops) mesh->SetBlendShapeWeight(0, height * kFull);
}

}  // namespace mall
