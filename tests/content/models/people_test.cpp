/*
 * Dresses customers, players and staff, then checks their triangle counts, how costumes change the
 * figure, and which animator state each parameter leads to. The figures of a test stand in one
 * grid, placed by a counter in the fixture that moves on with each of them. Two tests end by
 * photographing the grid, so some figures are there for the picture alone.
 */
#include "content/models/people/person.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "support/engine/engine_test.h"
#include "support/engine/shot.h"

namespace mall::models {
namespace {

struct PeopleTest : EngineTest {
    // The next place in rows of five, facing the camera.
    Node& NextSpot() {
        // Five to a row: spot 7 has quotient 1 and remainder 2, which puts it at x = 0 and z =
        // 2.4, the middle of the second row.
        const std::div_t place = std::div(spots++, 5);
        return Scene::Root()
            .AddChild("Person", Vec3(1.3 * (place.rem - 2), 0, 2.4 * place.quot))
            .SetLocalEulerAngles({0, 165, 0});
    }

    Person& DressedCustomer(int look) {
        Person& person = Customer(NextSpot());
        // Odd looks are female, and half the look picks body and head alike: look 5 is female with
        // index 2. Looks 0 to 15 thus use indices 0 to 7 of both.
        const bool female = look % 2 == 1;
        (female ? person.femaleBodies : person.maleBodies)[look / 2]->SetActive(true);
        (female ? person.femaleHeads : person.maleHeads)[look / 2]->SetActive(true);
        return person;
    }

    void ShootFromAbove(std::string_view name) {
        MeshBuilder floor;
        floor.Quad({}, Vec2(80), Color::Hex(0xF3E6D0));
        AddModel(Scene::Root(), "Floor", {}, floor.Build());
        Node& eye = Scene::Root().AddChild("Camera", Vec3{0, 19, -13});
        eye.LookAt({0, 0.5f, 5.5f});
        eye.Add<Camera>().fieldOfView = 30;
        Shot(name);

        // The same camera moves in for a second picture, saved under the name with _close added.
        eye.SetPosition({0, 7, -6.5f}).LookAt({0, 0.8f, 3.6f});
        Shot(std::string(name) + "_close");
    }

    int spots = 0;
};

// A renderer can be without a mesh, as the torso is with no costume on, and then adds nothing.
int TrianglesOf(const Person& person) {
    int triangles = 0;
    for (const auto& part : person.node().GetAllInChildren<MeshRenderer>())
        triangles += part->mesh ? part->mesh->TriangleCount() : 0;
    return triangles;
}

TEST_F(PeopleTest, EveryCustomerIsLightEnoughForACrowd) {
    for (int look = 0; look < 16; ++look) {
        // The lower bound matters too: a figure that failed to build would otherwise pass as
        // light.
        EXPECT_THAT(TrianglesOf(DressedCustomer(look)), testing::AllOf(testing::Gt(0), testing::Lt(1100)));
    }
    for (std::size_t skin = 0; skin < PlayerSkins().size(); ++skin) {
        Person& player = Player(NextSpot());
        // Off before on, because for skin 0 both lines touch the same node and the reverse order
        // would leave the player with no skin.
        player.skins[0]->SetActive(false);
        player.skins[skin]->SetActive(true);
    }
    for (int variant = 0; variant < 4; ++variant)
        Staff(NextSpot(), Color::Hex(0x22B573), variant).animator->SetBool("isWorking", variant > 1);
    Run(0.5);
    ShootFromAbove("people_line_up");
}

TEST_F(PeopleTest, CostumeNodesDressTheFigureAndGiveItTheirLayer) {
    Person& person = DressedCustomer(0);
    const Ref<MeshRenderer> torso = person.node().FindDescendant("Torso")->Get<MeshRenderer>();
    const MeshPtr first = torso->mesh;
    person.maleBodies[1]->SetActive(true);
    person.maleBodies[0]->SetActive(false);
    person.maleBodies[1]->layer = 14;
    // The new costume's mesh and layer are expected on the torso after one step.
    Step();
    EXPECT_TRUE(torso->mesh && torso->mesh != first);
    EXPECT_EQ(torso->node().layer, 14);

    person.maleBodies[1]->SetActive(false);
    // No step in between: switching off the last costume must bare the torso at once.
    EXPECT_EQ(torso->mesh, nullptr);
}

TEST_F(PeopleTest, EatingAndCheeringEndByThemselvesInTime) {
    Animator& animator = *DressedCustomer(0).animator;
    for (const auto& [trigger, state] : {std::pair{"Eat", "Eat"}, {"Cheer", "CheerAnim"}}) {
        animator.SetTrigger(trigger);
        Run(0.25);
        EXPECT_TRUE(animator.IsInState(state));
        // Nothing is set to end the pose, so the animator has to return to idle by itself within 5
        // s. The next trigger then starts from idle.
        EXPECT_TRUE(RunUntil([&] { return animator.IsInState("Idle Blend Tree"); }, 5));
    }
}

TEST_F(PeopleTest, EachParameterBringsItsPose) {
    const std::pair<const char*, const char*> poses[] = {
        {"isWalking", "Walk"},
        {"Cheer", "CheerAnim"},
        {"Eat", "Eat"},
        {"sitting", "Sit"},
        {"drink", "Drink"},
        {"popcorn", "Popcorn"},
        {"massage", "MassagePose"},
        {"rollerCoaster", "RollerCoaster"},
        {"aquaPark", "AquaPark"},
        {"isRiding", "Ride"},
        {"atm", "Atm"},
        {"toiletSit", "ToiletSit"},
    };
    std::vector<Ref<Animator>> animators;
    // The spot counter doubles as the look, read before it moves on, so the poses get looks 0 to
    // 11. Animators are kept in the order of the poses, which the check by index below relies on.
    for (const auto& pose : poses) animators.emplace_back(DressedCustomer(spots).animator)->SetBool(pose.first, true);
    Player(NextSpot()).animator->SetBool("isWalking", true);
    for (int prop = 0; prop < 16; ++prop) {
        Person& shopper = DressedCustomer(prop);
        shopper.accessories[prop].node->SetActive(true);
        // Only some accessories are held in the arms; for the others the carry pose stays off.
        shopper.animator->SetBool("isCarry", shopper.accessories[prop].needsCarryPose);
    }
    // Gives the transitions time to finish, as CurrentState is compared by exact name.
    Run(0.4);
    for (std::size_t i = 0; i < animators.size(); ++i) EXPECT_EQ(animators[i]->CurrentState().name, poses[i].second);
    ShootFromAbove("people_poses");
}

}  // namespace
}  // namespace mall::models
