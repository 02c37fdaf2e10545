// The stream of bills from the player to the pad being paid. Its node turns so that its forward axis faces the pad.
#pragma once

#include "engine/graphics/particle_system.h"
#include "engine/scene/node.h"

namespace mall {

class PaymentVFX final : public Component {
public:
    // The first to run keeps the place for as long as it lives.
    static inline Ref<PaymentVFX> Instance;

    Ref<ParticleSystem> paymentVFX;

    bool IsPlaying() const { return isPlaying_; }

    void PlayEffect(Ref<Node> target) {
        if (std::exchange(isPlaying_, true)) return;
        targetTransform_ = target;
        paymentVFX->Play();
    }

    void StopEffect() {
        if (!std::exchange(isPlaying_, false)) return;
        targetTransform_ = nullptr;
        paymentVFX->Stop();
    }

    void OnValidate() override { Require(paymentVFX, "the payment effect needs its particles"); }

    void Start() override {
        if (!Instance) Instance = this;
    }

    void Update() override {
        if (!targetTransform_) return;
        const Vec3 target = targetTransform_->Position();
        node().LookAt({target.x, Position().y, target.z});
    }

private:
    Ref<Node> targetTransform_;
    bool isPlaying_ = false;
};

}  // namespace mall
