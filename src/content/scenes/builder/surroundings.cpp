/*
 * Lays out what is seen around a mall, with one function for each setting. Each setting puts down
 * the land and then adds rows and rings of models, most of them through AddRow and AddBorder,
 * which repeat a list of models in turn. Flat surfaces are stacked by small differences in height.
 * Distances are measured from the mall's own rectangles, so the scenery adapts to any floor plan.
 * Vehicles move by themselves through Traffic once they are placed.
 */
#include "content/scenes/builder/surroundings.h"

#include "content/models/scenery/alpine.h"
#include "content/models/scenery/architecture.h"
#include "content/models/scenery/night_city.h"
#include "content/models/scenery/ornaments.h"
#include "content/models/scenery/scenery.h"
#include "content/models/scenery/seaside.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/time.h"

namespace mall {
namespace {

using namespace paint;
using namespace models;

// Drops are measured down from the height of the grounds' node, and a smaller one lies on top:
// land 0.08, lawn 0.06, road 0.05, pavement 0.04. Surfaces that overlap need different drops, or
// they would flicker.
constexpr float kLandDrop = 0.08f;
constexpr float kRoadWidth = 7;
constexpr float kRoadLength = 180;

void Land(MeshBuilder& m, Color color) { m.Quad({}, {600, 600}, color); }

void Pavement(MeshBuilder& m, Vec2 size, Color color) {
    m.Tiles({}, size, 3, color, color.Darker(0.06f), FloorPattern::Grid);
}

// Casts no shadow, as a sheet this close to the ground would have none to show.
void AddFlat(const Grounds& grounds, std::string name, Vec2 place, MeshPtr mesh, float drop) {
    AddModel(grounds.node, std::move(name), OnFloor(place) - kUp * drop, std::move(mesh)).castsShadow = false;
}

// Drives the length of the road, over and over.
class Traffic final : public Component {
public:
    explicit Traffic(float metresPerSecond) : speed_(metresPerSecond) {}

    void Update() override {
        Vec3 at = node().LocalPosition();
        // Shifts by half the road before wrapping and back after it, which keeps x between -90 and
        // 90. At speed 7, a car at 89.5 comes to 90.2 after 0.1 seconds and is put at -89.8. Lanes
        // with a negative speed count on Repeat to bring values below 0 back up from the other
        // end.
        at.x = Repeat(at.x + kRoadLength / 2 + speed_ * Time::Delta(), kRoadLength) - kRoadLength / 2;
        node().SetLocalPosition(at);
    }

private:
    float speed_;
};

// Rocks a boat about both level axes. Roll follows the sine and pitch the cosine, so the one is
// greatest while the other passes through 0, and the boat circles rather than nods.
class Afloat final : public Component {
public:
    // Starting from the place, boats that lie apart rock out of step with each other. The sum may
    // be of any size, as the first update wraps it.
    void Start() override { phase_ = node().Position().x + node().Position().z; }

    void Update() override {
        constexpr float kRadiansPerSecond = 1.6f, kRollDegrees = 4, kPitchDegrees = 2;
        phase_ = Repeat(phase_ + kRadiansPerSecond * Time::Delta(), 2 * kPi);
        // Sets all three angles, the heading to 0 as well. A boat that must face elsewhere needs
        // its turn on a parent node.
        node().SetLocalEulerAngles({kRollDegrees * std::sin(phase_), 0, kPitchDegrees * std::cos(phase_)});
    }

private:
    float phase_ = 0;
};

// So many of the vehicles in turn, evenly spaced. `yaw` turns them to face the way they go.
void AddLane(const Grounds& grounds, Vec2 middle, float velocity, float yaw, int count,
             const std::vector<MeshPtr>& vehicles) {
    Node& lane = grounds.node.AddChild("Traffic", OnFloor(middle) - kUp * kLandDrop);
    for (int i = 0; i < count; ++i) {
        // Divides the road evenly: 6 cars are 30 apart. The places run from 0 towards 180, and
        // Traffic's first update wraps those beyond 90 to the other half. All go at one speed, so
        // the gaps last.
        const float x = kRoadLength * static_cast<float>(i) / static_cast<float>(count);
        // Takes the vehicles in turn; the list must not be empty unless the count is 0.
        Node& vehicle = AddModel(lane, "Vehicle", kRight * x, vehicles[i % vehicles.size()]).node();
        // Traffic moves along the lane's X whatever the yaw, so the sign of the velocity and the
        // yaw have to be chosen together, or the vehicle would drive backwards.
        vehicle.SetLocalEulerAngles({0, yaw, 0}).Add<Traffic>(velocity);
    }
}

void AddRoad(const Grounds& grounds, Vec2 middle, MeshPtr surface) {
    constexpr float kSpeed = 7;
    constexpr int kCarsPerLane = 6;
    // A quarter of the width, 1.75, puts each lane in the middle of its half of the road.
    constexpr Vec2 kToFarLane{0, kRoadWidth / 4};
    AddFlat(grounds, "Road", middle, std::move(surface), kLandDrop - 0.03f);
    AddLane(grounds, middle - kToFarLane, kSpeed, 90, kCarsPerLane,
            {Model(Car, kRed), Model(Car, kBlue), Model(Car, kTeal)});
    AddLane(grounds, middle + kToFarLane, -0.8f * kSpeed, -90, kCarsPerLane, {Model(Car, kYellow), Model(Car, kPink)});
}

void TownRoad(MeshBuilder& m) {
    Road(m, kRoadLength);
    ZebraCrossing(m);
}

std::vector<MeshPtr> SummerBeds(const Palette& palette) {
    return {Model(FlowerBed, 3, palette.foliage, kRed), Model(Bush, kLime),
            Model(FlowerBed, 3, palette.foliage, kYellow), Model(Rock)};
}

// On either side of the forecourt. The trees keep to the kerb, where they hide nothing of the mall.
void AddFrontGardens(const Grounds& grounds, const std::vector<MeshPtr>& trees, const std::vector<MeshPtr>& beds) {
    constexpr float kMargin = 2;
    const Rect mall = grounds.ground;
    // Outwards is -1 on the left and 1 on the right, which lets the same lines serve both sides.
    for (const auto& [corner, outwards] : {std::pair{mall.min.x, -1.0f}, std::pair{mall.max.x, 1.0f}}) {
        const float from = grounds.doorX + outwards * (kForecourtWidth / 2 + kMargin);
        // Multiplying by outwards makes max pick the place farther out on either side, and the row
        // goes 4 beyond it. With a start at -8 and a corner at -20 it ends at -24. If the corner
        // is nearer the door than the start, the row is still 4 long and never runs back across
        // the forecourt.
        const float to = outwards * std::max(outwards * from, outwards * corner) + outwards * 2 * kMargin;
        AddRow(grounds, {from, mall.min.y - 2}, {to, mall.min.y - 2}, 3.2f, beds);
        AddRow(grounds, {from, mall.min.y - 5.8f}, {to, mall.min.y - 5.8f}, 3, trees);
    }
}

// The road along the front, with its pavement and a row of trees on the far side.
void AddFrontStreet(const Grounds& grounds, const std::vector<MeshPtr>& trees, const std::vector<MeshPtr>& beds,
                    MeshPtr surface = Model(TownRoad)) {
    const Rect mall = grounds.Outline();
    // From the mall outwards come the forecourt, the kerb, the road and, 3 beyond that, the far
    // trees. Forward is towards smaller y on the plan, hence the subtractions.
    const float kerb = mall.min.y - kForecourtDepth, farSide = kerb - kRoadWidth - 3;
    const MeshPtr pavement = Model(Pavement, {kRoadLength, 3}, grounds.palette.pavement);
    AddFrontGardens(grounds, trees, beds);
    AddRoad(grounds, {grounds.doorX, kerb - kRoadWidth / 2}, std::move(surface));
    // The strip is 3 deep, so a centre 1.5 inside the kerb makes its edge meet the road.
    AddFlat(grounds, "Pavement", {grounds.doorX, kerb + 1.5f}, pavement, 0.04f);
    AddRow(grounds, {mall.min.x - 20, farSide}, {mall.max.x + 20, farSide}, 4, trees);
}

// Along the sides and the back of the mall, this far from its walls.
void AddBorder(const Grounds& grounds, float distance, float spacing, const std::vector<MeshPtr>& models) {
    // The outline takes in both storeys, so a ring goes round the whole mall and not through the
    // gap between them. The front is left open for the street.
    const Rect mall = grounds.Outline();
    const Rect border{mall.min - distance, mall.max + distance};
    for (const float x : {border.min.x, border.max.x}) {
        // Ends one spacing short of the back, because the row along the back starts and ends in
        // the corners and would otherwise put a second model there.
        AddRow(grounds, {x, mall.min.y + 1}, {x, border.max.y - spacing}, spacing, models);
    }
    AddRow(grounds, border.At({0, 1}), border.max, spacing, models);
}

// Paves the gap between the storeys, which the escalator crosses, and answers with it.
Rect AddCourtyard(const Grounds& grounds) {
    // Needs an upper storey, since it reads its plan without asking; callers return first if there
    // is none.
    const Rect mall = grounds.Outline();
    const Rect gap{{mall.min.x, grounds.ground.max.y}, {mall.max.x, grounds.upper->min.y}};
    AddFlat(grounds, "Courtyard", gap.Center(), Model(Pavement, gap.Size(), grounds.palette.pavement), 0.04f);
    return gap;
}

void MownLawn(MeshBuilder& m, Vec2 size, Color grass) {
    m.Tiles({}, size, 3, grass, grass.Lighter(0.12f), FloorPattern::Checker);
}

void AddSnowfall(const Grounds& grounds) {
    constexpr float kHeight = 7, kMargin = 24, kFlakesPerSquareMetreAndSecond = 0.035f;
    // Reaches 12 past the ground on every side, so the edge of the snowfall stays away from the
    // mall. The rate grows with the area to keep the density: a ground of 40 by 30 gives 64 by 54
    // and about 121 flakes a second.
    const Vec2 size = grounds.ground.Size() + kMargin;
    grounds.node.AddChild("Snowfall", OnFloor(grounds.ground.Center()) + kUp * kHeight)
        .Add<ParticleSystem>(ParticleEffect{.rateOverTime = size.x * size.y * kFlakesPerSquareMetreAndSecond,
                                            .loop = true,
                                            .playOnEnable = true,
                                            .area = OnFloor(size),
                                            .direction = {0.3f, -1, 0},
                                            .spread = 15,
                                            .speed = {1.2f, 1.6f},
                                            .lifetime = {4.5f, 5.5f},
                                            .size = {0.1f, 0.2f},
                                            .fadeOut = 0.15f});
}

}  // namespace

// With two storeys this is the smallest rectangle round both, the courtyard between them included.
// With one it is the ground plan itself.
Rect Grounds::Outline() const {
    return upper ? Rect{glm::min(ground.min, upper->min), glm::max(ground.max, upper->max)} : ground;
}

void AddLand(const Grounds& grounds) {
    AddFlat(grounds, "Land", grounds.ground.Center(), Model(Land, grounds.palette.ground), kLandDrop);
}

void AddRow(const Grounds& grounds, Vec2 from, Vec2 to, float spacing, const std::vector<MeshPtr>& models) {
    // The spacing is a minimum that is stretched until the row ends exactly on its last place: 10
    // with a spacing of 4 gives 2 gaps and 3 models, 5 apart. At least one gap is kept, which
    // avoids a division by 0, so even a very short row gets a model at both ends, closer together
    // than asked.
    const int gaps = std::max(1, static_cast<int>(glm::distance(from, to) / spacing));
    for (int i = 0; i <= gaps; ++i) {
        const Vec2 place = Lerp(from, to, static_cast<float>(i) / static_cast<float>(gaps));
        // Each row begins again with the first model, so the order of the list decides what stands
        // at its start. The list must not be empty.
        AddModel(grounds.node, "Scenery", OnFloor(place) - kUp * kLandDrop, models[i % models.size()]);
    }
}

void SetAfloat(Node& boat) { boat.Add<Afloat>(); }

void AddStreetScene(const Grounds& grounds) {
    const Palette& palette = grounds.palette;
    const std::vector<MeshPtr> greenery{Model(RoundTree, palette.foliage), Model(Bush, palette.foliage),
                                        Model(RoundTree, palette.foliage.Darker(0.12f)), Model(Bush, kLime)};
    const std::vector<MeshPtr> houses{Model(Townhouse, 2, kCream, kRed), Model(Townhouse, 3, kSky.Lighter(0.4f), kBlue),
                                      Model(Townhouse, 2, kPink.Lighter(0.5f), kPurple),
                                      Model(Townhouse, 3, kYellow.Lighter(0.5f), kOrange)};
    AddLand(grounds);
    AddFrontStreet(grounds, greenery, SummerBeds(palette));
    // Three rings with a band of houses between two of greenery. The distances leave room for the
    // depth of the houses, so a change to one ring has to keep clear of the next.
    AddBorder(grounds, 3, 4, greenery);
    AddBorder(grounds, 11, 10, houses);
    AddBorder(grounds, 19, 5, greenery);
    if (!grounds.upper) return;

    const Rect yard = AddCourtyard(grounds);
    const std::vector<MeshPtr> beds{Model(FlowerBed, 3, palette.foliage, kRed), Model(Bench, palette.accent),
                                    Model(FlowerBed, 3, palette.foliage, kYellow), Model(Bush, palette.foliage)};
    AddRow(grounds, yard.At({0.04f, 0.7f}), yard.At({0.96f, 0.7f}), 3.3f, beds);
}

void AddFormalGardens(const Grounds& grounds) {
    const Palette& palette = grounds.palette;
    const Rect mall = grounds.Outline();
    const MeshPtr cypress = Model(Cypress, palette.foliage);
    const MeshPtr blossom = Model(RoundTree, palette.accent.Lighter(0.3f));
    AddLand(grounds);
    // The lawn is 24 wider than the mall on each side, and moving it back by 15 makes that 39
    // behind and 9 in front. It so lies under the rings below, the farthest of which is 20 out.
    AddFlat(grounds, "Lawn", mall.Center() + Vec2{0, 15}, Model(MownLawn, mall.Size() + 48.0f, palette.ground), 0.06f);
    AddFrontStreet(grounds, {Model(PalmTree, palette.foliage), Model(Bush, palette.foliage)}, SummerBeds(palette));
    AddBorder(grounds, 2, 3.5f, {cypress});
    AddBorder(grounds, 7, 6.5f, {Model(Parterre, palette.foliage, kPink), Model(Parterre, palette.foliage, kYellow)});
    AddBorder(grounds, 13, 4, {blossom, cypress});
    AddBorder(grounds, 20, 9, {Model(Townhouse, 3, kCream, palette.wall), Model(Townhouse, 2, kSnow, palette.accent)});
    if (!grounds.upper) return;

    const Rect yard = AddCourtyard(grounds);
    // Smaller than the yard, which leaves 1.75 of paving along either storey and half a metre at
    // the ends.
    AddFlat(grounds, "Canal", yard.Center(), Model(Canal, yard.Size() - Vec2{1, 3.5f}), 0.04f);
}

void AddHarbour(const Grounds& grounds) {
    constexpr float kBerth = 12;
    constexpr Vec2 kPierSize{9, 2};
    const Rect mall = grounds.ground;
    const std::vector<MeshPtr> boats{Model(Yacht, kRed), Model(MotorLaunch, kOrange), Model(Yacht, kYellow),
                                     Model(Yacht, kTeal), Model(MotorLaunch, kRed)};
    const std::vector<MeshPtr> water{Model(Ripples), Model(Ripples), Model(Buoy), Model(Ripples), Model(Ripples)};
    AddLand(grounds);
    // Half a pier's length out from the wall, so that the inner end of each pier touches the mall.
    for (const float x : {mall.min.x - kPierSize.x / 2, mall.max.x + kPierSize.x / 2}) {
        AddRow(grounds, {x, mall.min.y + 3}, {x, mall.max.y - 9}, kBerth, {Model(Pier, kPierSize)});
        // This row is as long as that of the piers and has the same spacing, but starts 3 farther
        // back, so each boat lies beside a pier. Change the ends of both together.
        AddRow(grounds, {x, mall.min.y + 6}, {x, mall.max.y - 6}, kBerth, boats);
    }
    for (const float distance : {3.0f, 11.0f, 17.0f}) AddBorder(grounds, distance, 5, water);
    AddRow(grounds, mall.At({0, 1}) + Vec2{0, 7}, mall.max + Vec2{0, 7}, 8, boats);

    const float quay = mall.min.y - kForecourtDepth;
    AddRow(grounds, {mall.min.x, quay - 1.5f}, {mall.max.x, quay - 1.5f}, 4.5f, {water[0]});
    // Fourteen launches over the length of the lane are about 13 apart, and at a speed of 2 one
    // needs 90 seconds from end to end.
    AddLane(grounds, {grounds.doorX, quay - 2.8f}, 2, 0, 14, {boats[1], boats[4], Model(MotorLaunch, kYellow)});
    AddRow(grounds, {mall.min.x, quay - 7}, {mall.max.x, quay - 7}, 5, water);
    for (const float side : {-1.0f, 1.0f}) {
        // Starts 4 beyond the edge of the forecourt and goes outwards from there, which keeps the
        // way to the door clear.
        const Vec2 from{grounds.doorX + side * (kForecourtWidth / 2 + 4), mall.min.y - 3.5f};
        AddRow(grounds, from, from + Vec2{side * 12, 0}, 6, {boats[2], water[0]});
    }
}

void AddSnowfields(const Grounds& grounds) {
    const Rect mall = grounds.ground;
    const Color needles = grounds.palette.foliage;
    const std::vector<MeshPtr> pines{Model(PineTree, needles, true), Model(PineTree, needles.Darker(0.15f), true),
                                     Model(Rock)};
    AddLand(grounds);
    AddSnowfall(grounds);
    AddFrontGardens(grounds, pines, {Model(Snowman, kRed), Model(Rock), Model(Woodpile), Model(Bush, kSnow)});

    // Used for the rails as well as the trains, so they cannot drift apart. AddLane lowers the
    // trains by kLandDrop, and the rails are given the same drop.
    const Vec2 track{grounds.doorX, mall.min.y - kForecourtDepth - 2};
    AddFlat(grounds, "Railway", track, Model(Railway, kRoadLength), kLandDrop);
    AddLane(grounds, track, 4, 0, 4, {Model(MountainTrain, kRed), Model(MountainTrain, kBlue)});
    AddRow(grounds, {mall.min.x - 10, track.y - 5}, {mall.max.x + 10, track.y - 5}, 3, pines);

    AddBorder(grounds, 2.5f, 3, pines);
    AddBorder(grounds, 8, 8, {Model(Chalet, kRed), pines[0], Model(Chalet, kTeal), pines[1]});
    AddBorder(grounds, 14, 3.5f, pines);
    // Beyond the last ring of pines, which is 14 out, and 12 wider than the mall at either end, so
    // the peaks close the view behind everything else.
    AddRow(grounds, mall.At({0, 1}) + Vec2{-12, 23}, mall.max + Vec2{12, 23}, 11, {Model(Peak, 11), Model(Peak, 15)});
}

void AddNightCity(const Grounds& grounds) {
    using enum NeonFigure;
    const Rect mall = grounds.ground;
    const Color pink = grounds.palette.accent, cyan = grounds.palette.trim;
    const MeshPtr blossom = Model(RoundTree, grounds.palette.foliage), tube = Model(decors::night.lamp);
    // The tree is listed twice, so that every second place is a tree and no two signs stand side
    // by side.
    const std::vector<MeshPtr> signs{Model(NeonSign, Heart, pink), blossom, Model(NeonSign, Bolt, kYellow), blossom};
    AddLand(grounds);
    // Goes 30 past the mall on each side, which puts paving under both rings of towers, at 8 and
    // 17.
    AddFlat(grounds, "Streets", mall.Center(), Model(decors::night.floor, mall.Size() + 60.0f), 0.045f);
    // Hands over a surface of its own in place of the default town road, sized to the same length
    // and width that the lanes are laid out for.
    AddFrontStreet(grounds, {blossom, tube}, signs, Model(NeonAvenue, {kRoadLength, kRoadWidth}, pink));
    AddBorder(grounds, 2, 3.5f, signs);
    AddBorder(
        grounds, 8, 8.5f,
        {Model(Skyscraper, 2, Heart, pink), Model(Skyscraper, 3, Star, cyan), Model(Skyscraper, 2, Bolt, kOrange)});
    AddBorder(grounds, 17, 8.5f, {Model(Skyscraper, 5, Star, kPurple), Model(Skyscraper, 4, Bolt, kSky)});
}

}  // namespace mall
