/*
 * Builds the shop fittings that hold or hand out goods. The heights that goods are placed at come
 * from shared constants, so moving a board, top or hatch means changing the constant and not the
 * shape.
 */
#include "content/models/fittings/fittings.h"
#include "content/models/palettes.h"

namespace mall::models {

using namespace paint;

void Rack(MeshBuilder& m, Color frame) {
    const float side = kRackSize.x / 2 - 0.06f;
    m.Box({side, 0, 0}, {0.14f, kRackSize.y, kRackSize.z}, frame).OnBase().MirrorX();
    m.Box({0, 0, kRackSize.z / 2 - 0.05f}, {2 * side, kRackSize.y, 0.08f}, frame.Lighter(0.55f), 0).OnBase();
    // Half the thickness is taken off so that the upper faces, not the centres, lie at 0.25, 0.9
    // and 1.55. The ends run into the middle of the side panels.
    m.Box({0, kRackFirstBoard - 0.04f, 0}, {2 * side, 0.08f, kRackSize.z - 0.04f}, kWood, 0).Repeat(3, kUp * kRackStep);
}

void Counter(MeshBuilder& m, Vec2 size, Color front) {
    m.Box({}, {size.x - 0.14f, kCounterHeight - 0.1f, size.y - 0.14f}, front).OnBase();
    m.Box({0, 0.42f, 0}, {size.x - 0.1f, 0.14f, size.y - 0.1f}, kSnow, 0.03f);
    m.RoundedBox({0, kCounterHeight - 0.06f, 0}, {size.x, 0.12f, size.y}, 0.16f, kWood.Lighter(0.2f));
}

void OrderMachine(MeshBuilder& m, Color body) {
    const float front = -kOrderMachineSize.z / 2, top = kOrderMachineSize.y;
    m.Box({}, kOrderMachineSize, body, 0.14f).OnBase();
    // The + 0.1 applies to the height too, so the cap is 2 by 0.2 by 1.1 and overhangs the body by
    // 0.05 all round.
    m.Box({0, top, 0}, WithY(kOrderMachineSize, 0.1f) + 0.1f, kSnow);
    m.Cone({0.45f, top + 0.3f, 0}, 0.16f, 0.38f, 0.44f, kSteel, 10).MirrorX();
    m.Disc({0.45f, top + 0.53f, 0}, 0.31f, body.Lighter(0.5f), 10).MirrorX();
    m.Box({0, kHatchHeight, front}, {1.1f, 0.66f, 0.14f}, kSnow);
    m.Box({0, kHatchHeight, front - 0.04f}, {0.9f, 0.48f, 0.1f}, kInk, 0);
    m.Sphere({0.73f, kHatchHeight + 0.15f, front}, 0.08f, kLime, 6).Glow();
    m.Sphere({0.73f, kHatchHeight - 0.1f, front}, 0.08f, kYellow, 6).Glow();
}

}  // namespace mall::models
