/*
 * Builds the cameras of a map and the arrow that points things out. One real camera sits beside
 * three virtual ones that serve as viewpoints, and the manager holds them all; of the three, only
 * the player's starts enabled. The viewpoints take both their place and their direction from the
 * same gap, which keeps their angles equal. The arrow is separate from the rig: a node with a
 * model that bobs under it.
 */
#include "content/prefabs/camera_rig.h"

#include "content/panels/kit/look.h"
#include "engine/animation/animator.h"
#include "engine/app.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/widgets/canvas.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/pointing_arrow.h"

namespace mall::prefabs {
namespace {

constexpr Vec3 kShowGap{0, kShowCameraHeight, -CameraManager::kDefaultDistanceBack};

// A long lens from afar keeps the shops square. Together these make the player a tenth of the screen high.
constexpr float kFollowDistance = 24;
constexpr float kFollowFieldOfView = 38;
constexpr float kFollowDampingSeconds = 0.6f;
constexpr Vec3 kFollowPoint{0, 0.9f, 0};  // the player's middle
constexpr Vec3 kFloorChangeNod{0, 1.5f, 0};

// A window narrower than a phone sees further up and down, instead of less to the sides.
class KeepViewWidth final : public Component {
public:
    Ref<VirtualCamera> camera;

    // Works on the tangent of half the angle, since that is what grows in proportion to the
    // visible height. The screen is measured in phones, and a height to width ratio above 1 means
    // a narrower shape than a phone's. At a ratio of 2, tan 19° = 0.344 becomes 0.689, so the
    // field of view opens from 38 to about 69 degrees. Wider windows are held at 1 and keep 38.
    void Update() override {
        const Vec2 screen(App::Settings().screenWidth, App::Settings().screenHeight);
        const Vec2 phones = glm::max(screen, 1.0f) / Canvas::kPhoneSize;
        const float halfHeight = std::tan(glm::radians(kFollowFieldOfView / 2)) * std::max(phones.y / phones.x, 1.0f);
        camera->fieldOfView = 2 * glm::degrees(std::atan(halfHeight));
    }
};

VirtualCamera& AddViewpoint(Node& rig, std::string name) {
    auto& camera = rig.AddChild(std::move(name), kShowGap).SetRotation(LookRotation(-kShowGap)).Add<VirtualCamera>();
    camera.SetEnabled(false);
    return camera;
}

VirtualCamera& AddPlayerCamera(Node& rig, Node& followPoint) {
    VirtualCamera& camera = AddViewpoint(rig, "PlayerCamera");
    camera.follow = followPoint;
    // Only the direction of the show gap is kept, so the view has the angle of the shows at
    // whatever distance.
    camera.followOffset = Normalized(kShowGap) * kFollowDistance;
    camera.followDamping = kFollowDampingSeconds;
    camera.fieldOfView = kFollowFieldOfView;
    camera.node().Add<KeepViewWidth>().camera = camera;
    camera.SetEnabled(true);
    return camera;
}

VirtualCamera& AddUpgradeCamera(Node& rig) {
    VirtualCamera& camera = AddViewpoint(rig, "UpgradeCamera");
    camera.node().Add<ThirdPersonFollow>();
    return camera;
}

void ArrowModel(MeshBuilder& m) {
    const std::vector<Vec2> outline{{0, 0},         {0.8f, 0.9f},   {0.34f, 0.9f}, {0.34f, 1.8f},
                                    {-0.34f, 1.8f}, {-0.34f, 0.9f}, {-0.8f, 0.9f}};
    m.Extrude({}, outline, 0.3f, panels::tones::kReward.face).Fade(panels::tones::kReward.edge).Glow();
}

constexpr Vec3 kArrowBob{0, 0.3f, 0};  // either way

AnimatorGraphPtr ArrowGraph() {
    return CachedGraph("pointer arrow", [](AnimatorGraph& graph) {
        // The clip finds its target by name, so the child that PointerArrow adds must stay
        // "Model".
        graph.AddLayer().Add("Bob", Clip::Loop(0.8f).Bob("Model", kArrowBob));
    });
}

}  // namespace

CameraManager& AddCameraRig(Node& root, Ref<Node> player) {
    Node& rig = root.AddChild("Cameras");
    Node& followPoint = (player ? *player : rig).AddChild("CameraFollowPoint", kFollowPoint);
    Node& eye = rig.AddChild("MainCamera", kShowGap).SetRotation(LookRotation(-kShowGap));

    auto& director = rig.Add<CameraManager>();
    director.mainCamera = eye.Add<Camera>();
    director.blendBrain = eye.Add<CameraBrain>();
    // The player's camera has to come first: the next line makes the front one current, and it is
    // the one that is enabled.
    director.cameras = {AddPlayerCamera(rig, followPoint), AddViewpoint(rig, "TargetCamera"), AddUpgradeCamera(rig)};
    director.currentCamera = director.cameras.front();
    director.defaultCameraGap = kShowGap;
    director.cameraFollowTarget = followPoint;
    director.upAxis = director.downAxis = kFloorChangeNod;
    return director;
}

void PointerArrow(Node& node) {
    constexpr Vec3 kLeanBack{25, 0, 0};  // shows its face to the camera above
    MeshRenderer& model = AddModel(node, "Model", {}, Model(ArrowModel));
    model.node().SetLocalEulerAngles(kLeanBack);
    node.Add<Animator>(ArrowGraph());

    // At either end of its bob.
    const Bounds leant = model.mesh->LocalBounds().Transformed(glm::mat4_cast(Euler(kLeanBack)));
    Bounds& extent = node.Add<PointingArrow>().extent;
    // Two opposite corners, each moved down and up by 0.3, are enough to span the whole swept box.
    for (const Vec3& corner : {leant.min, leant.max}) {
        extent.Add(corner - kArrowBob);
        extent.Add(corner + kArrowBob);
    }
}

}  // namespace mall::prefabs
