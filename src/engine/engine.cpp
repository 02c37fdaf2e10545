#include "engine/engine.h"

#include <csignal>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <thread>

#include "engine/animation/animator.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/per_run.h"
#include "engine/physics/physics.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/input.h"

namespace mall {

namespace {

bool engineExists = false;
std::thread::id runningThread;
std::new_handler usualNewHandler = nullptr;

// Whoever catches the std::bad_alloc, a failed allocation ends the run.
void NoteAndFail() {
    Errors::NoteOutOfMemory();
    throw std::bad_alloc();
}

// A process that ends in the middle of a run, through exit() from a library that gave up, keeps what the save had
// pending; the rest of the run is left to the operating system. Another thread's exit() touches nothing, and a run
// that ran out of memory saves nothing more.
void FlushAtExit() {
    if (!engineExists || Errors::RanOutOfMemory()) return;
    if (std::this_thread::get_id() != runningThread) return;
    try {
        Prefs::Flush();
    } catch (...) {
        // The save stays as it was last flushed.
    }
}

void ThrowIfOutOfMemory() {
    if (Errors::RanOutOfMemory()) throw std::bad_alloc();
}

// Runs one of the engine's calls, and ends the run if memory ran out anywhere inside it.
template <class Call>
void EndingIfOutOfMemory(Call call) {
    ThrowIfOutOfMemory();
    try {
        call();
    } catch (const std::bad_alloc&) {
        Errors::NoteOutOfMemory();
    }
    ThrowIfOutOfMemory();
}

}  // namespace

Engine::Engine(AppSettings settings) {
    if (engineExists) throw std::logic_error("Only one engine can run at a time");
    detail::EndRun();  // whatever was touched before there was a run
    App::Configure(std::move(settings));
    // A file grown past the size limit of `ulimit -f` would end the process without a word. Ignored, the signal leaves
    // the write to fail as on a full disk, which the save and the journal make room for and tell of.
    std::signal(SIGXFSZ, SIG_IGN);
    static const bool flushesAtExit = std::atexit(FlushAtExit) == 0;
    (void)flushesAtExit;
    Errors::ForgetOutOfMemory();
    usualNewHandler = std::set_new_handler(NoteAndFail);
    runningThread = std::this_thread::get_id();
    engineExists = true;
}

Engine::~Engine() {
    try {
        Quit();
        detail::EndRun();
    } catch (...) {
        // Out of memory on the way out: what is left of the run stays for the next engine, or the operating system.
    }
    std::set_new_handler(usualNewHandler);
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
    EndingIfOutOfMemory([&] {
        for (const auto& hook : launchHooks_) hook();
        Scene::Load(sceneIndex);
        LoadRequestedScene();
    });
}

void Engine::Frame(float realSeconds) {
    EndingIfOutOfMemory([&] { RunFrame(realSeconds); });
}

void Engine::RunFrame(float realSeconds) {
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
    EndingIfOutOfMemory([&] {
        App::SetPaused(paused);
        Lifecycle::Notify(Scene::World(), [paused](Component& component) { component.OnApplicationPause(paused); });
        App::OnPause().Raise(paused);
    });
}

void Engine::SetFocused(bool focused) {
    if (focused == App::HasFocus()) return;
    EndingIfOutOfMemory([&] {
        App::SetFocused(focused);
        Lifecycle::Notify(Scene::World(), [focused](Component& component) { component.OnApplicationFocus(focused); });
        App::OnFocus().Raise(focused);
    });
}

void Engine::Quit() {
    if (App::IsQuitting()) return;
    App::SetQuitting();
    if (!Errors::RanOutOfMemory()) {
        try {
            Lifecycle::Notify(Scene::World(), &Component::OnApplicationQuit);
            App::OnQuit().Raise();
        } catch (const std::bad_alloc&) {
            Errors::NoteOutOfMemory();
        }
    }
    // Whatever the run had not saved by then is not to be trusted, nor anything that the take-down writes.
    if (Errors::RanOutOfMemory()) {
        try {
            Prefs::Abandon();
        } catch (const std::bad_alloc&) {
            // Too little memory to open the save at all, and so nothing pending in it.
        }
    }

    Scene::UnloadEverything();
    Scheduler::StopEverything();
    Lifecycle::FreeDestroyed();
}

}  // namespace mall
