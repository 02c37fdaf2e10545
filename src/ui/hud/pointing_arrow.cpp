/*
 * Hangs a pooled arrow two units from a world point and, once PointAt has been called, tilts it
 * about the line of sight to keep it on the screen and off the HUD. LateUpdate takes a goal from
 * BestSwing, moves swing_ towards it and lets Pose write the node. BestSwing tests each candidate
 * with OnScreen, which places the arrow's box just as Pose would, so the two must keep the same
 * geometry. Enabling clears the swing, so PointAt has to come after it.
 */
#include "ui/hud/pointing_arrow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/pool.h"
#include "engine/app.h"
#include "engine/graphics/camera.h"
#include "engine/time.h"
#include "ui/hud/hud_cover.h"

namespace mall {
namespace {

constexpr float kSettled = 0.5f;  // degrees from the goal, where a glide ends

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// Into (-180, 180].
float Wrapped(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350
    // becomes -10 and -180 becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

// Nearest no swing first; of two equally far, the one nearer `now`.
std::vector<float> SwingsToTry(float now) {
    std::vector<float> swings{0};
    for (float step = PointingArrow::kSwingStep; step < 180; step += PointingArrow::kSwingStep) {
        // With `now` at -30, 15 is 45 degrees away and -15 only 15, so the order runs 0, -15, 15,
        // -30, 30 and so on.
        const bool upFirst = std::abs(Wrapped(step - now)) <= std::abs(Wrapped(-step - now));
        swings.push_back(upFirst ? step : -step);
        swings.push_back(upFirst ? -step : step);
    }
    swings.push_back(180);
    return swings;
}

Quat SwingAbout(const Camera& camera, Vec3 target, float swing) {
    const Vec3 sight = target - camera.node().Position();
    if (glm::dot(sight, sight) <= 0) return Quat(1, 0, 0, 0);
    return AngleAxis(swing, Normalized(sight));
}

}  // namespace

Node& PointingArrow::Spawn(Vec3 target) {
    Node& arrow = Pool::instance->Get(PoolObjectType::Arrow);
    arrow.SetPosition(target + kUp * kReach).SetRotation(Quat(1, 0, 0, 0));
    return arrow;
}

Node& PointingArrow::SpawnClearOfHud(Vec3 target) {
    Node& arrow = Pool::instance->Get(PoolObjectType::Arrow);
    if (const Ref<PointingArrow> pointing = arrow.Get<PointingArrow>()) {
        pointing->PointAt(target);
    } else {
        arrow.SetPosition(target + kUp * kReach);
    }
    return arrow;
}

void PointingArrow::PointAt(Vec3 target) {
    target_ = target;
    swings_ = true;
    // Cleared first because BestSwing breaks ties by swing_. The result is taken at once, without
    // a glide.
    swing_ = 0;
    swing_ = BestSwing();
    Pose(swing_);
}

// Whoever takes it from the pool next may hang it by hand, and a swing left over from a lesson must neither tilt it
// nor move it.
void PointingArrow::OnEnable() {
    Forget();
    node().SetRotation(Quat(1, 0, 0, 0));
}

void PointingArrow::OnDisable() { Forget(); }

void PointingArrow::Forget() {
    swings_ = false;
    swing_ = 0;
}

Vec3 PointingArrow::Target() const { return swings_ ? target_ : node().Position() - kUp * kReach; }

void PointingArrow::LateUpdate() {
    if (!swings_) return;
    const float goal = BestSwing();
    // The short way round: from 165 to -165 is 30 degrees, not -330.
    const float left = Wrapped(goal - swing_);
    // Each frame covers a share of what is left, 0.24 of it at 0.02 s, which alone would only
    // creep up on the goal; hence the snap within kSettled. A frame of 1/12 s or longer goes the
    // whole way.
    swing_ = std::abs(left) < kSettled ? goal : Wrapped(swing_ + left * Clamp01(Time::Delta() * kTurnRate));
    // Needed even when the swing has settled, since the axis turns as the camera moves.
    Pose(swing_);
}

std::optional<Rect> PointingArrow::OnScreen(const Camera& camera, float swing) const {
    if (extent.Empty()) return std::nullopt;
    const Quat turn = SwingAbout(camera, target_, swing);
    const Vec3 tip = target_ + turn * (kUp * kReach);
    // Starts inside out, so that the first corner sets both ends.
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose min or max on x, y and z: corner 5 takes max x, min y
        // and max z.
        const Vec3 local{corner & 1 ? extent.max.x : extent.min.x, corner & 2 ? extent.max.y : extent.min.y,
                         corner & 4 ? extent.max.z : extent.min.z};
        const Vec3 pixel = camera.WorldToScreenPoint(tip + turn * local);
        if (!(pixel.z > 0)) return std::nullopt;
        box = {glm::min(box.min, Vec2(pixel)), glm::max(box.max, Vec2(pixel))};
    }
    return box;
}

float PointingArrow::BestSwing() const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return 0;
    const Vec2 screen(App::Settings().screenWidth, App::Settings().screenHeight);
    const float margin = kScreenMargin * screen.x;
    const Rect free{Vec2(margin), screen - margin};
    const std::vector<Rect>& covers = HudCover::Areas();
    const auto isClear = [&](float swing) {
        const std::optional<Rect> box = OnScreen(*camera, swing);
        if (!box || !Inside(*box, free)) return false;
        const Rect around{box->min - margin, box->max + margin};
        return std::ranges::none_of(covers, [&](const Rect& cover) { return Overlap(around, cover); });
    };
    for (const float swing : SwingsToTry(swing_)) {
        if (isClear(swing)) return swing;
    }
    return 0;
}

void PointingArrow::Pose(float swing) {
    const Ref<Camera> camera = Camera::Main();
    const Quat turn = camera ? SwingAbout(*camera, target_, swing) : Quat(1, 0, 0, 0);
    node().SetPosition(target_ + turn * (kUp * kReach)).SetRotation(turn);
}

}  // namespace mall
