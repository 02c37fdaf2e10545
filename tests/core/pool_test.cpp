/*
 * Checks how the pool lends objects and takes them back by type. Return shows the spare that is
 * next without taking it, Get takes one or makes a copy, and SendBack finds the type by the
 * object's name. The fixture gives the pool a Tray template, so tests start with one spare.
 */
#include "core/pool.h"

#include "support/game/game_test.h"

namespace mall {
namespace {

class PoolTest : public GameTest {
protected:
    PoolTest() {
        AddPoolTemplate(PoolObjectType::Tray, [](Node& tray) { tray.SetLocalScale(2).AddChild("Plate"); });
    }

    Ref<Pool> pool = Pool::instance;
};

TEST_F(PoolTest, HandsOutTheOldestSpareAndKeepsTheLast) {
    const Ref<Node> original = pool->Return(PoolObjectType::Tray);
    // Only one spare is left, so Get makes a copy and keeps the original in the pool.
    Node& copy = pool->Get(PoolObjectType::Tray, kSecondFloorLayer);
    EXPECT_NE(original, copy);
    EXPECT_EQ(copy.name, "Tray");
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    EXPECT_EQ(copy.Parent(), pool->Taken);
    EXPECT_EQ(copy.Find("Plate")->layer, kSecondFloorLayer);

    pool->SendBack(copy.SetLocalScale(0).SetPosition({5, 0, 0}));
    EXPECT_FALSE(copy.IsActiveInHierarchy());
    // Going back restores the template's scale of 2 and the pool's own position, whatever the
    // borrower did to them.
    EXPECT_EQ(copy.LocalScale(), Vec3(2));
    EXPECT_EQ(copy.Position(), pool->Position());
    EXPECT_EQ(original, pool->Get(PoolObjectType::Tray));
    EXPECT_EQ(Ref(copy), pool->Return(PoolObjectType::Tray));
}

TEST_F(PoolTest, RefusesWhatItDoesNotKnow) {
    // A name must match exactly: a suffix, a number or a leading space is enough for refusal, and
    // the object stays active.
    for (const char* name : {"Tray (1)", "6", " Tray", "Pizza"}) {
        Node& stranger = Scene::Root().AddChild(name);
        pool->SendBack(stranger);
        EXPECT_TRUE(stranger.IsActiveInHierarchy()) << name;
    }
    EXPECT_EQ(CountLogged("does not exist in SubPoolDictionary!"), 5);
    EXPECT_THROW(pool->Get(PoolObjectType::Pizza), std::out_of_range);
    EXPECT_THROW(AddPoolTemplate(PoolObjectType::Tray), WiringError);
}

TEST_F(PoolTest, StillMakesCopiesWhenItsLastSpareCameFromOutside) {
    pool->SendBack(Scene::Root().AddChild("Tray"));
    // This takes the original and leaves the outsider, which has no Plate, as the last spare. The
    // next copy must therefore come from the template.
    pool->Get(PoolObjectType::Tray);
    EXPECT_TRUE(pool->Get(PoolObjectType::Tray).Find("Plate"));
}

TEST_F(PoolTest, ADelayedReturnSurvivesTheObjectsDestruction) {
    const Ref<Node> kept = pool->Get(PoolObjectType::Tray);
    const Ref<Node> destroyed = pool->Get(PoolObjectType::Tray);
    // The destroyed tray is queued first, so its return must not keep the other from happening.
    for (const Ref<Node> tray : {destroyed, kept}) pool->SendBackAfterTime(tray, 1);
    Destroy(destroyed);
    Run(0.9);
    EXPECT_TRUE(kept->IsActiveInHierarchy());
    Run(0.2);
    EXPECT_FALSE(kept->IsActiveInHierarchy());
}

TEST_F(PoolTest, AdoptsAndPrefillsTheTemplatesThatASceneGivesIt) {
    Scene::Root().AddChild("NextPool", [](Node& node) {
        node.Add<Pool>().poolObjects = {{PoolObjectType::Any, 0}, {PoolObjectType::Helmet, 3}};
        node.AddChild("Helmet", [](Node&) {});
    });
    // The template and its three copies make four; asking for 0 of Any needs no template and draws
    // no complaint.
    EXPECT_EQ(Pool::instance->Return(PoolObjectType::Helmet).Parent()->ChildCount(), 4);
    EXPECT_THAT(Complaints(), testing::IsEmpty());
}

}  // namespace
}  // namespace mall
