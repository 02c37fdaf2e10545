/*
 * Keeps the set of enabled canvases, fits the outermost ones to the screen and paints them in
 * sorting order. A nested canvas takes its scale from the one around it and is never fitted
 * itself.
 */
#include "engine/widgets/canvas.h"

#include <set>

#include "engine/app.h"
#include "engine/per_run.h"
#include "engine/widgets/widget_tree.h"

namespace mall {
namespace {

PerRun<std::set<Ref<Canvas>>> showing;

// At least 1 each way, so that the scale cannot be zero.
Vec2 ScreenSize() { return glm::max(Vec2(App::Settings().screenWidth, App::Settings().screenHeight), Vec2(1)); }

}  // namespace

float Canvas::ScaleFactor() const {
    if (const Ref<Canvas> outer = Outer()) return outer->ScaleFactor();
    const Vec2 room = ScreenSize() / referenceSize;
    // The tighter side decides: 1600x900 over a reference of 800x600 gives 2 and 1.5, so 1.5.
    return std::min(room.x, room.y);
}

std::vector<Ref<Canvas>> Canvas::Showing() {
    std::vector<Ref<Canvas>> canvases(showing->begin(), showing->end());
    // The id settles equal orders, so they do not swap between frames.
    std::ranges::sort(canvases, {}, [](Ref<Canvas> canvas) { return std::pair(canvas->sortingOrder, canvas.Id()); });
    return canvases;
}

void Canvas::PaintOverlay(DrawList& list) {
    for (const Ref<Canvas> canvas : Showing()) {
        canvas->FitScreen();
        PaintWidgets(canvas->node(), list);
    }
}

void Canvas::OnEnable() {
    showing->insert(this);
    FitScreen();
}

void Canvas::OnDisable() { showing->erase(this); }

Ref<Canvas> Canvas::Outer() const {
    const Ref<Node> parent = node().Parent();
    return parent ? parent->GetInParent<Canvas>() : nullptr;
}

void Canvas::FitScreen() {
    if (fittedScreen_ == ScreenSize() || Outer()) return;
    fittedScreen_ = ScreenSize();
    // Dividing by the scale that the node then gets makes the canvas cover the screen exactly.
    rect().Place(Placement::Centered(fittedScreen_ / ScaleFactor()));
    node().SetLocalScale(ScaleFactor()).SetPosition({fittedScreen_ / 2.0f, 0});
}

}  // namespace mall
