/*
 * Edits the position list of a line in place, smooths it, and builds tweens for its colour, widths
 * and number of points. The smoothing methods share one weighted average of three neighbouring
 * points, and differ in which points they feed it. Length checks come before any access by
 * position, so short lines pass through unchanged.
 */
#include "core/helpers/line_renderer_extensions.h"

#include "engine/tween/tweens.h"

namespace mall {

namespace {

// The weights add up to 1, so the average neither shrinks nor shifts the line as a whole: heights
// 0, 10, 0 give 4.
Vec3 Smoothed(Vec3 first, Vec3 middle, Vec3 last) { return 0.3f * first + 0.4f * middle + 0.3f * last; }

void Smooth(std::vector<Vec3>& points) {
    // Heights 0, 10, 0, 0 become 0, 4, 1.2, 0, the third using the new 4. Writing the bound as i +
    // 1 keeps an empty list from wrapping below zero.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) points[i] = Smoothed(points[i - 1], points[i], points[i + 1]);
}

}  // namespace

void LineRendererExtensions::Dequeue(LineRenderer& line) {
    if (!line.positions.empty()) line.positions.erase(line.positions.begin());
}

void LineRendererExtensions::Pop(LineRenderer& line) {
    if (!line.positions.empty()) line.positions.pop_back();
}

Vec2 LineRendererExtensions::PeekAt(const LineRenderer& line, std::size_t index) {
    // The empty test must come first: Peek passes size() - 1, which wraps to a huge index on an
    // empty line. On other lines, an index past the end throws.
    return line.positions.empty() ? Vec2(0) : Vec2(line.positions.at(index));
}

float LineRendererExtensions::GetLength(const LineRenderer& line) {
    float length = 0;
    for (std::size_t i = 1; i < line.positions.size(); ++i)
        length += Distance(line.positions[i - 1], line.positions[i]);
    return length;
}

void LineRendererExtensions::Subdivide(LineRenderer& line) {
    std::vector<Vec3> finer;
    for (const Vec3& point : line.positions) {
        // Here the back is still the previous original point, so this adds the middle between the
        // two. Three points become five.
        if (!finer.empty()) finer.push_back((finer.back() + point) / 2.0f);
        finer.push_back(point);
    }
    line.positions = std::move(finer);
}

void LineRendererExtensions::Convolve(LineRenderer& line) { Smooth(line.positions); }

void LineRendererExtensions::ConvolveLast(LineRenderer& line) {
    const auto fromEnd = line.positions.rbegin();
    if (line.positions.size() > 3) fromEnd[2] = Smoothed(fromEnd[2], fromEnd[1], fromEnd[0]);
}

void LineRendererExtensions::ConvolveLast3(LineRenderer& line) {
    constexpr std::size_t kFewestPoints = 7;
    if (line.positions.size() < kFewestPoints) return;
    const auto fromEnd = line.positions.rbegin();
    // Goes backwards from the end and reads only points not yet changed, so no step builds on
    // another's result.
    for (int i = 0; i < 3; ++i) fromEnd[i] = Smoothed(fromEnd[i], fromEnd[i + 1], fromEnd[i + 2]);
}

void LineRendererExtensions::ConvolveMerge(LineRenderer& line, LineRenderer& toMerge) {
    if (line.positions.empty() || toMerge.positions.empty()) return;
    std::vector<Vec3> joined = line.positions;
    // The second line's first point is dropped, as the first line's last point takes its place.
    joined.insert(joined.end(), toMerge.positions.begin() + 1, toMerge.positions.end());
    Smooth(joined);
    // Both lines receive this point, so each keeps its count: 3 and 4 points join as 6, then split
    // into 3 and 4 again.
    const auto junction = joined.begin() + std::ssize(line.positions) - 1;
    line.positions.assign(joined.begin(), junction + 1);
    toMerge.positions.assign(junction, joined.end());
}

Tween LineRendererExtensions::DOColor(Ref<LineRenderer> line, Color endValue, float duration) {
    return Tweens::Property(
        line, [=] { return line->startColor; }, [=](Color color) { SetColor(*line, color); }, endValue, duration);
}

Tween LineRendererExtensions::DOWidth(Ref<LineRenderer> line, float endValue, float duration) {
    // Both ends get one width, so a tapered line loses its taper at the first step.
    const auto setWidth = [=](float width) { line->startWidth = line->endWidth = width; };
    return Tweens::Property(line, [=] { return line->startWidth; }, setWidth, endValue, duration);
}

Tween LineRendererExtensions::DOStartWidth(Ref<LineRenderer> line, float endValue, float duration) {
    return Tweens::Field(line, line->startWidth, endValue, duration);
}

Tween LineRendererExtensions::DOEndWidth(Ref<LineRenderer> line, float endValue, float duration) {
    return Tweens::Field(line, line->endWidth, endValue, duration);
}

Tween LineRendererExtensions::DOCount(Ref<LineRenderer> line, int endValue, float duration) {
    const auto getCount = [=] { return static_cast<int>(line->positions.size()); };
    // An easing that dips below zero would otherwise turn into an enormous size. Shrinking cuts
    // points from the back, and growing again does not restore them.
    const auto setCount = [=](int count) { line->positions.resize(std::max(count, 0)); };
    return Tweens::Property(line, getCount, setCount, endValue, duration);
}

}  // namespace mall
