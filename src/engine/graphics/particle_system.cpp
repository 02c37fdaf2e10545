/*
 * Runs particles without a step for each frame. Each particle stores only its birth and starting
 * values, and its place, size and colour are worked out from its age when drawn. CatchUp emits the
 * births that have come due and drops the dead, so it runs before the particles are counted or
 * submitted. Three times steer it: how far births have been made up, when they end, and when
 * playing ends.
 */
#include "engine/graphics/particle_system.h"

#include "engine/graphics/render_queue.h"
#include "engine/time.h"

namespace mall {
namespace {

constexpr float kPopInShare = 0.12f;  // of a particle's life

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    for (const auto system : Family(withChildren)) system->StartEmitting();
}

void ParticleSystem::Stop(bool withChildren, ParticleStop how) {
    for (const auto system : Family(withChildren)) {
        // Stopping only the emission leaves births due before now to the next CatchUp; with a
        // clear, kNever rules them out too.
        system->emitsUntil_ = how == ParticleStop::Emitting ? std::min(system->emitsUntil_, Time::Now()) : kNever;
        // IsPlaying turns false at once, even while remaining particles live on.
        system->playsUntil_ = kNever;
        if (how == ParticleStop::EmittingAndClear) system->particles_.clear();
    }
}

bool ParticleSystem::IsPlaying() const { return Time::Now() < playsUntil_; }

int ParticleSystem::ParticleCount() {
    CatchUp();
    return static_cast<int>(particles_.size());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (effect.playOnEnable) StartEmitting();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(false, ParticleStop::EmittingAndClear);
}

void ParticleSystem::Submit(RenderQueue& queue) {
    CatchUp();
    if (particles_.empty()) return;

    const Sprite sprite = effect.sprite();
    const Look look = CurrentLook();
    std::vector<WorldVertex> corners;
    corners.reserve(4 * particles_.size());
    for (const Particle& particle : particles_) {
        const auto age = static_cast<float>(Time::Now() - particle.birth);
        const float life = age / particle.lifetime;
        // Swells from nothing over the first 0.12 of its life: a particle that lives 2 seconds is
        // fully grown after 0.24.
        const float size = particle.size * Lerp(1, effect.endScale, life) * Clamp01(life / kPopInShare);
        // With a fadeOut of 0.25, alpha is 1 until three quarters of the life and 0.5 at 0.875.
        const Color fade = kWhite.WithAlpha(1 - InverseLerp(1 - effect.fadeOut, 1, life));
        const Pixel color = Pixel::From(particle.color * look.color * fade);
        const Vec3 center = PositionAt(particle, age);
        // Starting from the camera's rotation keeps the quad facing the view while it spins.
        const Quat facing = queue.GetView().rotation * AngleAxis(particle.angle + particle.spin * age, kForward);
        for (const Vec2& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            // Height runs against v, so v = 0 is the top edge.
            const Vec3 offset = facing * Vec3(uv.x - 0.5f, 0.5f - uv.y, 0) * size;
            corners.push_back({center + offset, glm::mix(sprite.uvMin, sprite.uvMax, uv), color});
        }
    }
    queue.AddQuads(sprite.texture, corners, {sortingOrder, look.onTop});
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(bool withChildren) {
    return withChildren ? node().GetAllInChildren<ParticleSystem>() : std::vector{Ref(this)};
}

void ParticleSystem::StartEmitting() {
    const double now = Time::Now();
    const bool streams = effect.rateOverTime > 0;
    // A running stream is left alone, but an effect with only a burst can be fired again while
    // earlier particles live.
    if (!IsActiveAndEnabled() || (streams && now < emitsUntil_)) return;

    // Settles births still owed by an earlier run before the times below are overwritten.
    CatchUp();
    for (int i = 0; i < effect.burst; ++i) Emit(now);
    emittedUntil_ = now;
    emitsUntil_ = effect.loop ? -kNever : now + (streams ? effect.duration : 0);
    // The last particle may be born at the very end. Started at 10 with a duration of 2 and
    // lifetimes up to 1.5, it emits until 12 and plays until 13.5.
    playsUntil_ = emitsUntil_ + effect.lifetime.max;
}

// Makes up the births since the last call, but for those too long ago to have survived.
void ParticleSystem::CatchUp() {
    const double now = Time::Now();
    if (effect.rateOverTime > 0) {
        const double interval = 1.0 / effect.rateOverTime;
        // Caps the backlog after a long gap: at 10 births a second and lifetimes up to 2, it
        // resumes 2.1 seconds back however long the gap was.
        emittedUntil_ = std::max(emittedUntil_, now - effect.lifetime.max - interval);
        while (emittedUntil_ + interval <= std::min(now, emitsUntil_)) Emit(emittedUntil_ += interval);
    }
    std::erase_if(particles_, [now](const Particle& particle) { return now - particle.birth >= particle.lifetime; });
}

// `birth` sets only the age; a late birth still starts from where the node is now.
void ParticleSystem::Emit(double birth) {
    const auto pick = [this](ParticleEffect::Range range) { return rng_.Range(range.min, range.max); };
    // Picks the cosine evenly, not the angle, which would crowd the middle of the cone. With a
    // spread of 60 the cosine lies between 0.5 and 1, and half the picks tilt more than about 41
    // degrees.
    const float tilt = glm::degrees(std::acos(rng_.Range(std::cos(glm::radians(effect.spread)), 1.0f)));
    const Quat scatter = AngleAxis(pick({0, 360}), kForward) * AngleAxis(tilt, kRight);
    const Vec3 heading = node().Rotation() * LookRotation(effect.direction) * scatter * kForward;
    const Vec3 origin = node().TransformPoint(effect.area * Vec3{pick({-1, 1}), pick({-1, 1}), pick({-1, 1})} / 2.0f);
    const Vec3 velocity = heading * pick(effect.speed);
    particles_.push_back({
        .birth = birth,
        .lifetime = pick(effect.lifetime),
        .size = pick(effect.size),
        .angle = effect.spin > 0 ? pick({0, 360}) : 0,
        .spin = pick({-effect.spin, effect.spin}),
        .origin = simulationSpace ? simulationSpace->InverseTransformPoint(origin) : origin,
        .velocity = velocity,
        .color = effect.colors.at(rng_.Range(0, static_cast<int>(effect.colors.size()))),
    });
}

Vec3 ParticleSystem::PositionAt(const Particle& particle, float age) const {
    // Only the origin follows simulationSpace; velocity and gravity keep to world axes.
    const Vec3 origin = simulationSpace ? simulationSpace->TransformPoint(particle.origin) : particle.origin;
    // The sum of a speed that decays exponentially: a drag of 2 gives 0.43 after one second and
    // never passes 0.5. Without drag the formula would divide by zero.
    const float coasted = effect.drag > 0 ? (1 - std::exp(-effect.drag * age)) / effect.drag : age;
    return origin + particle.velocity * coasted - kUp * (effect.gravity * age * age / 2);
}

}  // namespace mall
