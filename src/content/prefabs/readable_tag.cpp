#include "content/prefabs/readable_tag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app.h"
#include "engine/graphics/camera.h"
#include "engine/time.h"
#include "player/player_movement.h"
#include "ui/hud/hud_cover.h"

namespace mall::prefabs {
namespace {

constexpr float kEndless = std::numeric_limits<float>::max();

Rect Grown(const Rect& rect, float by) { return {rect.min - by, rect.max + by}; }

Rect Shifted(const Rect& rect, Vec2 by) { return {rect.min + by, rect.max + by}; }

bool OverlapUpAndDown(const Rect& a, const Rect& b) { return a.min.y < b.max.y && b.min.y < a.max.y; }

// How the pad's face lies on the screen in this frame: one matrix for every point asked.
class FaceOnScreen {
public:
    FaceOnScreen(const Camera& camera, const Node& face)
        : camera_(camera),
          toCamera_(camera.ViewMatrix() * face.WorldMatrix()),
          screen_(App::Settings().screenWidth, App::Settings().screenHeight) {}

    // In pixels from the bottom left corner.
    Vec2 PixelOf(Vec2 onFace) const {
        return Vec2(camera_.ViewToViewportPoint(toCamera_ * Vec4(onFace, 0, 1))) * screen_;
    }

    Rect BoxAround(const Rect& onFace) const {
        Rect box{Vec2(kEndless), Vec2(-kEndless)};
        for (const Vec2& corner :
             {onFace.min, onFace.max, Vec2(onFace.min.x, onFace.max.y), Vec2(onFace.max.x, onFace.min.y)}) {
            const Vec2 pixel = PixelOf(corner);
            box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
        }
        return box;
    }

    // How many pixels to the right a unit along the face goes, at that point; not above 0 for a face seen from
    // behind or turned about.
    float PixelsPerUnit(Vec2 onFace, float units) const {
        return (PixelOf(onFace + Vec2(units, 0)).x - PixelOf(onFace).x) / units;
    }

private:
    const Camera& camera_;
    Mat4 toCamera_;
    Vec2 screen_;
};

// A place for the tag, before any sliding, and how far it may slide from there.
struct Spot {
    float y;        // anchored
    float longest;  // either way, in the pad's units
    bool besidePad;
};

}  // namespace

void ReadableTag::OnCreate() {
    tag_ = RectTransform::Of(node());
    home_ = tag_->AnchoredPosition();
}

void ReadableTag::OnEnable() {
    // A pad that shows again puts its tag in place at once, wherever the camera has gone meanwhile.
    if (const std::optional<Vec2> target = Target()) tag_->SetAnchoredPosition(*target);
}

void ReadableTag::LateUpdate() {
    const std::optional<Vec2> target = Target();
    if (!target) return;
    // A slide that follows the camera is made at once, so that the tag never lags off the screen; a jump past a
    // button, or to another edge, is a glide.
    const Vec2 now = tag_->AnchoredPosition();
    const float follow = Clamp01(Time::Delta() * kFollowRate);
    const float x = std::abs(target->x - now.x) > kLongestStep ? glm::mix(now.x, target->x, follow) : target->x;
    tag_->SetAnchoredPosition({x, glm::mix(now.y, target->y, follow)});
}

std::optional<Vec2> ReadableTag::Target() const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    Node& face = *node().Parent();
    const FaceOnScreen view(*camera, face);
    const Rect pad = RectTransform::Of(face).LocalRect();
    const Vec2 size = tag_->LocalRect().Size();
    const Vec2 now = tag_->AnchoredPosition();
    // On the face, the tag's box at an anchored position.
    const Rect here = OnFace();
    const auto at = [&](Vec2 anchored) { return Shifted(here, anchored - now); };

    // Across the far edge, or across the near one below the pad, where the tag is never off the pad; else beside it.
    const bool playerOn = IsPlayerOn(pad);
    const float farY = home_.y, nearY = -home_.y - pad.Size().y;
    const float alongEdge = std::max(0.0f, (pad.Size().x + size.x) / 2 - kLeastOverlap);
    std::vector<Spot> spots{{playerOn ? nearY : farY, alongEdge, false}, {playerOn ? farY : nearY, alongEdge, false}};
    // Beside the pad at its middle, else higher or lower along its side, nearest the middle first: where only a strip
    // of the pad shows at the screen's side, just below a column's foot or above the screen's bottom, the middle may be
    // covered or off the screen while the tag still fits beside the part that shows.
    const float downStep = std::max(1.0f, size.y / 2);
    const float middleY = pad.Center().y - pad.max.y;
    const float besideRange = pad.Size().y / 2;  // so far that the tag's middle is level with an edge of the pad
    spots.push_back({middleY, kBesideReach, true});
    for (float off = downStep; off <= besideRange; off += downStep) {
        spots.push_back({middleY + off, kBesideReach, true});
        spots.push_back({middleY - off, kBesideReach, true});
    }
    // Last, across the pad itself, from the far edge down: where a pad shows only in a corner between a column's foot
    // and the screen's side or bottom, its tag comes down onto the part that shows, and may keep less of itself over
    // the pad, since lower down the pad reaches further off the screen.
    const float acrossPad = std::max(0.0f, (pad.Size().x + size.x) / 2 - kLeastOverlap / 2);
    for (float y = farY - downStep; y > nearY; y -= downStep) spots.push_back({y, acrossPad, false});

    const Vec2 screen(App::Settings().screenWidth, App::Settings().screenHeight);
    const float margin = kScreenMargin * screen.x;
    const Rect free{Vec2(margin), screen - margin};
    std::vector<Rect> covers = HudCover::Areas();
    for (Rect& cover : covers) cover = Grown(cover, margin);

    for (const Spot& spot : spots) {
        const Vec2 unslid{home_.x, spot.y};
        const float perUnit = view.PixelsPerUnit(at(unslid).Center(), size.x);
        if (!(perUnit > 0)) continue;
        const Rect box = view.BoxAround(at(unslid));
        // A tag beside its pad keeps a gap off the pad as drawn, which a pad seen aslant puts out beyond its face's
        // edge, and slides no further than it takes to clear that on either side, plus its reach; elsewhere the tag
        // lies over the pad.
        float longest = spot.longest;
        if (spot.besidePad) {
            const Rect keepOff = Grown(view.BoxAround(pad), kBesideGap * perUnit);
            covers.push_back(keepOff);
            longest += std::max(keepOff.max.x - box.min.x, box.max.x - keepOff.min.x) / perUnit;
        }
        const std::optional<float> slide = FreeSlide(box, perUnit, longest, free, covers);
        if (spot.besidePad) covers.pop_back();
        if (slide) return unslid + Vec2(*slide, 0);
    }

    // Nowhere is free: the tag keeps to the screen's sides, over whatever covers it.
    const Vec2 unslid{home_.x, spots[0].y};
    const Rect box = view.BoxAround(at(unslid));
    const float perUnit = view.PixelsPerUnit(at(unslid).Center(), size.x);
    float slide = 0;
    if (perUnit > 0) {
        if (box.min.x < free.min.x)
            slide = (free.min.x - box.min.x) / perUnit;
        else if (box.max.x > free.max.x)
            slide = (free.max.x - box.max.x) / perUnit;
    }
    return unslid + Vec2(std::clamp(slide, -alongEdge, alongEdge), 0);
}

std::optional<float> ReadableTag::FreeSlide(const Rect& unslid, float pixelsPerUnit, float longest, const Rect& free,
                                            const std::vector<Rect>& covers) {
    if (!(pixelsPerUnit > 0) || unslid.min.y < free.min.y || unslid.max.y > free.max.y) return std::nullopt;
    const float lowest = std::max(-longest, (free.min.x - unslid.min.x) / pixelsPerUnit);
    const float highest = std::min(longest, (free.max.x - unslid.max.x) / pixelsPerUnit);
    if (lowest > highest) return std::nullopt;

    // The slides that would put the tag over a cover, each an open stretch.
    std::vector<std::pair<float, float>> barred;
    for (const Rect& cover : covers) {
        if (!OverlapUpAndDown(unslid, cover)) continue;
        barred.emplace_back((cover.min.x - unslid.max.x) / pixelsPerUnit, (cover.max.x - unslid.min.x) / pixelsPerUnit);
    }
    // The nearest free slide is no slide, an end of the allowed stretch, or the end of a barred one.
    std::vector<float> candidates{0, lowest, highest};
    for (const auto& [from, to] : barred) candidates.insert(candidates.end(), {from, to});
    std::optional<float> best;
    for (const float slide : candidates) {
        if (slide < lowest || slide > highest) continue;
        if (std::ranges::any_of(barred, [slide](const auto& bar) { return bar.first < slide && slide < bar.second; }))
            continue;
        if (!best || std::abs(slide) < std::abs(*best)) best = slide;
    }
    return best;
}

Rect ReadableTag::OnFace() const {
    const Rect own = tag_->LocalRect();
    const Vec2 scale(node().LocalScale()), offset(node().LocalPosition());
    return {own.min * scale + offset, own.max * scale + offset};
}

bool ReadableTag::IsPlayerOn(const Rect& pad) const {
    const Ref<PlayerMovement> player = PlayerMovement::instance;
    if (!player) return false;
    const Vec3 feet = node().Parent()->InverseTransformPoint(player->node().Position());
    return pad.Contains(feet);
}

}  // namespace mall::prefabs
