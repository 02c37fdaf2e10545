/*
 * Paints a widget tree into a flat list placed in the world, and answers what the main camera sees
 * of it. A canvas may be drawn turned to the camera while its node is not, so DrawnPose links the
 * two: Submit draws the list with that pose, HitAt takes the ray back out of it, and PixelOf takes
 * a point into it. InView and HitAt share one order, topmost first.
 */
#include "engine/widgets/world_canvas.h"

#include <tuple>

#include "engine/app.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_queue.h"
#include "engine/per_run.h"
#include "engine/widgets/widget_tree.h"

namespace mall {
namespace {

constexpr float kSmallestScale = 1e-6f;
// For culling: how far widgets may hang out of the canvas's rectangle, in its units.
constexpr float kOverhang = 200;

PerRun<DrawList> scratch;

// How many pixels the pose's X unit covers.
float PixelsPerUnit(const Mat4& viewProjection, const Mat4& pose) {
    // The pose's X column is a direction and its last column a position, so only the origin
    // supplies the depth to divide by. A step of 0.1 across a screen 1080 wide at w = 5 covers 0.1
    // * 540 / 5 = 10.8 pixels.
    const Vec4 origin = viewProjection * pose[3], step = viewProjection * pose[0];
    const Vec2 halfScreen = Vec2(App::Settings().screenWidth, App::Settings().screenHeight) / 2.0f;
    return glm::length(Vec2(step) * halfScreen) / std::max(origin.w, kSmallestScale);
}

// How far from the canvas's position any of its widgets can be.
float ReachOf(const WorldCanvas& canvas) {
    const Ref<RectTransform> rect = canvas.node().Get<RectTransform>();
    // The position is the pivot, so a corner can be a whole diagonal away. A 300 by 400 canvas at
    // scale 0.01 reaches (200 + 500) * 0.01 = 7.
    return (kOverhang + (rect ? glm::length(rect->Size()) : 0)) * Length(canvas.node().WorldMatrix()[0]);
}

// The wanted canvases on the camera's layers.
std::vector<Ref<WorldCanvas>> TopmostFirst(const Camera& camera, const auto& isWanted) {
    std::vector<Ref<WorldCanvas>> canvases;
    for (Renderer* renderer : Renderer::Showing()) {
        auto* canvas = dynamic_cast<WorldCanvas*>(renderer);
        if (canvas && camera.Sees(canvas->node().layer) && isWanted(*canvas)) canvases.push_back(canvas);
    }
    std::ranges::sort(canvases, {}, [&](Ref<WorldCanvas> canvas) {
        // Sorts ascending, hence the negations: `onTop` first, then the higher sorting order, then
        // the nearer canvas. The id settles ties, so equal canvases do not swap between calls.
        return std::tuple(!canvas->onTop, -canvas->sortingOrder, Distance(canvas->Position(), camera.Position()),
                          canvas.Id());
    });
    return canvases;
}

}  // namespace

void WorldCanvas::Submit(RenderQueue& queue) {
    // A collapsed node has no usable inverse, which the painting below needs.
    if (IsCollapsed()) return;
    const float reach = ReachOf(*this);
    if (!queue.IsVisible({Position() - reach, Position() + reach})) return;

    const RenderQueue::View& view = queue.GetView();
    const Mat4 pose = DrawnPose(view.rotation);
    // All canvases share this list, so what the last one painted has to go first.
    scratch->Clear();
    // The inverse brings the widgets into the canvas's own units, and the pose places them in the
    // world again.
    PaintWidgets(node(), *scratch, glm::inverse(node().WorldMatrix()), PixelsPerUnit(view.viewProjection, pose));
    if (!scratch->Empty()) queue.AddFlat(*scratch, pose, {sortingOrder, onTop});
}

std::vector<Ref<WorldCanvas>> WorldCanvas::InView() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {};
    return TopmostFirst(*camera, [](const WorldCanvas& canvas) { return !canvas.IsCollapsed(); });
}

Ref<Node> WorldCanvas::HitAt(Vec2 pixel) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {};
    const Ray seen = camera->ScreenPointToRay(pixel);
    const auto isNearRay = [&](const WorldCanvas& canvas) {
        // With a unit direction this is the distance from the canvas to the ray's line, a cheap
        // test that spares most walks.
        const float offRay = Length(glm::cross(canvas.Position() - seen.origin, seen.direction));
        return offRay <= ReachOf(canvas) && !canvas.IsCollapsed();
    };
    for (const Ref<WorldCanvas> canvas : TopmostFirst(*camera, isNearRay)) {
        // Widgets are hit where their nodes stand, not where they are drawn, so the ray is moved
        // instead: out of the drawn pose and into the node's. The 1 and 0 below let translation
        // shift the origin but not the direction.
        const Mat4 unturn = canvas->node().WorldMatrix() * glm::inverse(canvas->DrawnPose(camera->node().Rotation()));
        const Ray ray{unturn * Vec4(seen.origin, 1), unturn * Vec4(seen.direction, 0)};
        if (const Ref<Node> hit = HitWidget(canvas->node(), pixel, ray)) return hit;
    }
    return {};
}

std::optional<Vec2> WorldCanvas::PixelOf(Vec3 point) const {
    const Ref<Camera> camera = Camera::Main();
    // Into the node's space and out through the drawn pose, the opposite way to the ray in HitAt.
    const Vec3 drawn = DrawnPose(camera->node().Rotation()) * Vec4(node().InverseTransformPoint(point), 1);
    const Vec3 pixel = camera->WorldToScreenPoint(drawn);
    return pixel.z > 0 ? std::optional(Vec2(pixel)) : std::nullopt;
}

bool WorldCanvas::IsCollapsed() const {
    const Vec3 scale = glm::abs(node().WorldScale());
    return std::min({scale.x, scale.y, scale.z}) < kSmallestScale;
}

Mat4 WorldCanvas::DrawnPose(Quat cameraRotation) const {
    if (!facesCamera) return node().WorldMatrix();
    // Drops the node's own rotation and takes the scale without its sign, so that a mirrored
    // parent does not mirror the text.
    return glm::scale(glm::translate(Mat4(1), Position()) * glm::mat4_cast(cameraRotation),
                      glm::abs(node().WorldScale()));
}

}  // namespace mall
