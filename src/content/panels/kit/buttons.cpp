/*
 * Makes the kit's controls: buttons, tabs, toggles, sliders and text inputs. Most buttons start in
 * AddBlankButton, which paints the slab, and then get an icon and a label; from there
 * FatButton::LateUpdate colours them by their state and sinks the face. Tabs are such buttons too,
 * and TabBar only changes their tone and lets that update paint it. A control takes touches
 * through a graphic marked as a raycast target, so each builder here marks at least one.
 */
#include "content/panels/kit/buttons.h"

#include "engine/time.h"

namespace mall::panels {
namespace {

constexpr float kSinkShare = 0.7f;  // of the lower edge, while pressed

class SwitchLook final : public Component {
public:
    Ref<Toggle> toggle;
    Ref<Image> track;
    Ref<RectTransform> knob;

    // Forgets the knob's place, so that a toggle shown again starts in its current state and does
    // not slide there from an old one.
    void OnDisable() override { shown_.reset(); }

    void LateUpdate() override {
        const float wanted = toggle->isOn ? 1 : 0;
        // The first update after enabling starts at the wanted value. Later ones move by the
        // frame's share of 0.1 seconds: a frame of 0.02 moves the knob a fifth of the way.
        // Unscaled time keeps it sliding while the game's time stands still.
        shown_ = MoveTowards(shown_.value_or(wanted), wanted, Time::UnscaledDelta() / kSlideSeconds);
        track->color = Lerp(tones::kDisabled.edge, tones::kBuy.face, *shown_);
        // The knob travels between the two ends without leaving the toggle: with a width of 80 and
        // a knob of 40 it goes from -20 to 20 around the middle.
        knob->SetAnchoredPosition({(*shown_ - 0.5f) * (toggle->rect().Size().x - knob->Size().x), 0});
    }

private:
    static constexpr float kSlideSeconds = 0.1f;

    std::optional<float> shown_;
};

FatButton& AddBlankButton(Node& parent, std::string name, const Tone& tone, const Placement& at, float radius) {
    FatButton& button = AddBox(parent, std::move(name), at).Add<FatButton>();
    button.tone = tone;
    // A tenth of the height within limits: 54 gives 5.4, while 72 would give 7.2 and is held at 7.
    // The size is read from the box, so the box must be placed first.
    button.depth = std::clamp(button.rect().Size().y * 0.1f, 4.0f, 7.0f);
    button.slab = PaintSlab(button.node(), tone, radius, button.depth);
    button.slab.outline->raycastTarget = true;
    return button;
}

void CatchPointer(Node& node) {
    // A node that draws nothing has nothing for a touch to hit, so it gets a clear image. A
    // graphic that is already there is kept.
    if (!node.Get<Graphic>()) node.Add<Image>().color = kClear;
    node.Get<Graphic>()->raycastTarget = true;
}

RectTransform& AddKnob(Node& parent, float side) {
    Node& knob = AddBox(parent, "Knob", Sized(side, side));
    PaintSlab(knob, tones::kPlain, kFullyRound, 3);
    return RectTransform::Of(knob);
}

}  // namespace

const Tone& FatButton::ShownTone() const {
    // The order decides: a button that cannot be used looks disabled even when the player is also
    // short of money. An unset `available` or `affords` counts as a yes.
    if (!IsInteractable() || (available && !available())) return tones::kDisabled;
    if (affords && !affords()) return tones::kShort;
    return tone;
}

void FatButton::LateUpdate() {
    const Tone& shown = ShownTone();
    slab.SetTone(shown);
    // The close button has no label, hence the check.
    if (label) label->outlineColor = shown.outline;

    if (std::exchange(sunk_, IsPressed()) == sunk_) return;
    const Vec3 sink = -kUp * depth * kSinkShare;
    // The face moves by a step and not to a fixed place, so its resting position need not be
    // stored; each step down has to be undone by an equal one up.
    Face().SetLocalPosition(Face().LocalPosition() + (sunk_ ? sink : -sink));
}

FatButton& AddButton(Node& parent, std::string name, const ButtonLook& look) {
    FatButton& button = AddBlankButton(parent, std::move(name), look.tone, look.at, 18);
    const Vec2 face = button.slab.face->rect().Size();
    // Leaves a margin that grows with the face up to 30: a width of 200 keeps 172 and one of 300
    // keeps 270.
    const Placement inside = Sized(face.x - std::min(face.x * 0.14f, 30.0f), std::min(face.y * 0.74f, 42.0f));
    const Amount content = AddAmount(button.Face(), "Content", look.icon, look.text, inside, look.tone.outline);
    // With an icon and no text the empty label is switched off, so text given to it later stays
    // unseen until its node is active again.
    content.label.node().SetActive(!look.text.empty() || !look.icon);
    button.icon = content.icon;
    button.label = content.label;
    return button;
}

FatButton& AddCloseButton(Node& parent) {
    const Placement corner = Placement::Around(anchor::kTopRight, {-14, -12}, {56, 58});
    FatButton& button = AddBlankButton(parent, "Close", tones::kAlert, corner, 20);
    // Keeps the parent's layout from moving the button out of the corner.
    button.rect().ignoreLayout = true;
    AddIcon(button.Face(), "Shadow", shapes::Cross, Placement::Centered({26, 26}, {0, -2.5f}), tones::kAlert.outline);
    button.icon = AddIcon(button.Face(), "Icon", shapes::Cross, Sized(26, 26));
    return button;
}

FatButton& AddSideButton(Node& parent, std::string name, Picture icon, std::string text, const Tone& tone) {
    FatButton& button = AddBlankButton(parent, std::move(name), tone, Sized(70, 72), 20);
    button.icon =
        AddIcon(button.Face(), "Icon", std::move(icon), Placement::Centered({54, 54}, {0, text.empty() ? 0 : 3}));
    button.label = AddLabel(button.Face(), "Label", std::move(text),
                            Placement::Around(anchor::kBottom, {0, -3}, {82, 24}), {.size = 18});
    button.label->outlineWidth = 0.14f;
    return button;
}

Button& MakePressable(Node& node) {
    CatchPointer(node);
    return node.Add<Button>();
}

void TabBar::Select(int index) {
    selected_ = index;
    ShowSelected();
    // Raised last, so listeners find the pages already switched. It is raised even when the same
    // tab is chosen again.
    onSelected.Raise(index);
}

void TabBar::ShowSelected() {
    for (int i = 0; i < std::ssize(tabs); ++i) tabs[i]->tone = i == selected_ ? tones::kReward : tones::kPlain;
    // Tabs and pages are walked separately, so a bar without pages works too. AddTabs leaves the
    // pages for its caller to add, in the order of the tabs.
    for (int i = 0; i < std::ssize(pages); ++i) pages[i]->SetActive(i == selected_);
}

TabBar& AddTabs(Node& parent, std::string name, const std::vector<std::string>& titles, const Placement& at) {
    constexpr float kGap = 8;
    Node& row = AddRow(parent, std::move(name), kGap, at);
    TabBar& bar = row.Add<TabBar>();
    const Vec2 room = RectTransform::Of(row).Size();
    // Adding one gap to the room before dividing makes the tabs end flush with the row: four in
    // 400 get 408 / 4 - 8 = 94 each.
    const Placement each = Sized((room.x + kGap) / static_cast<float>(titles.size()) - kGap, room.y);
    for (int i = 0; i < std::ssize(titles); ++i) {
        FatButton& tab = AddButton(row, titles[i], {.text = titles[i], .at = each});
        tab.onClick.Add(bar, [&bar, i] { bar.Select(i); });
        bar.tabs.push_back(tab);
    }
    return bar;
}

Toggle& AddToggle(Node& parent, std::string name, const Placement& at) {
    Node& node = AddBox(parent, std::move(name), at);
    Toggle& toggle = node.Add<Toggle>();
    CatchPointer(node);
    Node& rim = AddPlate(node, "Rim", colors::kInk, kFullyRound, Placement::Fill({2, 5, 2, 5})).node();

    SwitchLook& look = node.Add<SwitchLook>();
    look.toggle = toggle;
    look.track = AddPlate(rim, "Track", kWhite, kFullyRound, Placement::Fill(Insets::All(2.5f)));
    // The knob goes on the node and not on the rim, so that it can be as high as the whole toggle
    // and lie over the track.
    look.knob = AddKnob(node, toggle.rect().Size().y);
    return toggle;
}

Slider& AddSlider(Node& parent, std::string name, const Placement& at) {
    Image& track = AddPlate(parent, std::move(name), colors::kTrack, kFullyRound, at);
    Slider& slider = track.node().Add<Slider>();
    slider.fill =
        AddPlate(track.node(), "Fill", tones::kBuy.face, kFullyRound, Placement::Fill(Insets::All(2.5f))).rect();
    slider.handle = AddKnob(track.node(), track.rect().Size().y * 1.7f);
    // The knob is 1.7 times as high as the track, so it needs to catch touches itself where it
    // stands out.
    track.raycastTarget = slider.handle->node().Get<Image>()->raycastTarget = true;
    return slider;
}

TextInput& AddTextInput(Node& parent, std::string name, std::string placeholder, const Placement& at) {
    Image& rim = AddPlate(parent, std::move(name), colors::kTileEdge, 16, at);
    rim.raycastTarget = true;
    Node& node = rim.node();
    AddPlate(node, "Field", kWhite, 14, Placement::Fill({2, 2, 2, 5}));

    // The placeholder and the typed text share this place, so the text appears exactly where the
    // hint stood.
    const Placement line = Placement::Fill({16, 4, 16, 6});
    TextInput& input = node.Add<TextInput>();
    input.placeholder =
        AddCaption(node, "Placeholder", std::move(placeholder), line, {24, anchor::kLeft, tones::kDisabled.edge})
            .node();
    input.label = AddCaption(node, "Text", "", line, {24, anchor::kLeft});
    input.label->wrap = false;
    return input;
}

}  // namespace mall::panels
