#include "engine/engine.h"

#include <csignal>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/per_run.h"
#include "engine/physics/physics.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/input.h"

namespace mall {

namespace {

bool engineExists = false;

}  // namespace

Engine::Engine(AppSettings settings) {
    if (engineExists) throw std::logic_error("Only one engine can run at a time");
    detail::EndRun();  // whatever was touched before there was a run
    App::Configure(std::move(settings));
    // A file grown past the size limit of `ulimit -f` would end the process without a word. Ignored, the signal leaves
    // the write to fail as on a full disk, which the save and the journal make room for and tell of.
    std::signal(SIGXFSZ, SIG_IGN);
    engineExists = true;
}

Engine::~Engine() {
    Quit();
    detail::EndRun();
    Log::SetEnabled(true);
    Log::SetHandler({});
    Log::SetTap({});
    engineExists = false;
}

int Engine::AddScene(std::string name, Prefab build) { return Scene::Register(std::move(name), std::move(build)); }

void Engine::SetExecutionOrder(bool (*matches)(const Component&), int order) {
    Lifecycle::SetExecutionOrder(matches, order);
}

void Engine::BeforeFirstScene(std::function<void()> hook) { launchHooks_.push_back(std::move(hook)); }

void Engine::AfterEachSceneLoad(std::function<void()> hook) { sceneLoadHooks_.push_back(std::move(hook)); }

void Engine::Launch(int sceneIndex) {
    for (const auto& hook : launchHooks_) hook();
    Scene::Load(sceneIndex);
    LoadRequestedScene();
}

void Engine::Frame(float realSeconds) {
    if (App::IsPaused() || App::IsQuitting()) return Time::SkipRealTime(realSeconds);

    Time::BeginFrame(realSeconds);
    Input::BeginFrame();

    while (Time::NextPhysicsStep()) PhysicsStep();

    Lifecycle::Update();
    Tweens::Advance();
    Scheduler::RunDelayedCalls();
    Scheduler::Run(Phase::Update);
    NavMesh::Step();
    Animator::AdvanceAll();

    Lifecycle::LateUpdate();
    Scheduler::Run(Phase::EndOfFrame);

    LoadRequestedScene();
    Scheduler::EndFrame();
    Lifecycle::FreeDestroyed();
}

void Engine::PhysicsStep() {
    Lifecycle::FixedUpdate();
    Physics::Step();
    Scheduler::Run(Phase::PhysicsStep);
}

void Engine::LoadRequestedScene() {
    if (!Scene::AdvanceLoad()) return;
    Scene::Unload();
    Time::MarkSceneLoad();
    Scene::BuildRequested();
    for (const auto& hook : sceneLoadHooks_) Guarded(hook);
    Scene::OnLoaded().Raise(Scene::ActiveIndex());
}

void Engine::SetPaused(bool paused) {
    if (paused == App::IsPaused()) return;
    App::SetPaused(paused);
    Lifecycle::Notify(Scene::World(), [paused](Component& component) { component.OnApplicationPause(paused); });
    App::OnPause().Raise(paused);
}

void Engine::SetFocused(bool focused) {
    if (focused == App::HasFocus()) return;
    App::SetFocused(focused);
    Lifecycle::Notify(Scene::World(), [focused](Component& component) { component.OnApplicationFocus(focused); });
    App::OnFocus().Raise(focused);
}

void Engine::Quit() {
    if (App::IsQuitting()) return;
    App::SetQuitting();
    Lifecycle::Notify(Scene::World(), &Component::OnApplicationQuit);
    App::OnQuit().Raise();

    Scene::UnloadEverything();
    Scheduler::StopEverything();
    Lifecycle::FreeDestroyed();
}

}  // namespace mall
