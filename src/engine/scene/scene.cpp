/*
 * Holds the tree of the running scene and swaps it for another on request. The world node has two
 * roots below it, one replaced by each load and one that stays. A request waits until AdvanceLoad
 * reports it ready; Unload then clears the old root before BuildRequested fills the new one.
 * SceneBuild ties the build depth in Lifecycle to a scope.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/per_run.h"
#include "engine/scene/lifecycle.h"

namespace mall {

namespace {

constexpr float kProgressPerFrame = 0.3f;
constexpr float kReadyProgress = 0.9f;

struct SceneEntry {
    std::string name;
    Prefab build;
};

struct LoadRequest {
    int index = 0;
    std::shared_ptr<SceneLoad> load;
};

}  // namespace

struct Scene::State {
    State() { MakeWorld(); }

    void MakeWorld() {
        world.reset(new Node("World"));
        world->isSceneRoot_ = true;
        root = &AddRoot(*world, "Scene");
        persistentRoot = &AddRoot(*world, "Persistent");
    }

    std::unique_ptr<Node> world;
    Node* root = nullptr;
    Node* persistentRoot = nullptr;

    std::vector<SceneEntry> scenes;
    int activeIndex = -1;
    std::string activeName;
    std::optional<LoadRequest> requested;
    // Kept apart from requested, so callbacks during the swap can already ask for the next load.
    LoadRequest arriving;
    Event<int> onLoaded;
};

Scene::State& Scene::Current() {
    static PerRun<State> state;
    return *state;
}

Node& Scene::World() { return *Current().world; }
Node& Scene::Root() { return *Current().root; }
Node& Scene::PersistentRoot() { return *Current().persistentRoot; }

Node& Scene::AddRoot(Node& world, std::string name) {
    Node& root = world.AddChild(std::move(name));
    root.isSceneRoot_ = true;
    return root;
}

void Scene::KeepAcrossLoads(Node& node) { node.SetParent(PersistentRoot()); }

int Scene::Count() { return static_cast<int>(Current().scenes.size()); }
int Scene::ActiveIndex() { return Current().activeIndex; }
const std::string& Scene::ActiveName() { return Current().activeName; }
Event<int>& Scene::OnLoaded() { return Current().onLoaded; }

int Scene::Register(std::string name, Prefab build) {
    Current().scenes.push_back({std::move(name), std::move(build)});
    return Count() - 1;
}

void Scene::Load(int index) { LoadAsync(index)->progress = kReadyProgress; }

std::shared_ptr<SceneLoad> Scene::LoadAsync(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("There is no scene " + std::to_string(index));
    // Replaces an earlier request, whose SceneLoad then never becomes done.
    return Current().requested.emplace(index, std::make_shared<SceneLoad>()).load;
}

bool Scene::AdvanceLoad() {
    State& state = Current();
    if (!state.requested) return false;

    SceneLoad& load = *state.requested->load;
    // Taken before progress moves on: three calls bring it from 0 to 0.9, and the fourth returns
    // true. Load starts at 0.9, so its first call does.
    const bool isReady = load.progress >= kReadyProgress;
    load.progress = std::min(load.progress + kProgressPerFrame, kReadyProgress);
    if (!isReady || !load.allowSceneActivation) return false;

    state.arriving = *std::exchange(state.requested, std::nullopt);
    return true;
}

void Scene::Unload() {
    Lifecycle::Destroy(Root());
    Current().root = &AddRoot(World(), "Scene");
    // AddRoot puts the new root behind the persistent one; moving it to the front lets searches
    // meet the scene's objects first.
    Root().SetSiblingIndex(0);
}

void Scene::BuildRequested() {
    State& state = Current();
    // A copy, which stays valid if the list of scenes grows during the build.
    const SceneEntry scene = state.scenes[static_cast<std::size_t>(state.arriving.index)];
    state.activeIndex = state.arriving.index;
    state.activeName = scene.name;

    SceneBuild building;
    scene.build(Root());
    building.Finish();

    state.arriving.load->progress = 1;
    state.arriving.load->isDone = true;
}

void Scene::UnloadEverything() {
    Lifecycle::Destroy(World());
    // The world has no parent, so Destroy leaves it out of the graveyard, and it is freed here as
    // it is replaced.
    Current().MakeWorld();
}

SceneBuild::SceneBuild() { Lifecycle::BeginBuild(); }

SceneBuild::~SceneBuild() {
    if (open_) Lifecycle::AbandonBuild();
}

void SceneBuild::Finish() {
    Lifecycle::FinishBuild();
    // Not reached if validating throws, so the destructor then abandons the build.
    open_ = false;
}

}  // namespace mall
