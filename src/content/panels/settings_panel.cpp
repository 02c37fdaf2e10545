/*
 * Builds the switch rows of the settings and the cover shown while loading. Each switch carries an
 * "Off" and an "On" face in one place, and its button goes to GameSettings without a click handler
 * and with both faces still active.
 */
#include "content/panels/settings_panel.h"

#include "content/panels/kit/panel.h"
#include "core/settings/game_settings.h"
#include "ui/hud/readouts.h"

namespace mall::panels {
namespace {

constexpr Vec2 kSwitchSize{104, 50};

void AddSwitchLook(Node& looks, bool on) {
    const Tone& tone = on ? tones::kBuy : tones::kDisabled;
    const float side = on ? 1 : -1;
    Node& look = AddPlate(looks, on ? "On" : "Off", tone.outline, kFullyRound).node();
    AddPlate(look, "Track", tone.face, kFullyRound, Placement::Fill(Insets::All(3)));
    // The label sits opposite the knob and just touches it: when on, the label spans -42 to 2 and
    // the knob 2 to 52.
    AddLabel(look, "Label", on ? "ON" : "OFF", Placement::Centered({44, 28}, {side * -20, 0}),
             {.size = 20, .ink = tone.outline});

    // Half the width left over by the knob, (104 - 50) / 2 = 27, which sets the knob flush with
    // the end of the switch.
    const Vec2 knobAt{side * (kSwitchSize.x - kSwitchSize.y) / 2, 0};
    PaintSlab(AddBox(look, "Knob", Placement::Centered(Vec2(kSwitchSize.y), knobAt)), tones::kPlain, kFullyRound, 3);
}

Button& AddSwitchRow(Node& body, std::string title, Picture icon) {
    const ListRow row = AddListRow(body, title + "Row", std::move(icon), title, {kBodyWidth, 88});
    row.detail.SetActive(false);

    Node& button = AddBox(row.action, title, Placement::Centered(kSwitchSize));
    Node& looks = AddBox(button, "Looks");
    // Off is added first, so the child's index equals the state: 0 is off, 1 is on.
    for (const bool on : {false, true}) AddSwitchLook(looks, on);
    return MakePressable(button);
}

}  // namespace

void AddSettingsRows(Node& body, GameSettings& settings) {
    settings.musicButton = AddSwitchRow(body, "Music", icons::kMusic);
    settings.soundButton = AddSwitchRow(body, "Sound", icons::kSound);
    settings.hapticButton = AddSwitchRow(body, "Vibration", icons::kVibration);
    // Left empty for the UIVersionText on the same node.
    AddCaption(body, "Version", "", Sized(kBodyWidth, 24), {.size = 18, .ink = colors::kSoftInk})
        .node()
        .Add<UIVersionText>();
}

Node& AddLoadingCover(Node& canvas) {
    Image& sky = AddBox(canvas, "Cover").Add<Image>();
    sky.color = tones::kAd.face.Lighter(0.25f);
    sky.bottomTint = tones::kFrame.face.Lighter(0.2f);
    sky.raycastTarget = true;

    Node& cover = sky.node();
    AddShowcase(cover, "Bags", icons::kBags, Placement::Centered({300, 300}, {0, 60}), kWhite);
    // Starts 25 below the picture, whose lower edge is at 60 - 150 = -90.
    AddLabel(cover, "Label", "Opening the mall...", Placement::Centered({440, 50}, {0, -140}), {.size = 36});
    return cover;
}

}  // namespace mall::panels
