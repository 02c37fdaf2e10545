/*
 * Checks the graphics by numbers rather than pictures: enclosed volumes, positions, colours and
 * counts of what is alive. The tests of components spawn them into the scene of the engine fixture
 * and, where they change with time, let frames pass before looking. The two mesh tests share one
 * signed volume sum, which shifts when a triangle is missing or faces inwards. The camera tests
 * compare results that must meet in the same point, whichever way it is reached.
 */
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/graphics/virtual_camera.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using GraphicsTest = EngineTest;

MATCHER_P(IsAt, point, "") { return Distance(arg, point) < 0.01f; }

// Right only for a closed surface whose every triangle faces outwards.
float Volume(const Mesh& mesh) {
    const auto& [vertices, indices, morphs] = mesh.Slots().front();
    // A triangle in a plane through the origin adds nothing to the sum, so a missing base at y = 0
    // would go unnoticed. The shift moves the origin off such planes; a closed surface gives the
    // same volume wherever it lies.
    const auto corner = [&](std::size_t i) { return vertices[indices[i]].position + Vec3(3, 5, 7); };
    float volume = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // The signed volume of the tetrahedron between the triangle and the origin: triangles
        // facing away from the origin add, those facing it subtract, and what remains is the
        // inside.
        volume += glm::dot(corner(i), glm::cross(corner(i + 1), corner(i + 2))) / 6;
    }
    return volume;
}

TEST_F(GraphicsTest, ShapesAreClosedAndFaceOutwards) {
    // An L of area 2 * 2 - 1 * 1 = 3, so extruded by 2 it holds 6. Triangles that filled the notch
    // would make it 8.
    const std::vector<Vec2> ell{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    const struct {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        float volume;
    } cases[] = {
        {"box", [](MeshBuilder& m) { m.Box({}, {1, 2, 3}, kWhite); }, 6},
        {"mirrored", [](MeshBuilder& m) { m.Box({2, 0, 0}, Vec3(1), kWhite, 0).MirrorX().MirrorZ(); }, 4},
        {"rounded box", [](MeshBuilder& m) { m.RoundedBox({}, {4, 1, 3}, 0.3f, kWhite); }, 12},
        {"wedge", [](MeshBuilder& m) { m.Wedge({}, {1, 2, 3}, kWhite); }, 3},
        {"cylinder", [](MeshBuilder& m) { m.Cylinder({}, 1, 2, kWhite, 32); }, 2 * kPi},
        {"cone", [](MeshBuilder& m) { m.Cone({}, 1, 0, 3, kWhite, 32); }, kPi},
        {"sphere", [](MeshBuilder& m) { m.Sphere({}, 1, kWhite, 32); }, 4 * kPi / 3},
        {"dome", [](MeshBuilder& m) { m.Dome({}, 1, kWhite, 32); }, 2 * kPi / 3},
        {"tube", [](MeshBuilder& m) { m.Tube({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, 1, kWhite, 32); }, 2 * kPi},
        {"concave outline", [&](MeshBuilder& m) { m.Extrude({}, ell, 2, kWhite); }, 6},
    };
    for (const auto& [name, build, volume] : cases) {
        // The tolerance is for flat sides standing in for round ones: a cylinder of 32 sides,
        // radius 1 and height 2 holds 6.24 rather than 6.28.
        EXPECT_NEAR(Volume(*CachedMesh(name, build)), volume, volume * 0.04f) << name;
    }
}

TEST_F(GraphicsTest, EveryFloorPatternCoversItsAreaFacingUp) {
    using enum FloorPattern;
    for (const FloorPattern pattern : {Checker, Diamonds, Stripes, Planks, Grid}) {
        MeshBuilder m;
        m.Tiles({0, -2, 0}, {5, 3}, 1.2f, kWhite, kBlack, pattern);
        // A floor is an open sheet, so here the sum does depend on the shift: y = -2 becomes 3,
        // and 5 * 3 * 3 / 3 = 15. A gap or a tile facing down would lower it.
        EXPECT_NEAR(Volume(*m.Build()), 15, 0.01f);  // a pyramid of height 3 under it
    }
}

int cratesBuilt = 0;

void Crate(MeshBuilder& m, Vec3 size) {
    ++cratesBuilt;
    m.Box({}, size, kWhite);
}

TEST_F(GraphicsTest, AModelIsBuiltOnceAndOnlyWhenNeeded) {
    cratesBuilt = 0;
    MeshRenderer& crate = AddModel(Scene::Root(), "Crate", {5, 0, 0}, Model(Crate, {2, 2, 2}));
    crate.SetBlendShapeWeight(0, 50);
    Step(3);
    EXPECT_EQ(cratesBuilt, 0);

    // Models are equal by what they would build, the function and its arguments. Comparing them
    // builds nothing more: one build serves all the checks below.
    EXPECT_EQ(crate.mesh, Model(Crate, {2, 2, 2}));
    EXPECT_NE(crate.mesh, Model(Crate, {2, 2, 3}));
    EXPECT_THAT(crate.WorldBounds().max, IsAt(Vec3(6, 1, 1)));
    EXPECT_EQ(crate.mesh->TriangleCount(), 44);
    EXPECT_EQ(cratesBuilt, 1);
}

TEST_F(GraphicsTest, OverridesAndInstancesLeaveTheSharedMaterialAlone) {
    const MaterialPtr shared = Material::Make();
    const auto renderer = Spawn<MeshRenderer>(nullptr, shared);
    renderer->properties.Set("_MainTex_ST", Vec4(30, 20, 1, 2));
    renderer->InstanceMaterial().Set("_BaseColor", kBlack);

    // Set as _BaseColor and read back as _Color: both names reach one colour. The tiling override
    // still counts once the renderer has a material of its own.
    EXPECT_EQ(renderer->InstanceMaterial().GetColor("_Color"), kBlack);
    EXPECT_EQ(renderer->CurrentLook().tiling, Vec2(30, 20));
    EXPECT_EQ(shared->color, kWhite);
    EXPECT_EQ(shared->GetVector("_BaseMap_ST"), Vec4(1, 1, 0, 0));
    EXPECT_THROW(shared->Set("_Color", 1.0f), std::invalid_argument);
    EXPECT_THROW(shared->Set("_Shine", 1.0f), std::invalid_argument);
}

TEST_F(GraphicsTest, ScreenPointsRaysAndTheProjectionAgree) {
    const auto camera = Spawn<Camera>();
    camera->node().SetPosition({0, 10, -10}).LookAt({});
    const Vec3 point(2, 0, 3);
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const Vec3 screen = camera->WorldToScreenPoint(point);
        // The middle of a screen of 540 by 960. The point lies to the right of and beyond the spot
        // looked at, so x and y are both larger, y counting upwards.
        EXPECT_GT(screen.x, 270);
        EXPECT_GT(screen.y, 480);
        EXPECT_THAT(camera->ScreenToWorldPoint(screen), IsAt(point));

        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_THAT(ray.At(-ray.origin.y / ray.direction.y), IsAt(point));

        const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(point, 1);
        // Maps -1 to 1 onto the screen's pixels. The depth is screen.z itself, so only x and y are
        // really compared.
        EXPECT_THAT(Vec3((Vec2(clip) / clip.w + 1.0f) * Vec2(270, 480), screen.z), IsAt(screen));
    }
}

TEST_F(GraphicsTest, TheBrainCutsToTheFirstCameraAndBlendsToTheNextWithoutAJump) {
    const auto view = Spawn<Camera>();
    view->node().Add<CameraBrain>().defaultBlendTime = 1;
    const auto player = Spawn<VirtualCamera>();
    player->follow = Scene::Root().AddChild("Player", Vec3(2, 0, 0));
    player->followOffset = {0, 10, 0};
    Step();
    EXPECT_THAT(view->Position(), IsAt(Vec3(2, 10, 0)));

    // At equal priority the camera spawned last takes over. Half of the one-second blend later the
    // view is halfway: x = (2 + 12) / 2 = 7.
    const auto target = Spawn<VirtualCamera>();
    target->node().SetPosition({12, 10, 0});
    target->fieldOfView = 40;
    Run(0.5);
    EXPECT_THAT(view->Position(), IsAt(Vec3(7, 10, 0)));
    EXPECT_NEAR(view->fieldOfView, 50, 0.1f);

    player->priority = 20;
    Step();
    // The blend back starts from where the interrupted one had got to, not from the target camera
    // at x = 12.
    EXPECT_THAT(view->Position(), IsAt(Vec3(7, 10, 0)));
    Run(1.1);
    EXPECT_THAT(view->Position(), IsAt(Vec3(2, 10, 0)));
}

TEST_F(GraphicsTest, StoppedParticlesLiveOutTheirTime) {
    const auto smoke = Spawn<ParticleSystem>(ParticleEffect{.rateOverTime = 10, .loop = true, .lifetime = {1, 1}});
    auto& sparks = smoke->node().AddChild("Sparks").Add<ParticleSystem>(ParticleEffect{.burst = 7});
    smoke->Play();
    EXPECT_EQ(sparks.ParticleCount(), 7);
    Run(3);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_TRUE(smoke->IsPlaying());
    // Ten a second, each living one second, keep about ten alive. Half a second after the stop
    // below, about five of them are left.
    EXPECT_NEAR(smoke->ParticleCount(), 10, 1);

    smoke->Stop();
    Run(0.5);
    EXPECT_FALSE(smoke->IsPlaying());
    EXPECT_NEAR(smoke->ParticleCount(), 5, 1);
    smoke->node().SetActive(false);
    smoke->Play();
    EXPECT_EQ(smoke->ParticleCount(), 0);
}

TEST_F(GraphicsTest, ASelfDestructingTrailGoesOnceItHasRunOut) {
    const auto trail = Spawn<TrailRenderer>(TrailStyle{.autodestruct = true});
    // A trail that has not moved yet has no points either, but must outlast this second: only one
    // that has drawn something and lost it goes.
    Run(1);
    for (int i = 0; i < 5; ++i) {
        trail->node().SetPosition(trail->Position() + kRight);
        Step();
    }
    EXPECT_GE(trail->PositionCount(), 5);
    Run(1);
    EXPECT_FALSE(trail);
}

}  // namespace
}  // namespace mall
