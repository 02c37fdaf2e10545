#include "ui/hud/hud_cover.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/per_run.h"
#include "engine/time.h"
#include "engine/widgets/graphic.h"

namespace mall {
namespace {

struct Covers {
    std::vector<Ref<HudCover>> showing;
    // Every tag over the world asks each frame, so the boxes are measured once a frame.
    std::int64_t measuredAtFrame = -1;
    std::vector<Rect> areas;
};

PerRun<Covers> covers;

// The box around the graphic's rectangle, as the screen has it. On a screen canvas a world unit is a pixel.
Rect OnScreen(const Graphic& graphic) {
    const Rect own = graphic.rect().LocalRect();
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {own.min, own.max, Vec2(own.min.x, own.max.y), Vec2(own.max.x, own.min.y)}) {
        const Vec2 point(graphic.node().TransformPoint({corner, 0}));
        box = {glm::min(box.min, point), glm::max(box.max, point)};
    }
    return box;
}

// Each piece on its own, since the box around a whole cover would take in the gaps between its buttons and counters.
void AddPieces(const HudCover& cover, std::vector<Rect>& pieces) {
    for (const Ref<Graphic> graphic : cover.node().GetAllInChildren<Graphic>()) {
        if (!graphic->IsEnabled() || graphic->color.a <= 0) continue;
        const Rect box = OnScreen(*graphic);
        if (box.Size().x > 0 && box.Size().y > 0) pieces.push_back(box);
    }
}

void Forget() { covers->measuredAtFrame = -1; }

}  // namespace

const std::vector<Rect>& HudCover::Areas() {
    Covers& all = *covers;
    if (all.measuredAtFrame != Time::FrameCount()) {
        all.areas.clear();
        for (const Ref<HudCover> cover : all.showing) AddPieces(*cover, all.areas);
        all.measuredAtFrame = Time::FrameCount();
    }
    return all.areas;
}

void HudCover::OnEnable() {
    covers->showing.push_back(this);
    Forget();
}

void HudCover::OnDisable() {
    std::erase(covers->showing, Ref<HudCover>(this));
    Forget();
}

}  // namespace mall
