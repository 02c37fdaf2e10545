/*
 * Describes how a person moves, as clips made of tracks on seven named joints. Private helpers
 * give the base, such as breathing, a stride, a seat or a pose for a pair of limbs, and each
 * public function adds its own turns and swings to one. Tracks on the same joint are meant to work
 * together: a Turn sets the pose and a Swing moves round it. Turns also carry on from hips to
 * torso to head, which is why many clips turn the head back against the body.
 */
#include "content/models/people/people_clips.h"

#include "content/models/people/body_parts.h"

// A hanging limb swings forwards with a negative turn about X; the right one swings outwards with a positive turn
// about Z. The torso and the head bow with a positive turn about X.
namespace mall::models::clips {
namespace {

constexpr const char *kHips = "Hips", *kTorso = "Torso", *kHead = "Head";
constexpr const char *kLeftArm = "LeftArm", *kRightArm = "RightArm", *kLeftLeg = "LeftLeg", *kRightLeg = "RightLeg";

constexpr float kOpposite = 0.5f;  // a phase
constexpr float kQuarter = 0.25f;
// Legs are 0.46 long, so this lowers the hips by 0.36 and leaves them 0.1 above where the soles
// stood. Trousers reach 0.1 below the torso's joint, so a seated person's origin belongs on top of
// the seat.
constexpr Vec3 kOntoSeat{0, 0.1f - kLegLength, 0};

// A mirror across the body keeps a turn about X and flips the other two: {12, 0, 14} becomes {12,
// 0, -14}.
Vec3 Mirrored(Vec3 turn) { return {turn.x, -turn.y, -turn.z}; }

// These hold a pair of limbs alike, given the right one's turn.
Clip WithArms(Clip clip, Vec3 right) { return clip.Turn(kRightArm, {right}).Turn(kLeftArm, {Mirrored(right)}); }
Clip WithLegs(Clip clip, Vec3 right) { return clip.Turn(kRightLeg, {right}).Turn(kLeftLeg, {Mirrored(right)}); }

// Two breaths to a loop. Counts in a loop are whole numbers, or the limb would jump where the end
// meets the start.
Clip Breathing(float seconds) {
    return Clip::Loop(seconds)
        .Pulse(kTorso, {0.012f, 0.025f, 0.012f}, 2)
        .Swing(kRightArm, {0, 0, 3}, 2)
        .Swing(kLeftArm, {0, 0, -3}, 2)
        .Swing(kHead, {2, 0, 0}, 2, kQuarter);
}

// Two steps.
Clip Stride(float seconds, float legDegrees, float armDegrees, float bounce, float sway) {
    // Each arm goes with the leg of the other side, and the hips rise twice, once for each step.
    // More `sway` rolls the hips further, leans the torso against them and holds the arms out: at
    // 1 that is 6, 3 and 10 degrees.
    return Clip::Loop(seconds)
        .Swing(kLeftLeg, {legDegrees, 0, 0})
        .Swing(kRightLeg, {legDegrees, 0, 0}, 1, kOpposite)
        .Swing(kRightArm, {armDegrees, 0, 0})
        .Swing(kLeftArm, {armDegrees, 0, 0}, 1, kOpposite)
        .Move(kHips, {{0, bounce, 0}, {0, -0.02f, 0}, {0, bounce, 0}, {0, -0.02f, 0}})
        .Swing(kHips, {0, 4, 2 + 4 * sway})
        .Swing(kTorso, {0, 6, -3 * sway})
        .Swing(kHead, {0, -7, -2})
        .Swing(kHead, {2.5f, 0, 0}, 2)
        .Turn(kRightArm, {{0, 0, 10 * sway}})
        .Turn(kLeftArm, {{0, 0, -10 * sway}});
}

// Legs out in front, with the feet kicking idly.
Clip Seated(Clip clip, float kicks) {
    return WithLegs(std::move(clip), {-72, 8, 0})
        .Move(kHips, {kOntoSeat})
        .Swing(kLeftLeg, {9, 0, 0}, kicks)
        .Swing(kRightLeg, {9, 0, 0}, kicks, kOpposite);
}

// Expects legs to be set by the caller, against the recline: in Lie, -72 of the hips and -16 of
// the legs make -88, which is nearly level.
Clip OnTheBack(Clip clip, float recline) {
    return clip.Move(kHips, {kOntoSeat + Vec3{0, 0.1f, 0.2f}})
        .Turn(kHips, {{-recline, 0, 0}})
        .Turn(kHead, {{18, 0, 0}});
}

}  // namespace

Clip Breathe() { return Breathing(3.6f); }

// A key given twice holds the gaze on that side before the head turns on.
Clip LookAround() { return Breathing(5).Turn(kHead, {0, {0, 38, 4}, {0, 38, 4}, 0, {0, -38, -4}, {0, -38, -4}, 0}); }

Clip TapFoot() {
    // The foot taps between -22 and -6 degrees, so it stays in front of the other.
    return WithArms(Breathing(3.2f), {12, 0, 14})
        .Turn(kRightLeg, {{-14, 12, 0}})
        .Swing(kRightLeg, {8, 0, 0}, 7)
        .Turn(kHead, {{0, 0, 6}});
}

Clip RockOnHeels() {
    // Positive about X and inwards about Z: the hands go behind the back.
    return WithArms(Breathing(3.4f), {28, 0, -12}).Swing(kHips, {5, 0, 0}, 2).Bob(kHips, {0, 0, 0.035f}, 2);
}

Clip Hum() {
    return Breathing(3)
        .Swing(kHead, {0, 0, 9}, 3)
        .Swing(kTorso, {0, 8, 3}, 3)
        .Swing(kRightArm, {14, 0, 0}, 3)
        .Swing(kLeftArm, {-14, 0, 0}, 3);
}

Clip Cheer() {
    const Vec3 crouch{0, -0.06f, 0}, leap{0, 0.4f, 0};
    const Vec3 squash{1.1f, 0.88f, 1.1f}, stretch{0.95f, 1.08f, 0.95f};
    // Plays once. Past 90 degrees an arm points upwards, so these wave overhead between 96 and
    // 128.
    return WithArms(Clip::Once(1.3f), {-15, 0, 112})
        .Swing(kRightArm, {0, 0, 16}, 4)
        .Swing(kLeftArm, {0, 0, -16}, 4)
        .Move(kHips, {0, At(0.12f, crouch), leap, crouch, leap, At(0.88f, crouch), 0})
        .Scale(kTorso, {1, At(0.12f, squash), stretch, squash, stretch, At(0.88f, squash), 1})
        .Turn(kRightLeg, {0, At(0.12f, 0), {20, 0, 20}, 0, {20, 0, 20}, At(0.88f, 0), 0})
        .Turn(kLeftLeg, {0, At(0.12f, 0), {20, 0, -20}, 0, {20, 0, -20}, At(0.88f, 0), 0})
        .Turn(kHead, {{-10, 0, 0}});
}

Clip Work() {
    return WithArms(Clip::Loop(0.6f), {-72, -10, 0})
        .Swing(kRightArm, {22, 8, 0})
        .Swing(kLeftArm, {22, -8, 0}, 1, kOpposite)
        .Turn(kTorso, {{8, 0, 0}})
        .Swing(kTorso, {0, 8, 0})
        .Swing(kHead, {3, -5, 0})
        .Bob(kHips, {0, 0.012f, 0}, 2);
}

Clip PressButtons() {
    return Breathing(2).Turn(kRightArm, {{-88, -12, 0}}).Swing(kRightArm, {10, 0, 0}, 6).Turn(kHead, {{8, 0, 0}});
}

Clip Walk(float sway) { return Stride(0.56f, 38, 34, 0.05f, sway).Turn(kTorso, {{4, 0, 0}}); }

// The head makes up for most of the lean: 13 - 9 leaves it 4 degrees down.
Clip Run(float sway) { return Stride(0.44f, 56, 60, 0.11f, sway).Turn(kTorso, {{13, 0, 0}}).Turn(kHead, {{-9, 0, 0}}); }

Clip Shuffle() { return Stride(0.4f, 14, 8, 0.02f, 1); }

Clip Hover() {
    return WithArms(Clip::Loop(1.8f), {0, 0, 22})
        .Move(kHips, {{0, 0.25f, 0}, {0, 0.37f, 0}})
        .Turn(kLeftLeg, {{8, 0, 0}, {20, 0, 0}})
        .Turn(kRightLeg, {{24, 0, 0}, {10, 0, 0}});
}

Clip Fly() { return WithArms(Hover(), {35, 0, 12}).Turn(kHips, {{32, 0, 0}}).Turn(kHead, {{-28, 0, 0}}); }

Clip Skate(float lean) {
    // The body stands sideways while the face looks nearly ahead: 60 - 15 - 40 leaves 5 degrees.
    return WithLegs(WithArms(Clip::Loop(1.6f), {0, 0, 20 + 40 * lean}), {0, 0, 14})
        .Turn(kHips, {{0, 60, 0}})
        .Turn(kTorso, {{10 * lean, -15, 0}})
        .Turn(kHead, {{0, -40, 0}})
        .Swing(kTorso, {3 + 5 * lean, 0, 4});
}

Clip Sit() { return WithArms(Seated(Breathing(4), 3), {-35, 0, -6}).Swing(kHead, {0, 14, 0}); }

Clip Eat() {
    constexpr float kBites = 5;
    // The hands take turns, half a cycle apart. The torso dips ten times, once for each hand, and
    // the head chews three times to a bite.
    return WithArms(Seated(Clip::Once(4.4f), 4), {-88, -22, 0})
        .Swing(kRightArm, {30, 14, 0}, kBites)
        .Swing(kLeftArm, {30, -14, 0}, kBites, kOpposite)
        .Swing(kTorso, {4, 0, 0}, 2 * kBites)
        .Pulse(kHead, {0.03f, -0.03f, 0}, 3 * kBites);
}

Clip Drink() {
    const Vec3 onTable{-70, -8, 0}, atLips{-125, -38, 0}, tippedBack{-16, 0, 0};
    return Seated(Clip::Loop(2.4f), 2)
        .Turn(kRightArm, {onTable, atLips, atLips, onTable})
        .Turn(kHead, {0, tippedBack, tippedBack, 0})
        .Turn(kLeftArm, {{-55, 10, 0}});
}

Clip Snack() {
    return Seated(Clip::Loop(1.3f), 1)
        .Turn(kRightArm, {{-38, -20, 0}})
        .Turn(kLeftArm, {{-60, 48, 0}, {-120, 38, 0}})
        .Turn(kHead, {{-6, 0, 0}})
        .Pulse(kHead, {0.025f, -0.025f, 0}, 3);
}

Clip Lie() {
    return WithLegs(WithArms(OnTheBack(Breathing(4), 72), {0, 0, 105}), {-16, 0, 6}).Swing(kRightLeg, {0, 14, 0}, 3);
}

Clip Slide() {
    return WithLegs(WithArms(OnTheBack(Clip::Loop(0.7f), 50), {0, 0, 95}), {-42, 0, 10})
        .Swing(kRightArm, {0, 0, 22})
        .Swing(kLeftArm, {0, 0, 22})
        .Swing(kRightLeg, {14, 0, 0}, 2)
        .Swing(kLeftLeg, {-14, 0, 0}, 2);
}

Clip HandsUp() {
    return WithArms(Seated(Clip::Loop(0.9f), 2), {-20, 0, 112})
        .Swing(kRightArm, {0, 0, 14}, 2)
        .Swing(kLeftArm, {0, 0, 14}, 2)
        .Swing(kTorso, {0, 0, 7})
        .Turn(kHead, {{-8, 0, 0}});
}

Clip Drive(float rattle) {
    // No kicks, so the feet keep still. With `rattle` at 0 the arms and hips rest too, and only a
    // sway of 1 degree is left.
    return WithArms(Seated(Clip::Loop(1.6f), 0), {-78, -10, 0})
        .Swing(kRightArm, {8 * rattle, 0, 0})
        .Swing(kLeftArm, {-8 * rattle, 0, 0})
        .Swing(kTorso, {0, 0, 1 + 4 * rattle})
        .Bob(kHips, {0, 0.012f * rattle, 0}, 8);
}

// This clip and those after it have tracks only for the joints they pose, and none for hips or
// legs.
Clip CarryInBothArms() { return WithArms(Clip::Loop(1), {-88, 2, 0}).Turn(kTorso, {{-2, 0, 0}}); }

Clip CarryOverForearm() { return Clip::Loop(1.2f).Turn(kRightArm, {{-80, -25, 0}}).Swing(kRightArm, {3, 0, 0}); }

Clip CarryAtSide() { return Clip::Loop(1.1f).Turn(kRightArm, {{0, 0, 22}}).Swing(kRightArm, {14, 0, 0}); }

Clip HoldUp() { return Clip::Loop(1.2f).Turn(kRightArm, {{-105, 12, 0}}).Swing(kRightArm, {5, 0, 0}); }

Clip Beam() { return Clip::Loop(1.1f).Turn(kHead, {{-7, 0, 0}}).Swing(kHead, {0, 0, 11}); }

}  // namespace mall::models::clips
