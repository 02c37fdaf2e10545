#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/bodies.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene.h"
#include "engine/time.h"

namespace mall {
namespace {

struct Spinner : Component {
    void Start() override { StartRoutine(Dawdle()); }
    void FixedUpdate() override { node().Rotate(kUp); }
    void Update() override { node().Rotate(kUp); }
    void LateUpdate() override { node().Rotate(kUp); }

    Routine Dawdle() {
        while (true) co_await NextFrame();
    }
};

// Objects that have been in play and went back to a pool. A frame must take as long with any number of them.
void InactiveObjects(benchmark::State& state) {
    Engine engine;
    Node& pool = Scene::Root().AddChild("Pool");
    for (int i = 0; i < state.range(); ++i) {
        pool.AddChild("Object", Vec3(i % 100, 0, i / 100), [](Node& object) {
            object.Add<Spinner>();
            object.Add<NavAgent>();
            object.Add<RigidBody>().isKinematic = true;
            object.Add<SphereCollider>();
        });
    }
    engine.Frame(Time::kPhysicsStep);
    pool.SetActive(false);
    engine.Frame(Time::kPhysicsStep);

    for (auto _ : state) engine.Frame(Time::kPhysicsStep);
}
BENCHMARK(InactiveObjects)->Arg(0)->Arg(1000)->Arg(10000);

// One physics step of a player who walks in circles, among this many walls and triggers.
void PlayerAmongScenery(benchmark::State& state) {
    Engine engine;
    Scene::Root().Add<BoxCollider>(Vec3{200, 1, 200}, Vec3{0, -0.5f, 0});
    for (int i = 0; i < state.range(); ++i) {
        Node& prop = Scene::Root().AddChild("Prop", Vec3(i % 40 - 20, 0, i / 40 - 20) * 2.5f);
        prop.Add<BoxCollider>().isTrigger = i % 2 == 0;
    }
    Node& player = Scene::Root().AddChild("Player", {1, 0, 1});
    auto& controller = player.Add<CharacterController>();

    for (auto _ : state) {
        player.Rotate(kUp);
        controller.Move(player.Forward() * 0.1f);
        engine.Frame(Time::kPhysicsStep);
    }
}
BENCHMARK(PlayerAmongScenery)->Arg(0)->Arg(1500)->Unit(benchmark::kMicrosecond);

// One step of a player who slips round what it meets, walking free or pressing head-on into a wall.
void PlayerPressingHeadOn(benchmark::State& state) {
    Engine engine;
    Scene::Root().Add<BoxCollider>(Vec3{200, 1, 200}, Vec3{0, -0.5f, 0});
    if (state.range() > 0) Scene::Root().AddChild("Wall", {0, 1, 0.5f}).Add<BoxCollider>(Vec3{20, 2, 0.3f});
    Node& player = Scene::Root().AddChild("Player");
    auto& controller = player.Add<CharacterController>(0.35f, 1.6f);
    controller.slipAngle = 60;
    for (auto _ : state) {
        player.SetPosition({});
        controller.Move({0, 0, 0.1f});
    }
}
BENCHMARK(PlayerPressingHeadOn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mall
