/*
 * Measures what a frame with a thousand walking agents costs next to a bare crowd update, and how
 * long the navigation mesh of the same hall takes to bake. Each agent's path also goes to a
 * counterpart in a twin crowd, and then every iteration times one engine frame and one twin
 * update. The summed times become counters, and a ratio above the limit turns the run into an
 * error.
 */
#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/navigation/nav_baker.h"
#include "engine/navigation/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/random.h"
#include "engine/scene/scene.h"

namespace mall {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kAgentCount = 1000;
// Few enough that nobody arrives.
constexpr int kFramesWalked = 500;
constexpr double kMostTimesBareCrowd = 2;

// 80 by 80 metres, with a kiosk every ten.
void BuildHall(Node& hall) {
    // A metre thick and centred at -0.5, so its top lies at 0, the height where the agents start.
    hall.Add<BoxCollider>(Vec3{80, 1, 80}, Vec3{0, -0.5f, 0}).navigation = NavRole::Floor;
    for (int x = -35; x <= 35; x += 10) {
        for (int z = -35; z <= 35; z += 10) hall.Add<BoxCollider>(Vec3(2), Vec3(x, 1, z));
    }
}

template <class Work>
double MillisecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A whole frame of the engine, against nothing but the update of a twin crowd. They take turns, so that both meet
// the same load on the machine.
void WalkingAgents(benchmark::State& state) {
    Engine engine;
    Node& hall = Scene::Root().AddChild("Hall", BuildHall);
    NavMesh::Bake(hall);
    NavWorld twin(BakeNavMesh(hall, {}), NavMeshSettings{}.agentRadius);

    std::vector<Ref<NavAgent>> agents;
    for (int i = 0; i < kAgentCount; ++i) {
        const Vec3 from{Random::Range(-38.0f, 38.0f), 0, Random::Range(-38.0f, 38.0f)};
        // Always 39 metres across the middle: 10 leads to -29. The walk lasts 500 frames, or 8.3
        // seconds, so arriving would take about 4.7 metres a second.
        const Vec3 to{from.x > 0 ? from.x - 39 : from.x + 39, 0, Random::Range(-38.0f, 38.0f)};
        NavAgent& agent = hall.AddChild("Agent", from).Add<NavAgent>();
        const NavPath path = agent.CalculatePath(to);
        agent.SetPath(path);
        twin.Tune(twin.JoinCrowd(path, {}).value(), agent, agent.avoidance);
        agents.emplace_back(agent);
    }

    double engineTime = 0;
    double bareTime = 0;
    for (auto _ : state) {
        engineTime += MillisecondsOf([&] { engine.Frame(kFrame); });
        bareTime += MillisecondsOf([&] { twin.Crowd().update(kFrame, nullptr); });
    }
    // Dividing by the constant holds only while the registration below fixes the iterations at
    // that same number.
    state.counters["engine_ms"] = engineTime / kFramesWalked;
    state.counters["bare_ms"] = bareTime / kFramesWalked;
    state.counters["ratio"] = engineTime / bareTime;
    state.counters["walking"] = static_cast<double>(std::ranges::count_if(agents, &NavAgent::HasPath));
    if (engineTime > kMostTimesBareCrowd * bareTime) state.SkipWithError("over twice the cost of a bare crowd");
}
BENCHMARK(WalkingAgents)->Iterations(kFramesWalked)->Unit(benchmark::kMillisecond);

void BakeHall(benchmark::State& state) {
    Engine engine;
    const Node& hall = Scene::Root().AddChild("Hall", BuildHall);
    for (auto _ : state) benchmark::DoNotOptimize(BakeNavMesh(hall, {}));
}
BENCHMARK(BakeHall)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mall
