// Routines: every wait, stopping by deactivation, scaled against real time under a slow time scale, and the reuse of
// ended routines' frames.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine_frame_pool.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

// It has no behaviour of its own, so whatever a test counts or logs comes from the routines
// started on it or from components the test adds.
class Host : public Component {};

class RoutineTest : public TestSupport::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

// The counter is held by reference in the routine's frame, so it must outlive the routine. The
// loop has no end: only stopping the routine finishes it. The count rises after the wait, so
// starting it leaves the counter at 0.
Routine CountFrames(int& counter) {
    while (true) {
        co_await Wait::NextFrame();
        ++counter;
    }
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitAndThenOncePerFrame) {
    int counter = 0;
    host->StartCoroutine(CountFrames(counter));
    EXPECT_EQ(counter, 0);
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(counter, 1);
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(counter, 2);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItButDisablingTheComponentDoesNot) {
    int counter = 0;
    auto handle = host->StartCoroutine(CountFrames(counter));
    // Disabled before the first frame, so the count of 1 below can only come from a routine that
    // ignores the component's enabled flag.
    host->SetEnabled(false);
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(handle.IsRunning());
    host->gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host->gameObject().SetActive(true);
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(counter, 1) << "a stopped routine does not come back with its object";
    EXPECT_EQ(Runtime::RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AParentsDeactivationStopsRoutinesBelowIt) {
    GameObject* parent = GameObject::Create("parent");
    // Only the parent is switched off below; the host's own active flag is never touched, so the
    // stop has to reach it through the hierarchy.
    host->transform().SetParent(&parent->transform());
    int counter = 0;
    auto handle = host->StartCoroutine(CountFrames(counter));
    parent->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndReturnsAnEmptyHandle) {
    int counter = 0;
    host->gameObject().SetActive(false);
    auto handle = host->StartCoroutine(CountFrames(counter));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Logged("inactive"));
}

Routine StopsItself(Component& owner, int& after) {
    co_await Wait::NextFrame();
    owner.gameObject().SetActive(false);  // stops this very routine while it runs
    ++after;                              // runs on to the next wait
    co_await Wait::NextFrame();
    ++after;
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    int after = 0;
    auto handle = host->StartCoroutine(StopsItself(*host, after));
    Runtime::Frame(1.0f / 60);
    // The second increment would happen in this frame if the routine had outlived its own stop,
    // making the count 2 instead of 1.
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Runtime::RunningRoutineCount(), 0u);
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await Wait::NextFrame();
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    // Awaiting a routine runs it up to its first wait within the same call, and this one goes on
    // in the very frame in which the inner one ends.
    co_await Inner(log);
    log.push_back("outer end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    std::vector<std::string> log;
    auto handle = host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingAnOuterRoutineEndsTheNestedOne) {
    std::vector<std::string> log;
    auto handle = host->StartCoroutine(Outer(log));
    host->StopCoroutine(handle);
    Runtime::Frame(1.0f / 60);
    // The two start lines were written before the stop; a nested routine left running would have
    // added "inner end" as a third.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Runtime::RunningRoutineCount(), 0u);
}

// Both this and its real-time twin note the unscaled clock, so the two waits can be compared on
// one scale whatever the time scale is.
Routine WaitScaled(float seconds, float& resumedAt) {
    co_await Wait::Seconds(seconds);
    resumedAt = Time::unscaledTime();
}

Routine WaitReal(float seconds, float& resumedAt) {
    co_await Wait::RealSeconds(seconds);
    resumedAt = Time::unscaledTime();
}

TEST_F(RoutineTest, ScaledWaitsStretchUnderASlowTimeScaleAndRealOnesDoNot) {
    Time::SetTimeScale(0.05f);
    // No resume can write -1, so a wait that never ended fails the checks below.
    float scaled = -1, real = -1;
    host->StartCoroutine(WaitScaled(0.1f, scaled));
    host->StartCoroutine(WaitReal(0.1f, real));
    Runtime::Advance(3.0f);
    // 0.1 s of game time at 0.05 takes 2 s of real time; the real wait ends after 0.1 s.
    EXPECT_NEAR(real, 0.1f, 1.0f / 60 + 1e-4f);
    // A wait can end only on a frame, so it may run over by up to one frame of 1/60 s; the small
    // extra absorbs float rounding.
    EXPECT_NEAR(scaled, 2.0f, 1.0f / 60 + 1e-4f);
}

/// Stops the game (time scale 0) in its Update once `frames` frames have passed, and lets it go on `held` frames
/// later, as an advertisement card does: the frame that lets it go still moves no game time.
class Pauser : public Component {
public:
    // The count starts at 1 in the first Update, so with both settings left at 0 neither
    // comparison ever matches and the time scale is not touched.
    int frames = 0, held = 0, seen = 0;
    void Update() override {
        ++seen;
        if (seen == frames) Time::SetTimeScale(0);
        if (seen == frames + held) Time::SetTimeScale(1);
    }
};

TEST_F(RoutineTest, NextFrameWaitsWhileTheGameStandsStillAndFramesOfNoTimeStillCount) {
    int counter = 0;
    host->StartCoroutine(CountFrames(counter));
    Pauser* pauser = GameObject::Create("pauser")->AddComponent<Pauser>();
    // With 2 and 5, the scale drops to 0 in the 2nd Update and returns to 1 in the 7th, which is
    // the last pass of the loop below.
    pauser->frames = 2;
    pauser->held = 5;
    Runtime::Frame(1.0f / 60);
    Runtime::Frame(1.0f / 60);  // stops the game in its Updates, but this frame has moved game time already
    EXPECT_EQ(counter, 2);
    for (int i = 0; i < 5; ++i) Runtime::Frame(1.0f / 60);  // stood still; the last one lets the game go on
    EXPECT_EQ(counter, 2) << "no frame of the game has passed";
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(counter, 3);
    Runtime::Frame(0);  // no time at all, at the game's speed: still a frame
    EXPECT_EQ(counter, 4);
}

Routine CountSteps(int& steps) {
    while (true) {
        co_await Wait::PhysicsStep();
        ++steps;
    }
}

// Counts the physics steps through the ordinary hook, as the measure the routine's own count is
// held against.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(RoutineTest, PhysicsStepWaitsFollowTheStepsAndTheTimeScaleSlowsThem) {
    int routineSteps = 0;
    auto* counter = host->gameObject().AddComponent<StepCounter>();
    host->StartCoroutine(CountSteps(routineSteps));
    Runtime::Advance(1.0f);  // 60 frames of 1/60 s: 50 steps of 0.02 s
    EXPECT_EQ(counter->steps, 50);
    EXPECT_EQ(routineSteps, 50);

    Time::SetTimeScale(0.05f);
    counter->steps = 0;
    Runtime::Advance(1.0f);  // 0.05 s of game time: 2 or 3 steps
    // 0.05 s holds 2.5 steps of 0.02 s, so the count depends on how much time was left over from
    // the first second.
    EXPECT_GE(counter->steps, 2);
    EXPECT_LE(counter->steps, 3);
}

TEST_F(RoutineTest, ConditionWaitsResumeOnTheFirstFrameTheConditionHolds) {
    bool ready = false;
    int resumed = 0;
    // The lambda captures nothing and takes its state as parameters: parameters are kept in the
    // coroutine's frame, while captures would live in the closure object, which the routine could
    // outlast.
    auto routine = [](bool& flag, int& count) -> Routine {
        co_await Wait::Until([&flag] { return flag; });
        ++count;
    };
    host->StartCoroutine(routine(ready, resumed));
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(resumed, 0);
    ready = true;
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheLateHooks) {
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
    };
    // The log is set before the first frame because LateUpdate uses the pointer unchecked. Hook
    // and routine write to the same log, which is what makes their order visible.
    host->gameObject().AddComponent<Late>()->order = &order;
    auto routine = [](std::vector<std::string>& o) -> Routine {
        co_await Wait::EndOfFrame();
        o.push_back("end of frame");
    };
    host->StartCoroutine(routine(order));
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end of frame"}));
}

// Taking the inner routine by value means its frame is made by the caller, before the outer one
// begins. Both frames are thus in use from the start, though the inner one is awaited a frame
// later.
Routine WaitOneFrameThen(Routine inner) {
    co_await Wait::NextFrame();
    co_await std::move(inner);
}

Routine OneFrame(int& done) {
    co_await Wait::NextFrame();
    ++done;
}

TEST_F(RoutineTest, AnEndedRoutinesFramesAreReusedByTheNextOnes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build takes every frame from the heap";
#endif
    int done = 0;
    host->StartCoroutine(WaitOneFrameThen(OneFrame(done)));
    for (int i = 0; i < 3; ++i) Runtime::Frame(1.0f / 60);
    ASSERT_EQ(done, 1);
    // The pool may already hold frames from earlier routines, so the later checks compare with
    // this number rather than with a fixed one.
    const size_t held = RoutineFramePool::HeldFrames();
    EXPECT_GE(held, 2u) << "both frames, outer and nested, came back";
    host->StartCoroutine(WaitOneFrameThen(OneFrame(done)));
    // Checked before any frame runs: both routines' frames are taken as soon as the pair is
    // created.
    EXPECT_EQ(RoutineFramePool::HeldFrames(), held - 2) << "and the same two serve the next pair";
    for (int i = 0; i < 3; ++i) Runtime::Frame(1.0f / 60);
    EXPECT_EQ(done, 2) << "a reused frame runs like a new one";
    // Back to the same number: the pair returned the two frames it took, and the pool has not
    // grown.
    EXPECT_EQ(RoutineFramePool::HeldFrames(), held);
}

}  // namespace
