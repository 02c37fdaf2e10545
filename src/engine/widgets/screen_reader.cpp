/*
 * Reads the widgets that are on screen into lists of controls and texts, and feeds taps at them.
 * One template walks the world canvases in view and then the screen canvases, keeping the widgets
 * whose centre pixel shows. Controls and Texts gather from that walk, and Describe and Tap build
 * on them. No list is kept between calls, so a position holds only until the layout or the camera
 * moves.
 */
#include "engine/widgets/screen_reader.h"

#include <fmt/ranges.h>

#include "engine/app.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/widget_tree.h"
#include "engine/widgets/world_canvas.h"

namespace mall {
namespace {

// Gives each visible T with the pixel at its centre.
template <class T, class Visit>
void ForEachVisible(Visit visit) {
    const Rect screen{{0, 0}, {App::Settings().screenWidth, App::Settings().screenHeight}};
    const auto search = [&](Node& root, auto toPixel) {
        WalkWidgets(root, [&](Node& node, const Inherited& state) {
            const Ref<T> widget = node.Get<T>();
            if (!widget || !widget->IsEnabled() || state.alpha <= 0 || node.WorldScale().y == 0) return;
            const std::optional<Vec2> pixel = toPixel(widget->rect().WorldCenter());
            // The pixel is empty when the centre lies behind the camera of a world canvas.
            if (pixel && screen.Contains(*pixel) && state.Shows(*pixel)) visit(*widget, *pixel);
        });
    };
    for (const Ref<WorldCanvas> canvas : WorldCanvas::InView()) {
        search(canvas->node(), [&](Vec3 point) { return canvas->PixelOf(point); });
    }
    for (const Ref<Canvas> canvas : Canvas::Showing()) search(canvas->node(), [](Vec3 point) { return Vec2(point); });
}

void AppendText(std::vector<std::string>& texts, const Text& text) {
    // The walk tests only the alpha inherited from groups, so the text's own colour is tested
    // here.
    if (text.IsEnabled() && text.color.a > 0 && !text.text.empty()) texts.push_back(text.PlainText());
}

bool Matches(const VisibleControl& visible, std::string_view wanted) {
    // The slash in front of both sides makes the match start at a whole name: "Close" finds
    // "Settings/Close" but not "Settings/AutoClose", and still finds a path that is just "Close".
    return ("/" + visible.control->node().Path()).ends_with(fmt::format("/{}", wanted)) ||
           std::ranges::find(visible.texts, wanted) != visible.texts.end();
}

}  // namespace

std::vector<VisibleControl> ScreenReader::Controls() {
    std::vector<VisibleControl> controls;
    ForEachVisible<Control>([&](Control& control, Vec2 pixel) {
        VisibleControl visible{.control = control, .name = control.node().name, .position = pixel};
        for (const Ref<Text> text : control.node().GetAllInChildren<Text>()) AppendText(visible.texts, *text);
        if (PointerEvents::PressTargetAt(pixel) != control.node()) visible.coveredBy = PointerEvents::HitAt(pixel);
        // One that presses fall straight through is only for show.
        if (PointerEvents::IsOverUI(pixel)) controls.push_back(std::move(visible));
    });
    return controls;
}

std::vector<std::string> ScreenReader::Texts() {
    std::vector<std::string> texts;
    ForEachVisible<Text>([&](const Text& text, Vec2) { AppendText(texts, text); });
    return texts;
}

std::string ScreenReader::Describe() {
    std::string lines;
    for (const VisibleControl& visible : Controls()) {
        lines +=
            fmt::format("button {} {}{}{}\n", visible.name, visible.texts,
                        visible.control->IsInteractable() ? "" : " (disabled)", visible.coveredBy ? " (covered)" : "");
    }
    for (const std::string& text : Texts()) lines += fmt::format("text {}\n", text);
    return lines;
}

void ScreenReader::Tap(std::string_view nameOrText) {
    Ref<Node> cover;
    for (const VisibleControl& visible : Controls()) {
        if (!Matches(visible, nameOrText)) continue;
        cover = visible.coveredBy;
        // A covered match does not end the search, since a later control of the same name may be
        // free. If none is, `cover` stays set and picks the message below.
        if (cover) continue;
        Input::Press(visible.position);
        Input::Release();
        return;
    }
    throw TapError(cover ? fmt::format("The button \"{}\" is covered by {}", nameOrText, cover->Path())
                         : fmt::format("No button \"{}\" is showing", nameOrText));
}

}  // namespace mall
