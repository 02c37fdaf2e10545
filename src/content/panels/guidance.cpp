/*
 * Builds the signs that guide a new player: a circling finger, a hint banner, a pointer at the
 * screen's edge, the compass button and the abilities popup. The Add functions only create nodes
 * and leave most of them inactive. The banner and the edge pointer then ask TutorialManager late
 * in each frame what to show, so its instance must exist while they run. Each of these two sits on
 * a node above the one it switches and so goes on running while its sign is hidden.
 */
#include "content/panels/guidance.h"

#include <cmath>

#include "core/localization.h"
#include "engine/graphics/camera.h"
#include "engine/time.h"
#include "tutorial/compass_manager.h"
#include "tutorial/one_time_hints.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/effects/flourishes.h"
#include "ui/popups/popup_buttons.h"

namespace mall::prefabs {

using namespace panels;

namespace {

// One above the HUD, so the finger is drawn over it.
constexpr int kFingerOrder = kHudOrder + 1;
constexpr float kJoystickSide = 130;
constexpr int kCompassTargets = 3;

// Goes round and round its parent's middle.
class Circling final : public Component {
public:
    void Update() override {
        constexpr float kRadius = 44, kRadiansPerSecond = 3;
        const auto angle = static_cast<float>(Time::Now()) * kRadiansPerSecond;
        // Sine for x and cosine for y start the circle at the top and run it clockwise, one round
        // in about 2.1 seconds. The position is set outright, so any offset given to the node is
        // lost.
        node().SetLocalPosition(Vec3{std::sin(angle), std::cos(angle), 0} * kRadius);
    }
};

// Pops up anew with each hint.
class HintBanner final : public Component {
public:
    Ref<Node> banner;
    Ref<LocalizedText> words;

    void LateUpdate() override {
        const std::optional<TutorialManager::Hint> hint = TutorialManager::instance->CurrentHint();
        // Compares the whole hint, so a new amount under the same key also makes the banner pop up
        // again.
        if (hint == std::exchange(shown_, hint)) return;
        // Switching off and on again replays the banner's ScaleUpOnEnable, even when one hint
        // follows another directly. The words change in between, while nothing shows.
        banner->SetActive(false);
        if (!hint) return;
        words->SetFormatted(std::string(hint->key), {hint->amount});
        banner->SetActive(true);
    }

private:
    std::optional<TutorialManager::Hint> shown_;
};

// Leads to the newest arrow while none is on the screen.
class EdgePointer final : public Widget {
public:
    Ref<Node> pointer;

    void LateUpdate() override {
        const std::vector<Ref<Node>>& arrows = TutorialManager::instance->Arrows();
        // A single arrow in sight is enough to hide the pointer, even if it is not the newest.
        const auto isInSight = [this](Ref<Node> arrow) { return Reach(WayTo(*arrow)) < 1; };
        const bool isLost = !arrows.empty() && std::ranges::none_of(arrows, isInSight);
        pointer->SetActive(isLost && !CameraManager::instance->IsCameraBusy());
        // Also covers the empty list, for which isLost is false, so back() below always has an
        // arrow to return.
        if (!isLost) return;

        const Vec2 way = WayTo(*arrows.back());
        // Dividing by the reach brings the point onto the screen's edge, and kInset then draws it
        // inwards. On a screen of 600 by 1000, a way of (600, 250) has a reach of 2, which gives
        // (300, 125) and then (246, 85). The reach is at least 1 here, so it is never a division
        // by zero.
        pointer->SetLocalPosition({way / Reach(way) * kInset, 0});
        pointer->SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(way.y, way.x))});
    }

private:
    // The share of the screen inside the HUD.
    static constexpr Vec2 kInset{0.82f, 0.68f};

    // From the middle of the screen.
    Vec2 WayTo(const Node& arrow) const {
        const Vec3 pixel = CameraManager::instance->MainCamera()->WorldToScreenPoint(arrow.Position());
        // A point behind the camera is projected mirrored through the middle, so its direction is
        // turned round.
        return rect().ScreenToLocal(pixel) * (pixel.z < 0 ? -1.0f : 1.0f);
    }

    // 1 at the edge of the screen.
    float Reach(Vec2 way) const {
        // Measured against this node's own rectangle, which therefore has to cover the screen.
        const Vec2 share = glm::abs(way) / (rect().Size() / 2.0f);
        return std::max(share.x, share.y);
    }
};

void AddHintBanner(Node& overlay) {
    auto& hints = AddBox(overlay, "Hints").Add<HintBanner>();
    Node& banner = AddBox(hints.node(), "Banner", Placement::Around(anchor::kBottom, {0, 84}, {490, 64}));
    AddPlate(banner, "Rim", tones::kReward.face, kFullyRound, Placement::Fill(Insets::All(-3)));
    AddPlate(banner, "Plate", colors::kInk, kFullyRound);
    hints.words = AddLabel(banner, "Hint", "", Placement::Fill({20, 10, 20, 10}), {24}).node().Add<LocalizedText>();
    hints.banner = banner;
    banner.Add<ScaleUpOnEnable>();
    banner.SetActive(false);
}

// A gold arrow along +X, of three outlined strokes.
void DrawPointer(Node& node) {
    // All outlines are drawn before any face, or one stroke's outline would cut across another's
    // gold. The swell of 7 adds 3.5 on every side, so the shaft of 62 by 16 gets an outline of 69
    // by 23.
    for (const auto& [color, swell] : {std::pair{tones::kReward.outline, 7.0f}, {tones::kReward.face, 0.0f}}) {
        const auto addStroke = [&](Vec2 middle, float length, float degrees) {
            AddPlate(node, "Stroke", color, kFullyRound, Placement::Centered(Vec2{length, 16} + swell, middle))
                .node()
                .SetLocalEulerAngles({0, 0, degrees});
        };
        addStroke({-2, 0}, 62, 0);
        // The two strokes of the head tilt by 45 degrees either way and cross at x = 23, near the
        // shaft's end.
        addStroke({12, 11}, 46, -45);
        addStroke({12, -11}, 46, 45);
    }
}

void AddEdgePointer(Node& overlay) {
    auto& edge = AddBox(overlay, "EdgePointer").Add<EdgePointer>();
    edge.pointer = AddBox(edge.node(), "Pointer", Sized(70, 70));
    // A node of its own for the breathing scale, apart from the parent that is moved and turned
    // every frame.
    Node& look = AddBox(*edge.pointer, "Look");
    DrawPointer(look);
    look.Add<BreathScaleMultiplied>().scale = 1.2f;
    edge.pointer->SetActive(false);
}

}  // namespace

Node& AddGuideFinger(Node& root) {
    Node& canvas = AddCanvas(root, "Guide", kFingerOrder).node();
    Node& guide = AddBox(canvas, "GuideFinger", Placement::Around(anchor::kBottom, {0, 240}, Vec2(kJoystickSide)));
    AddPlate(guide, "Pad", colors::kInk.WithAlpha(0.3f), kFullyRound);
    AddIcon(guide, "Rim", sprites::Ring, Placement::Fill(Insets::All(-4)));
    AddLabel(guide, "Words", "", Placement::Around(anchor::kTop, {0, 40}, {300, 40}), {30})
        .node()
        .Add<LocalizedText>("hint_drag_to_move");

    Node& knob = AddPlate(guide, "Knob", kWhite, kFullyRound, Sized(54, 54)).node();
    knob.Add<Circling>();
    // A child of the knob, so the finger follows the circle with no motion of its own.
    AddIcon(knob, "Finger", icons::kFinger, Placement::Centered({96, 96}, {10, -42}));

    guide.Add<GuideFinger>();
    guide.SetActive(false);
    return guide;
}

void AddLessonSigns(const Interface& ui) {
    AddEdgePointer(*ui.overlay);
    AddHintBanner(*ui.overlay);
}

CompassManager& AddCompass(Node& root, const Interface& ui) {
    auto& compass = root.AddChild("CompassManager").Add<CompassManager>();
    compass.maxTargetCount = kCompassTargets;
    compass.compassButton = AddSideButton(*ui.rightColumn, "Compass", Picture::Emoji("🧭"), "Next");
    compass.compassButton->node().SetActive(false);
    return compass;
}

Node& AddAbilitiesLesson(Node& root, const Interface& ui) {
    constexpr PopupType kPopup = PopupType::AbilitiesTutorialPanel;
    // It cannot be closed from its frame, so the button below is the way out and must carry the
    // same popup type.
    const Panel panel = AddPopup(ui, kPopup, {.title = "Abilities", .tone = tones::kReward, .closable = false});
    AddShowcase(panel.body, "Showcase", icons::kMagnet, Sized(kBodyWidth, 180));
    AddCaption(panel.body, "Words", "", Sized(kBodyWidth, 100)).node().Add<LocalizedText>("abilities_lesson");
    AddButton(panel.body, "OK", {.text = "Got it", .tone = tones::kPlain}).node().Add<PopupExitButton>().popupType =
        kPopup;

    // The trigger is separate from the popup and starts inactive, since activating it is the
    // signal to show the lesson.
    Node& trigger = root.AddChild("AbilitiesLesson");
    trigger.Add<AbilitiesTutorialTrigger>();
    trigger.SetActive(false);
    return trigger;
}

}  // namespace mall::prefabs
