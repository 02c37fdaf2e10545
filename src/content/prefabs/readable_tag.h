// The name tag of a pad, which lies on the floor across the pad's far edge, drawn over whatever stands in front of it.
#pragma once

#include <optional>
#include <vector>

#include "engine/widgets/rect_transform.h"

namespace mall::prefabs {

// Keeps a pad's name tag readable. It slides sideways to stay inside the screen and out from under the HUD, and
// crosses to the pad's near edge where the far one is hidden: by the player standing on the pad, whose body would
// cover it, or by the header. Where both edges are covered, as in a corner between the header and a column of
// buttons, it moves beside the pad, at the pad's middle or higher or lower along its side, and failing that comes down
// across the pad onto the part of it that shows. A tag that has nowhere free to go keeps to the screen.
//
// A tag is a child of the pad's face, which lies flat in the world, unturned; its anchored position is in the face's
// units.
class ReadableTag final : public Component {
public:
    static constexpr float kScreenMargin = 0.015f;  // of the screen's width, from its sides and from the HUD
    static constexpr float kLeastOverlap = 24;      // in the pad's units: how much of the tag stays over the pad
    static constexpr float kFollowRate = 12;        // per second, as a share of the way left
    static constexpr float kLongestStep = 20;       // in the pad's units: a slide at once, beyond which the tag glides
    static constexpr float kBesideGap = 6;          // in the pad's units, between a tag beside its pad and the pad
    static constexpr float kBesideReach = 30;       // in the pad's units: how far beyond that gap a tag may go

    void OnCreate() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Where the tag would go to be wholly inside `free` and clear of every cover, given where it would be on the screen
    // without sliding, in pixels, and how many pixels a unit of sliding moves it: the slide nearest no slide, within
    // `longest` either way. Nothing where there is none.
    static std::optional<float> FreeSlide(const Rect& unslid, float pixelsPerUnit, float longest, const Rect& free,
                                          const std::vector<Rect>& covers);

private:
    // Where the tag would best be now, as an anchored position; nothing without a camera.
    std::optional<Vec2> Target() const;
    // The tag's rectangle where it is now, in the face's units.
    Rect OnFace() const;
    bool IsPlayerOn(const Rect& pad) const;

    Ref<RectTransform> tag_;
    Vec2 home_{0};
};

}  // namespace mall::prefabs
