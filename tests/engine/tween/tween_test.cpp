/*
 * Drives tweens on one box and checks where it ends up and which callbacks ran, in what order.
 * Small helpers build a linear slide along x and append callback names to a shared list, which is
 * compared whole, so an extra callback fails as well as a missing one. The expected positions rest
 * on 60 frames to the second: Step counts frames, while Run takes seconds.
 */
#include "engine/tween/tweens.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::ElementsAre;

struct TweenTest : EngineTest {
    Tween::Callback Note(std::string what) {
        return [this, what] { notes.push_back(what); };
    }
    Tween Noted(Tween tween) { return tween.OnComplete(listener, Note("complete")).OnKill(listener, Note("kill")); }
    Tween Slide(float to, float seconds) { return Tweens::Move(box, Axis::X, to, seconds).SetEase(Ease::Linear); }
    float X() const { return box->Position().x; }

    Ref<Node> box = Scene::Root().AddChild("Box");
    std::vector<std::string> notes;
};

// The flag is written after the wait, through a pointer, so it must outlive the coroutine.
Job Await(Tween tween, CancelToken token, bool* resumed) {
    co_await tween.UntilDone(token);
    *resumed = true;
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEasesOutEvenWhileInactive) {
    Noted(Tweens::Move(box, {6, 0, 0}, 1).SetDelay(0.5f));
    Step(15);
    box->SetPosition({2, 0, 0}).SetActive(false);
    Step(45);
    // The delay ends at frame 30, so the start is read as 2, not 0. Half a second later the ease
    // has covered three quarters of the way: 2 + 4 * 0.75 = 5.
    EXPECT_NEAR(X(), 5, 1e-3);
    Step(30);
    EXPECT_EQ(X(), 6);
    EXPECT_THAT(notes, ElementsAre("complete", "kill"));
}

TEST_F(TweenTest, AKillFromTheLastUpdateSuppressesCompletion) {
    const Tween tween = Noted(Slide(1, 0));
    tween.OnUpdate(listener, [tween] { tween.Kill(); });
    Time::SetScale(0);
    Step();
    EXPECT_EQ(X(), 1);
    EXPECT_THAT(notes, ElementsAre("kill"));
}

TEST_F(TweenTest, DiesSilentlyWithItsTargetOrSceneAndResumesItsAwaiter) {
    bool resumed = false;
    Await(Noted(Slide(1, 1)), {}, &resumed);
    // With no target, this call outlives the box and ends with the scene instead.
    Noted(Tweens::DelayedCall({}, 1, Note("call")));
    Destroy(box);
    Step();
    EXPECT_TRUE(resumed);

    Scene::Load(engine->AddScene("Next", [](Node&) {}));
    Run(2);
    EXPECT_THAT(notes, testing::IsEmpty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CancellingTheWaitKillsTheTween) {
    CancelSource source;
    bool resumed = false;
    Await(Noted(Slide(1, 1)), source.Token(), &resumed);
    source.Cancel();
    Run(2);
    EXPECT_FALSE(resumed);
    EXPECT_THAT(notes, ElementsAre("kill"));
}

TEST_F(TweenTest, LoopsRestartSwingBackOrAddUp) {
    for (const auto& [type, expected] :
         {std::pair{LoopType::Restart, 1}, {LoopType::Yoyo, 3}, {LoopType::Incremental, 5}}) {
        box->SetPosition({});
        Slide(4, 4).SetSpeedBased().SetLoops(kLoopForever, type);
        // Speed based, the second 4 is units per second, so a leg lasts one second. After 75
        // frames the second leg is a quarter done: 0 + 1, 4 - 1 or 4 + 1.
        Step(75);
        EXPECT_NEAR(X(), expected, 1e-3);
        Tweens::Kill(box);
        EXPECT_FALSE(Tweens::IsTweening(box));
    }
}

TEST_F(TweenTest, AKeptTweenPlaysBackAndForth) {
    const Tween tween = Slide(2, 0.5f).From().SetAutoKill(false);
    // From swaps the ends at once, before a frame has run: the box jumps to 2 and will play to 0.
    EXPECT_EQ(X(), 2);
    Run(1);
    EXPECT_EQ(X(), 0);
    tween.PlayBackwards();
    Run(1);
    EXPECT_EQ(X(), 2);
    Noted(tween).PlayForward().Complete(Callbacks::Skip);
    EXPECT_EQ(X(), 0);
    EXPECT_THAT(notes, testing::IsEmpty());
}

TEST_F(TweenTest, ALoopingSequenceRunsEveryStepOfEveryLeg) {
    Tweens::MakeSequence(box)
        .AppendCallback(Note("first"))
        .Append(Slide(2, 0.5f))
        .Append(Slide(0, 0.5f).SetDelay(0.25f))
        .AppendCallback(Note("last"))
        .SetLoops(2);
    Step(60);
    // A loop lasts 0.5 + 0.25 + 0.5 = 1.25 seconds. At 1 second the way back is half done; at 1.5
    // the second loop is halfway through its way out.
    EXPECT_NEAR(X(), 1, 1e-3);
    Step(30);
    EXPECT_NEAR(X(), 1, 1e-3);
    Run(2);
    EXPECT_THAT(notes, ElementsAre("first", "last", "first", "last"));
}

TEST_F(TweenTest, JumpsTurnsAndPunchesEndWhereTheyShould) {
    box->SetEulerAngles({0, 350, 0});
    Tweens::Jump(box, {4, 0, 0}, 2, 1, 1);
    Tweens::Rotate(box, Vec3{0, 30, 0}, 1).SetEase(Ease::Linear);
    Tweens::PunchScale(box, Vec3(0.5f), 1);
    Step(30);
    // Halfway, the jump is at its peak, and the turn has gone 20 of the 40 degrees from 350
    // through 0 to 30.
    EXPECT_NEAR(box->Position().y, 2, 1e-3);
    EXPECT_NEAR(box->EulerAngles().y, 10, 0.1);
    EXPECT_NE(box->LocalScale(), Vec3(1));
    Tweens::Complete(box);
    EXPECT_EQ(box->Position(), Vec3(4, 0, 0));
    EXPECT_EQ(box->LocalScale(), Vec3(1));
}

TEST_F(TweenTest, ASetterThatThrowsEndsOnlyItsOwnTween) {
    ExpectUncaughtErrors(1);
    Tweens::Float(box, 0, 1, 1, [](float) { throw std::runtime_error("broken"); });
    Slide(1, 1);
    Run(1.1);
    EXPECT_EQ(X(), 1);
}

}  // namespace
}  // namespace mall
