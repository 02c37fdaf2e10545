/*
 * Builds the torso, arm and leg of a person from an Outfit, as lathed tubes with flat boxes and
 * bands laid on them. Each of the three public functions asks the mesh cache first, with a key
 * made of the part's name and the values its builder reads. That key has to grow with the builder:
 * a value read but not in the key would let two different looks share one mesh. Shapes are placed
 * from the part's joint, with the front at +Z.
 */
#include "content/models/people/body_parts.h"
#include "engine/graphics/mesh_builder.h"

namespace mall::models {
namespace {

constexpr int kTrunkSides = 10;
constexpr int kLimbSides = 6;
constexpr float kTrunkRadius = 0.25f;
constexpr float kTrunkDepth = 0.85f;  // as a share of its width
// The front of the trunk: 0.25 * 0.85 = 0.2125 from its axis.
constexpr float kChestZ = kTrunkRadius * kTrunkDepth;

// A ring of cloth round the trunk: (radius, height) from the bottom up.
void Wrap(MeshBuilder& m, const std::vector<Vec2>& profile, Color color) {
    m.Lathe({}, profile, color, kTrunkSides).Scale({1, 1, kTrunkDepth});
}

// Stands 0.008 off the trunk so that the two surfaces don't flicker. The trunk is straight only up
// to 0.38, so a band should end below that; the top stripe ends at 0.375.
void Band(MeshBuilder& m, float bottom, float top, Color color) {
    Wrap(m, {{kTrunkRadius + 0.008f, bottom}, {kTrunkRadius + 0.008f, top}}, color);
}

MeshShape& OnChest(MeshBuilder& m, Vec2 at, Vec2 size, Color color, float depth = 0.06f) {
    return m.Box({at, kChestZ - 0.015f}, {size, depth}, color, 0);
}

void AddTrim(MeshBuilder& m, const Outfit& outfit) {
    const Color trim = outfit.trimColor;
    switch (outfit.top) {
        case Top::Tee: m.Disc({0, 0.26f, kChestZ + 0.005f}, 0.075f, trim, 8).Turn({90, 0, 0}); break;
        case Top::Stripes:
            for (const float height : {0.1f, 0.21f, 0.32f}) Band(m, height, height + 0.055f, trim);
            break;
        case Top::Hoodie:
            m.Sphere({0, 0.45f, -0.18f}, 0.2f, outfit.topColor.Darker(0.12f), 7).Scale({1.15f, 0.7f, 0.8f});
            OnChest(m, {0.05f, 0.33f}, {0.025f, 0.14f}, trim, 0.04f).MirrorX();
            OnChest(m, {0, 0.15f}, {0.2f, 0.1f}, outfit.topColor.Darker(0.12f));
            break;
        case Top::Jacket: OnChest(m, {0, 0.25f}, {0.11f, 0.36f}, trim, 0.05f).Taper(1.5f); break;
        // Hides the seam at 0.15, where a skirt meets the trunk.
        case Top::Dress: Band(m, 0.14f, 0.2f, trim); break;
        case Top::Dungarees:
            Band(m, 0.04f, 0.2f, outfit.legColor);
            OnChest(m, {0, 0.27f}, {0.22f, 0.18f}, outfit.legColor);
            m.Box({0.1f, 0.34f, 0}, {0.055f, 0.28f, 2 * kChestZ}, outfit.legColor, 0).MirrorX();
            break;
        case Top::Apron:
            Band(m, 0.13f, 0.22f, trim);
            OnChest(m, {0, 0.15f}, {0.38f, 0.52f}, trim, 0.08f).Taper(0.62f);
            OnChest(m, {0, 0.08f}, {0.15f, 0.09f}, kWhite, 0.09f);
            break;
        case Top::Cape:
            Band(m, 0.06f, 0.13f, trim);
            OnChest(m, {0, 0.3f}, Vec2(0.11f), trim).Turn({0, 0, 45});
            // The turn brings the top edge in to the neck and swings the hem out behind the legs.
            m.Box({0, 0.1f, -0.3f}, {0.72f, 0.8f, 0.05f}, trim, 0).Taper(0.55f).Turn({16, 0, 0});
            break;
        case Top::SpaceSuit:
            Band(m, 0.06f, 0.13f, trim);
            OnChest(m, {0, 0.28f}, {0.2f, 0.12f}, trim);
            m.Box({0, 0.24f, -0.29f}, {0.42f, 0.44f, 0.22f}, trim);
            break;
    }
}

// A tube that hangs from its joint down to `length`, rounded at the top.
void Limb(MeshBuilder& m, float radius, float length, Color color) {
    // The cap rises 0.9 of the radius above the joint, so that no gap opens there when the limb
    // swings.
    m.Lathe({}, {{0, -length}, {radius, -length}, {radius, 0}, {radius * 0.75f, radius * 0.62f}, {0, radius * 0.9f}},
            color, kLimbSides);
}

bool HasShortSleeves(Top top) {
    return top == Top::Tee || top == Top::Dress || top == Top::Dungarees || top == Top::Apron;
}

}  // namespace

MeshPtr TorsoMesh(const Outfit& outfit) {
    return CachedMesh(MeshKey("torso", outfit), [&](MeshBuilder& m) {
        Wrap(m, {{kTrunkRadius, 0.06f}, {kTrunkRadius, 0.38f}, {0.2f, 0.48f}, {0, kTorsoHeight + 0.02f}},
             outfit.topColor);
        if (outfit.legwear == Legwear::Skirt) {
            Wrap(m, {{0, -0.12f}, {0.37f, -0.16f}, {kTrunkRadius, 0.15f}}, outfit.legColor);
        } else {
            // Starts closed at the bottom and ends at 0.06 with the trunk's own radius, just where
            // the shirt begins.
            Wrap(m, {{0, -0.1f}, {0.22f, -0.06f}, {kTrunkRadius, 0.06f}}, outfit.legColor);
        }
        AddTrim(m, outfit);
    });
}

MeshPtr ArmMesh(const Outfit& outfit, Color skin) {
    const bool bare = HasShortSleeves(outfit.top);
    return CachedMesh(MeshKey("arm", outfit.topColor, bare, skin), [&](MeshBuilder& m) {
        Limb(m, 0.088f, bare ? 0.15f : kArmLength - 0.07f, outfit.topColor);
        // Open at both ends: the top is hidden in the sleeve, which reaches down to 0.15, and the
        // bottom in the hand.
        if (bare) m.Lathe({}, {{0.06f, -kArmLength}, {0.068f, -0.1f}}, skin, kLimbSides);
        m.Sphere({0, -kArmLength + 0.01f, 0}, 0.092f, skin, kLimbSides);
    });
}

MeshPtr LegMesh(const Outfit& outfit, Color skin) {
    return CachedMesh(MeshKey("leg", outfit.legwear, outfit.legColor, outfit.shoeColor, skin), [&](MeshBuilder& m) {
        constexpr float kAnkle = kLegLength - 0.08f;
        const bool covered = outfit.legwear == Legwear::Trousers;
        // Trousers end at the ankle, 0.38 down, and shorts at 0.19. Under a skirt there is no
        // cloth on the leg, only skin from the hip.
        if (outfit.legwear != Legwear::Skirt) Limb(m, 0.108f, covered ? kAnkle : 0.19f, outfit.legColor);
        if (!covered) m.Lathe({}, {{0.07f, -kAnkle}, {0.085f, 0}}, skin, kLimbSides);
        m.Dome({0, -kLegLength, 0.045f}, 0.12f, outfit.shoeColor, 7).Scale({1, 1.15f, 1.5f});
    });
}

}  // namespace mall::models
