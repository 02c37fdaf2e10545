/*
 * Sizes groups to fit their children and places the children in cells. Inner layouts go first,
 * because an outer one reads the sizes that they set. A group's Apply gathers its items, measures
 * the block they need, has MakeRoom fit the rectangle and place the block, and then seats the
 * items one by one.
 */
#include "engine/widgets/layout.h"

#include "engine/widgets/text.h"

namespace mall {
namespace {

Vec2 Largest(const std::vector<RectTransform*>& items) {
    Vec2 largest{0};
    for (const RectTransform* item : items) largest = glm::max(largest, item->Size());
    return largest;
}

// The length of the items end to end along one axis.
float Span(const std::vector<RectTransform*>& items, int axis, float spacing) {
    float length = 0;
    for (const RectTransform* item : items) length += item->Size()[axis] + spacing;
    // Three items of 10 with a spacing of 2 add up to 36, less the last spacing: 34. No items give
    // 0, not a negative length.
    return items.empty() ? 0 : length - spacing;
}

}  // namespace

void Layout::Rebuild(const Node& root) {
    const std::vector<Ref<Layout>> layouts = root.GetAllInChildren<Layout>();
    // Walked from the back, so that a layout listed after its parent is applied before it.
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        if ((*layout)->IsEnabled()) (*layout)->Apply();
    }
}

// Starts with the layouts inside, so the result does not depend on which node's LateUpdate comes
// first. Nested ones may be applied more than once a frame.
void Layout::LateUpdate() { ApplyInsideOut(); }

void Layout::ApplyInsideOut() {
    for (int i = 0; i < node().ChildCount(); ++i) {
        const Ref<Layout> inner = node().Child(i).Get<Layout>();
        // Goes down only through children that have an active layout themselves; a plain node in
        // between ends the descent.
        if (inner && inner->IsActiveAndEnabled()) inner->ApplyInsideOut();
    }
    Apply();
}

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (int i = 0; i < node().ChildCount(); ++i) {
        const Node& child = node().Child(i);
        // Asks for the child's own flag, so a hidden child leaves no gap, while a group under an
        // inactive parent can still be measured.
        RectTransform* item = child.IsActiveSelf() ? child.Get<RectTransform>().Get() : nullptr;
        if (item && !item->ignoreLayout) items.push_back(item);
    }
    return items;
}

Rect LayoutGroup::MakeRoom(Vec2 block) {
    const Vec2 low{padding.left, padding.bottom}, high{padding.right, padding.top};
    const Vec2 needed = block + low + high, size = rect().Size();
    if (fitWidth || fitHeight) rect().SetSize({fitWidth ? needed.x : size.x, fitHeight ? needed.y : size.y});

    // The size is read again because it may just have changed; a fitted side has nothing to spare.
    // With 100 across, 60 needed and an alignment of 0.5, the block moves in by 20.
    const Vec2 corner = rect().LocalRect().min + low + (rect().Size() - needed) * alignment;
    return {corner, corner + block};
}

void LayoutGroup::Seat(RectTransform& item, const Rect& cell) const {
    // Brings the same relative point of item and cell together: centre on centre, or corner on
    // corner.
    const Vec3 position{cell.At(alignment) - item.LocalRect().At(alignment), 0};
    if (position != item.node().LocalPosition()) item.node().SetLocalPosition(position);
}

void RowLayout::Apply() {
    const std::vector<RectTransform*> items = Items();
    // The cell keeps the height of the block, so lower items are aligned within it. Only its left
    // and right edges move on.
    Rect cell = MakeRoom({Span(items, 0, spacing), Largest(items).y});
    for (RectTransform* item : items) {
        cell.max.x = cell.min.x + item->Size().x;
        Seat(*item, cell);
        cell.min.x = cell.max.x + spacing;
    }
}

void ColumnLayout::Apply() {
    const std::vector<RectTransform*> items = Items();
    Rect cell = MakeRoom({Largest(items).x, Span(items, 1, spacing)});
    for (RectTransform* item : items) {
        // Y grows upwards, so the column starts at the top edge and works down.
        cell.min.y = cell.max.y - item->Size().y;
        Seat(*item, cell);
        cell.max.y = cell.min.y - spacing;
    }
}

void GridLayout::Apply() {
    const std::vector<RectTransform*> items = Items();
    // Two items in three columns make a grid two wide. At least one column keeps the divisions
    // below valid when there are no items.
    const int count = static_cast<int>(items.size()), across = std::max(1, std::min(columns, count));
    const Vec2 cell = Largest(items), step = cell + spacing;
    // Rows are rounded up: seven items in three columns give (7 + 2) / 3 = 3. With no items the
    // spacing taken off would leave a negative height, hence the floor of zero.
    const Rect block = MakeRoom(glm::max(step * Vec2(across, (count + across - 1) / across) - spacing, Vec2(0)));
    for (int i = 0; i < count; ++i) {
        // Item 4 of a grid three wide goes to column 1, one row down.
        const Vec2 corner = Vec2(block.min.x, block.max.y - cell.y) + step * Vec2(i % across, -(i / across));
        Seat(*items[i], {corner, corner + cell});
    }
}

void TextFitter::Apply() {
    const Ref<Text> text = node().Get<Text>();
    const Vec2 wanted = text->PreferredSize(), size = rect().Size();
    // Wrapped text keeps its width and sets the height; other text sets the width within its
    // limits and keeps the height.
    rect().SetSize(text->wrap ? Vec2(size.x, wanted.y)
                              : Vec2(std::max(minWidth, std::min(wanted.x, maxWidth)), size.y));
}

}  // namespace mall
