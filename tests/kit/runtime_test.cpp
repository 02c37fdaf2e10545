/*
 * Exercises the layer the rest of the kit runs on: the service registry, the main-thread queue,
 * the scheduler, the app's pause and quit events and the log filter. Work is passed in as
 * callbacks that append to the fixture's notes, so one list shows what ran and in which order. The
 * registry, queue and scheduler are reached through shared accessors, not fixture members.
 */
#include <thread>

#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_coroutine_runner.h"
#include "kit/runtime/zav_main_thread_queue.h"
#include "kit/runtime/zav_scheduler.h"
#include "kit/runtime/zav_service_provider.h"
#include "support/kit/kit_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <int Number>
struct Numbered : IZavService {
    // Each Number gives a separate type with its own interface name, which the registry's messages
    // use. A number above 2 does not compile.
    static constexpr std::string_view kInterfaceName = std::array{"IFirst", "ISecond", "IThird"}[Number];

    Numbered(std::string label, std::function<void()> start) : name(std::move(label)), onStart(std::move(start)) {}
    void Initialize() override { onStart(); }
    // An empty callback makes a service that claims to be running already. Initialize() must not
    // be called on it, as invoking an empty std::function throws.
    bool IsInitialized() const override { return !onStart; }
    std::string_view ServiceName() const override { return name; }

    std::string name;
    std::function<void()> onStart;
};

class KitRuntime : public KitTest {
protected:
    std::function<void()> Note(std::string text) {
        return [this, text] { notes.push_back(text); };
    }

    template <int Number>
    static void Register(std::string name, std::function<void()> onStart) {
        ZavServiceProvider::Instance()->RegisterService<Numbered<Number>>(
            std::make_unique<Numbered<Number>>(name, onStart));
    }

    static void Throw() { throw std::runtime_error("broken"); }

    std::vector<std::string> notes;
};

TEST_F(KitRuntime, ServicesStartOnceInOrderAndAFailureStopsNobody) {
    Register<0>("Replaced", Note("replaced"));
    Register<1>("Faulty", Throw);
    Register<2>("Last", Note("last"));
    // Replaces the service registered first but keeps its place in the order, so "first" is noted
    // before "last" although it was registered after it.
    Register<0>("First", Note("first"));
    ZavServiceProvider::Instance()->InitializeAll();
    ZavServiceProvider::Instance()->InitializeAll();

    EXPECT_THAT(notes, ElementsAre("first", "last"));
    EXPECT_THAT(Complaints(), ElementsAre("[ZavKit] Service IFirst is already registered. Overwriting.",
                                          "[ZavKit] Failed to initialize Faulty: runtime_error: broken",
                                          "[ZavKit] Services already initialized."));
}

TEST_F(KitRuntime, OnlyTheLoudLookupComplainsAndASecondRegistryRemovesItself) {
    Register<0>("Running", nullptr);
    ZavServiceProvider::Instance()->InitializeAll();
    EXPECT_FALSE(Logged("Initialized: Running"));

    EXPECT_FALSE(Spawn<ZavServiceProvider>());
    EXPECT_NE(ZavServiceProvider::Find<Numbered<0>>(), nullptr);
    // Find() misses silently. Only the GetService() call after it accounts for the complaint.
    EXPECT_EQ(ZavServiceProvider::Find<Numbered<1>>(), nullptr);
    EXPECT_EQ(ZavServiceProvider::Instance()->GetService<Numbered<1>>(), nullptr);
    EXPECT_THAT(Complaints(), ElementsAre("[ZavKit] Service ISecond not found. Did you register it?"));
}

TEST_F(KitRuntime, QueuedActionsRunOnTheMainThreadAndAreNeverOvertaken) {
    ZavMainThreadQueue& queue = ZavMainThreadQueue::EnsureShared();
    std::thread([&] {
        queue.Run(Throw);
        queue.Run(Note("worker"));
        // Draining from a worker runs nothing and returns 0, so both actions stay queued.
        EXPECT_EQ(queue.Drain(), 0);
    }).join();
    EXPECT_THAT(notes, IsEmpty());
    // On the main thread an action can run at once, but the queued ones go first. The throwing
    // action is reported as uncaught and does not hold up those behind it.
    queue.Run(Note("main"));
    EXPECT_THAT(notes, ElementsAre("worker", "main"));
    ExpectUncaughtErrors(1);

    std::thread([&] { ZavMainThreadQueue::RunOnShared(Note("next frame")); }).join();
    Step();
    EXPECT_EQ(notes.back(), "next frame");
}

TEST_F(KitRuntime, TheSchedulerActsAtOnceOrOnRealTime) {
    // Game time stands still, yet the 2 second wait ends between 1.9 and 2.1 seconds. A delay of 0
    // runs within the call itself.
    Time::SetScale(0);
    CoroutineScheduler::Instance().After(2, Note("later"));
    CoroutineScheduler::Instance().After(0, Note("now"));
    EXPECT_THAT(notes, ElementsAre("now"));
    Run(1.9);
    EXPECT_THAT(notes, ElementsAre("now"));
    Run(0.2);
    EXPECT_THAT(notes, ElementsAre("now", "later"));
}

TEST_F(KitRuntime, QuittingCountsAsGoingToTheBackground) {
    // Creates the runner, which has to exist to pass on the pausing below.
    ZavCoroutineRunner::Instance();
    ZavCoroutineRunner::OnAppBackgrounded().Add(listener, Note("background"));
    ZavCoroutineRunner::OnAppResumed().Add(listener, Note("resumed"));
    engine->SetPaused(true);
    EXPECT_TRUE(ZavCoroutineRunner::AppPaused());
    engine->SetPaused(false);
    EXPECT_FALSE(ZavCoroutineRunner::AppPaused());
    engine->Quit();
    EXPECT_THAT(notes, ElementsAre("background", "resumed", "background"));
    EXPECT_FALSE(ZavCoroutineRunner::Instance());
}

TEST_F(KitRuntime, TheLogFilterHidesOnlyTheKitsInfoLinesInAQuietRelease) {
    Log::SetHandler([this](LogLevel, std::string_view line) { notes.emplace_back(line); });
    ZavLogFilter::Apply(true);
    KitLog::Info("shown");
    ZavLogFilter::Apply(false);
    // Only this line is held back: the kit's warnings and the game's own info lines still pass.
    KitLog::Info("hidden");
    KitLog::Warning("warned");
    Log::Info("the game");
    EXPECT_THAT(notes, ElementsAre("[ZavKit] shown", "[ZavKit] warned", "the game"));
}

}  // namespace
}  // namespace mall::kit
