// These draw real pictures, off screen, and look at their pixels.
#include "desktop/display.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/lighting.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/render_queue.h"
#include "engine/widgets/image.h"
#include "engine/widgets/world_canvas.h"
#include "support/engine/engine_test.h"

// Mesa keeps some memory in static variables, and is unloaded before LeakSanitizer looks for who holds it.
extern "C" const char* __lsan_default_suppressions() { return "leak:<unknown module>\n"; }

namespace mall {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kGreen{0, 1, 0};

void Ground(MeshBuilder& m) { m.Quad({}, {12, 12}, kWhite); }

// Stands on y = 0 with its top at y = 2, which is why the tests sample tops at that height. Shape
// 0 at full weight shifts it by -4 in z.
void Cube(MeshBuilder& m) { m.Box({}, Vec3(2), kWhite).OnBase().Morph(0, {.move = {0, 0, -4}}); }

// Looks straight down from a height of 20 onto a white ground, against black, so a world point's x
// and z decide which pixel shows it. The display is declared before the camera and is therefore
// opened first.
class DisplayTest : public EngineTest {
protected:
    DisplayTest() {
        App::Settings().screenWidth = App::Settings().screenHeight = 128;
        camera->node().SetPosition({0, 20, 0}).SetEulerAngles({90, 0, 0});
        camera->backgroundColor = kBlack;
        AddModel(Scene::Root(), "Ground", {}, Model(Ground));
    }

    static MeshRenderer& AddCube(Vec3 at, Color tint) {
        return AddModel(Scene::Root(), "Cube", at, Model(Cube)).Tint(tint);
    }

    // Draws afresh on each call, so a change made between two calls shows in the second. Screen y
    // and picture rows run in opposite directions: with 128 rows, y = 0 reads row 127.
    Color ColorAt(Vec3 world) {
        display.Draw();
        const TexturePtr picture = display.Read();
        const glm::ivec2 screen = camera->WorldToScreenPoint(world);
        return picture->At(screen.x, picture->Height() - 1 - screen.y).ToColor();
    }

    Display display = Display::OpenOffScreen();
    Ref<Camera> camera = Spawn<Camera>();
};

// Ignores alpha and measures the distance in RGB. Being 0.1 off in one channel passes, but 0.1 off
// in two gives about 0.14 and fails.
MATCHER_P(Looks, color, "") { return Distance({arg.r, arg.g, arg.b}, {color.r, color.g, color.b}) < 0.12f; }

TEST_F(DisplayTest, ThingsShowWhereTheCameraSaysAndThrowACoolShadow) {
    AddCube({-3, 0, 2}, kRed);
    // A negative scale on one axis reverses the winding of the triangles, so this top would vanish
    // if culling did not allow for it.
    AddCube({3, 0, -3}, kBlue).node().SetLocalScale({-1, 1, 1});
    EXPECT_THAT(ColorAt({-3, 2, 2}), Looks(kRed));
    EXPECT_THAT(ColorAt({3, 2, -3}), Looks(kBlue));
    EXPECT_THAT(ColorAt({0, 0, 0}), Looks(kWhite));
    // The ground ends 6 units from the origin, so this point shows the background.
    EXPECT_THAT(ColorAt({9, 0, 0}), Looks(kBlack));

    // Just beside the red cube, which covers x from -4 to -2 and z from 1 to 3. Cool means that
    // blue outweighs red on a white floor.
    const Color shadow = ColorAt({-1.5f, 0, 3.2f});
    EXPECT_LT(shadow.r, 0.8f);
    EXPECT_GT(shadow.b, shadow.r);
}

// A roof is a single face, so it throws a shadow only if the sun's side of it is the one that is kept.
TEST_F(DisplayTest, ShadowsTakeOneCallAndFallFromMirroredMorphedAndUnseenThings) {
    const auto addRoof = [](Vec3 at, Vec3 scale) -> MeshRenderer& {
        const auto roof = [](MeshBuilder& m) {
            m.Quad({}, {2, 2}, kRed).Turn({5, 0, 0}).Morph(0, {.move = {0, 0, -5}});
        };
        // The plus turns the lambda, which captures nothing, into a plain function pointer like
        // Ground and Cube.
        MeshRenderer& model = AddModel(Scene::Root(), "Roof", at, Model(+roof));
        model.node().SetLocalScale(scale);
        return model;
    };
    // Follows the sun's ray through the point down to y = 0. With a point {0, 3, 0} and a sun {1,
    // -3, 0} the factor is -1 and the result {1, 0, 0}. The sun's length cancels out, but its y
    // must not be 0.
    const auto shadowOf = [](Vec3 point) {
        const Vec3 sun = Lighting::Current().sunDirection;
        return point - sun * (point.y / sun.y);
    };
    AddCube({4, 0, -4}, kRed);
    const int callsForOneCaster = display.Draw().drawCalls;

    // Goes 20 units back towards the sun from {3, 0, 3}, so the roof is out of the picture while
    // its shadow still lands on that spot.
    const Vec3 outOfView = Vec3{3, 0, 3} - Normalized(Lighting::Current().sunDirection) * 20.0f;
    addRoof(outOfView, Vec3(1));
    EXPECT_EQ(display.Draw().drawCalls, callsForOneCaster);
    addRoof({-5, 3, 2}, {-1, 1, 1});
    addRoof({-3, 3, 0}, Vec3(1)).SetBlendShapeWeight(0, MeshRenderer::kFullWeight);
    // The last roof stands at z = 0 but is morphed by -5, so its shadow belongs under z = -5, and
    // the floor below its unmorphed place must stay white.
    for (const Vec3& roof : {outOfView, Vec3{-5, 3, 2}, Vec3{-3, 3, -5}}) EXPECT_LT(ColorAt(shadowOf(roof)).r, 0.8f);
    EXPECT_THAT(ColorAt(shadowOf({-3, 3, 0})), Looks(kWhite));
}

TEST_F(DisplayTest, CopiesShareACallAndWhatIsUnseenCostsNone) {
    AddCube({}, kRed);
    const DrawStats one = display.Draw();

    // Three ways to be unseen: far outside the view, disabled, and on a layer whose bit is cleared
    // from the camera's mask. None may add a triangle.
    AddCube({500, 0, 0}, kRed);
    AddCube({}, kRed).SetEnabled(false);
    AddCube({}, kRed).node().layer = 7;
    camera->cullingMask &= ~(1U << 7);
    EXPECT_EQ(display.Draw().triangles, one.triangles);

    // Two tints alternate, so equal draw calls show that colour does not split the batch, while
    // the triangle count proves that the copies are really drawn.
    for (int i = 0; i < 20; ++i) AddCube({1, 0, 1}, i % 2 ? kRed : kBlue);
    EXPECT_EQ(display.Draw().drawCalls, one.drawCalls);
    EXPECT_GT(display.Draw().triangles, 10 * one.triangles);
}

TEST_F(DisplayTest, BlendShapesGlassAndChangedTexturesShow) {
    AddCube({-3, 0, 0}, kRed).SetBlendShapeWeight(0, MeshRenderer::kFullWeight);
    EXPECT_THAT(ColorAt({-3, 2, -4}), Looks(kRed));
    EXPECT_THAT(ColorAt({-3, 2, 0}), Looks(kWhite));

    AddCube({3, 0, 0}, kBlue.WithAlpha(0.5f));
    // Half blue over the white ground: 0.5 * {0, 0, 1} + 0.5 * {1, 1, 1} = {0.5, 0.5, 1}.
    EXPECT_THAT(ColorAt({3, 2, 0}), Looks(Color{0.5f, 0.5f, 1}));

    const TexturePtr texture = Texture::Paint(1, 1, {}, [](Vec2) { return kRed; });
    Material& poster = AddCube({0, 0, 4}, kWhite).InstanceMaterial();
    poster.texture = texture;
    EXPECT_THAT(ColorAt({0, 2, 4}), Looks(kRed));
    // The texture has already been drawn once, so the new pixel shows only if the display notices
    // the change and does not keep its first copy.
    texture->Set(0, 0, Pixel::From(kBlue));
    EXPECT_THAT(ColorAt({0, 2, 4}), Looks(kBlue));
    // The texel is still blue, yet red is expected: a masked material uses it to pick color3
    // instead of showing it.
    poster.masked = true;
    poster.color3 = kRed;
    EXPECT_THAT(ColorAt({0, 2, 4}), Looks(kRed));
}

TEST_F(DisplayTest, ParticlesHideBehindSolidsUnlessOnTop) {
    AddCube({}, kRed);
    // One motionless particle at the origin, inside the cube, so from above the cube's top hides
    // it until onTop is set.
    const auto puff = Spawn<ParticleSystem>(ParticleEffect{.colors = {kBlue}, .burst = 1, .speed = {}, .size = {2, 2}});
    puff->Play();
    Run(0.2);
    EXPECT_THAT(ColorAt({}), Looks(kRed));
    puff->InstanceMaterial().onTop = true;
    EXPECT_THAT(ColorAt({}), Looks(kBlue));
}

// A sign on the floor, as a pad lies, with a second canvas below it that is drawn on top, as a pad's tag is; a block
// hangs over both.
TEST_F(DisplayTest, ACanvasOnTopInsideAnotherIsDrawnOverWhatStandsInFrontAndOnlyOnce) {
    const auto addImage = [](Node& parent, std::string name, Vec2 offset, Color color) -> Node& {
        Node& node =
            RectTransform::Of(parent.AddChild(std::move(name))).Place(Placement::Centered({100, 100}, offset)).node();
        node.Add<Image>().color = color;
        return node;
    };
    // At a scale of 0.02 the offsets of 100 become 2 world units, hence the samples at x = 2 and x
    // = -2. The 0.01 lift keeps the sign off the ground's own depth.
    Node& floor = RectTransform::Of(Scene::Root().AddChild("Floor", {0, 0.01f, 0}))
                      .Place(Placement::Centered({400, 400}))
                      .node()
                      .SetLocalScale(0.02f)
                      .SetLocalEulerAngles({90, 0, 0});
    floor.Add<WorldCanvas>().facesCamera = false;
    addImage(floor, "Pad", {-100, 0}, kRed);
    WorldCanvas& tag = addImage(floor, "Tag", {100, 0}, kBlue).Add<WorldCanvas>();
    tag.facesCamera = false;
    tag.onTop = true;
    // Covers x from -4 to 4 and z from -1.5 to 1.5, enough to hide both images from the camera.
    AddModel(Scene::Root(), "Block", {0, 3, 0}, Model(Cube)).Tint(kGreen).node().SetLocalScale({4, 1, 1.5f});

    EXPECT_THAT(ColorAt({2, 0, 0}), Looks(kBlue));
    EXPECT_THAT(ColorAt({-2, 0, 0}), testing::Not(Looks(kRed)));
    RenderQueue queue;
    queue.Gather(*camera);
    // Each canvas holds one plain image, so the index counts must match. If the floor's canvas
    // gathered the tag's image as well, below would be twice onTop.
    std::uint32_t onTop = 0, below = 0;
    for (const RenderQueue::Flat& flat : queue.Flats()) (flat.options.onTop ? onTop : below) += flat.indexCount;
    EXPECT_GT(onTop, 0U);
    EXPECT_EQ(onTop, below) << "The sign below draws the one on top too";
}

}  // namespace
}  // namespace mall
