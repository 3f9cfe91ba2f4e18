// Contact and trigger callbacks: enter, a stay on every step, exit, to both objects; what happens when a callback
// destroys or disables a party; which components and objects are left out; the delivery order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collision2d.h"
#include "support/physics_fixture.h"

using namespace Engine;

namespace {

// One callback together with the step it came in. The defaulted comparison lets a whole recorded
// list be checked against an expected one in a single EXPECT_EQ.
struct Heard {
    int step;
    std::string line;  // "receiver Kind other"
    bool operator==(const Heard&) const = default;
};
// GoogleTest finds this by argument lookup and prints entries as "1:a CollisionEnter b"; without
// it a failed comparison would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Heard& h) { return out << h.step << ":" << h.line; }

// All listeners write to this one list, so it keeps the order between receivers. The step number
// is advanced by Run alone; tests that call Step directly leave it unchanged.
std::vector<Heard> g_heard;
int g_step = 0;

/// Records every physics callback of its object; an optional reaction runs after recording.
class Listener : public Component {
public:
    std::function<void(const std::string& kind, Collider2D& other)> react;
    glm::vec2 lastNormal{0};
    // -1 means that no collision has been heard yet, as distinct from 0, a collision that came
    // without points.
    int lastContactCount = -1;

    void OnCollisionEnter2D(const Collision2D& c) override { Hear("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Hear("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Hear("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D& other) override { Hear("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Hear("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Hear("TriggerExit", other); }

private:
    // Checks and notes what only a solid contact has, then hands over to the other overload, so
    // that each callback is recorded exactly once.
    void Hear(const std::string& kind, const Collision2D& c) {
        EXPECT_EQ(&c.otherCollider->gameObject(), &gameObject()) << "otherCollider is the receiver's own";
        // Exits, and contacts nobody reads points of, come with a count of 0; the first entry may
        // be read only when there is one.
        lastNormal = c.contactCount > 0 ? c.contacts[0].normal : glm::vec2(0);
        lastContactCount = c.contactCount;
        Hear(kind, *c.collider);
    }
    void Hear(const std::string& kind, Collider2D& other) {
        g_heard.push_back({g_step, gameObject().name() + " " + kind + " " + other.gameObject().name()});
        // Runs last, after the entry is made, because a reaction may destroy or disable either
        // party. The call then still shows in the list, and nothing of the object is used
        // afterwards.
        if (react) react(kind, other);
    }
};

class PhysicsContactsTest : public TestSupport::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Both globals outlive a test, so entries and step numbers of the one before have to go.
        g_heard.clear();
        g_step = 0;
    }
    /// Runs `steps` physics steps, calling `drive` before each.
    void Run(int steps, const std::function<void()>& drive = {}) {
        for (int i = 0; i < steps; ++i) {
            // Counted up before the drive and the step, so callbacks of the first step carry 1. A
            // callback that comes between two runs carries the number of the step last finished.
            ++g_step;
            if (drive) drive();
            Step();
        }
    }
    /// The callbacks one object heard, as "Kind other" per step.
    static std::vector<Heard> HeardBy(const std::string& name) {
        std::vector<Heard> out;
        // Matches at the start of the line and with the space after the name, so that "p1" would
        // not also pick up "p10". For "ball", the line "ball CollisionEnter wall" becomes
        // "CollisionEnter wall".
        for (const Heard& h : g_heard)
            if (h.line.rfind(name + " ", 0) == 0) out.push_back({h.step, h.line.substr(name.size() + 1)});
        return out;
    }
    /// Checks the shape Enter, Stay on every following step, Exit, and returns the steps of enter and exit.
    static std::pair<int, int> ExpectEnterStaysExit(const std::vector<Heard>& heard, const std::string& prefix,
                                                    const std::string& other) {
        EXPECT_GE(heard.size(), 3u);
        // EXPECT_GE notes the failure but goes on, and an ASSERT cannot be used in a function that
        // returns a value. Leaving here keeps the reads of the first, last and second-last entries
        // within the list.
        if (heard.size() < 3) return {0, 0};
        EXPECT_EQ(heard.front().line, prefix + "Enter " + other);
        const std::string stay = prefix + "Stay " + other;
        // Covers everything between the first and the last entry. With an enter in step 1, entry i
        // must be a stay of step 1 + i, so a skipped or doubled step fails.
        for (size_t i = 1; i + 1 < heard.size(); ++i) {
            EXPECT_EQ(heard[i].line, stay);
            EXPECT_EQ(heard[i].step, heard.front().step + static_cast<int>(i)) << "a stay on every step";
        }
        EXPECT_EQ(heard.back().line, prefix + "Exit " + other);
        EXPECT_EQ(heard.back().step, heard[heard.size() - 2].step + 1);
        return {heard.front().step, heard.back().step};
    }
};

TEST_F(PhysicsContactsTest, SolidContactSendsEnterStaysAndExitToBothObjects) {
    GameObject* ball = MakeBall("ball", {0.99f, 0});  // just touching the wall's left face at x = 1.5
    ball->AddComponent<Listener>();
    GameObject* wall = MakeBox("wall", {2, 0}, {1, 1});
    wall->AddComponent<Listener>();
    auto* body = ball->GetComponent<Rigidbody2D>();

    // The velocity is set anew before each step because the wall takes it away; set once, it would
    // press the ball only in the first step.
    Run(5, [&] { body->SetVelocity({10, 0}); });   // pressed against the wall
    // These are steps 6 to 9. Step 6 begins with the ball still at the wall and so gives a last
    // stay while it moves 0.2 away; step 7 begins with the two apart and gives the exit.
    Run(4, [&] { body->SetVelocity({-10, 0}); });  // and away

    const auto byBall = HeardBy("ball");
    const auto byWall = HeardBy("wall");
    const auto [enter, exit] = ExpectEnterStaysExit(byBall, "Collision", "wall");
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(exit, 7) << "the contact is judged at the start of a step: it leaves in the step after moving away";
    ExpectEnterStaysExit(byWall, "Collision", "ball");
    EXPECT_EQ(byBall.size(), byWall.size());
}

TEST_F(PhysicsContactsTest, CollisionCarriesPointsAndANormalTowardTheReceiver) {
    GameObject* ball = MakeBall("ball", {0.99f, 0});
    auto* ballListener = ball->AddComponent<Listener>();
    GameObject* wall = MakeBox("wall", {2, 0}, {1, 1});
    auto* wallListener = wall->AddComponent<Listener>();
    Step();
    EXPECT_GE(ballListener->lastContactCount, 1);
    // One contact, seen from two sides: each receiver gets the normal that points toward itself,
    // -1 for the ball on the left and 1 for the wall on the right.
    EXPECT_NEAR(ballListener->lastNormal.x, -1, 1e-4) << "the ball is pushed away from the wall";
    EXPECT_NEAR(wallListener->lastNormal.x, 1, 1e-4);
    // Moves the ball far off without any velocity, so the next step finds the pair apart and sends
    // the exit.
    ball->GetComponent<Rigidbody2D>()->SetPosition({-5, 0});
    Step();
    EXPECT_EQ(ballListener->lastContactCount, 0) << "an exit has no points";
}

TEST_F(PhysicsContactsTest, TriggerSendsEnterStaysAndExitToBothObjects) {
    GameObject* ball = MakeBall("ball", {0, 0});
    ball->AddComponent<Listener>();
    GameObject* zone = MakeBox("zone", {3, 0}, {1, 1}, 0, /*trigger*/ true);
    zone->AddComponent<Listener>();
    auto* body = ball->GetComponent<Rigidbody2D>();

    Run(40, [&] { body->SetVelocity({10, 0}); });  // passes through: x goes from 0 to 8

    const auto [enter, exit] = ExpectEnterStaysExit(HeardBy("ball"), "Trigger", "zone");
    ExpectEnterStaysExit(HeardBy("zone"), "Trigger", "ball");
    // The ball overlaps the zone for x in (2, 4): 2 units at 0.2 per step, about ten steps.
    EXPECT_NEAR(exit - enter, 10, 1);
    // At 0.2 a step the free path after 40 steps ends at x = 8; a solid box would have held the
    // ball near x = 2.
    EXPECT_GT(body->position().x, 7.5f) << "a trigger does not stop the ball";
}

TEST_F(PhysicsContactsTest, TriggerOnADynamicBodyReportsOtherBodiesAsTriggers) {
    // The trigger sits on a moving body here, not on a static zone. One trigger in the pair is
    // enough: both sides get trigger callbacks, and nothing pushes them apart, so the overlap
    // lasts into the second step.
    GameObject* a = MakeBall("a", {0, 0}, 0, /*trigger*/ true);
    a->AddComponent<Listener>();
    GameObject* b = MakeBall("b", {0.5f, 0});
    b->AddComponent<Listener>();
    Run(2);
    EXPECT_EQ(HeardBy("a"), (std::vector<Heard>{{1, "TriggerEnter b"}, {2, "TriggerStay b"}}));
    EXPECT_EQ(HeardBy("b"), (std::vector<Heard>{{1, "TriggerEnter a"}, {2, "TriggerStay a"}}));
}

TEST_F(PhysicsContactsTest, EveryEnabledComponentOfTheObjectHearsAndDisabledOnesDoNot) {
    GameObject* a = MakeBall("a", {0, 0});
    auto* first = a->AddComponent<Listener>();
    auto* second = a->AddComponent<Listener>();
    auto* off = a->AddComponent<Listener>();
    off->SetEnabled(false);
    MakeBall("b", {0.9f, 0});
    // Separate counters are needed because the three listeners sit on one object and their lines
    // in the shared list would look alike.
    int heardByFirst = 0, heardBySecond = 0, heardByOff = 0;
    first->react = [&](auto&, auto&) { ++heardByFirst; };
    second->react = [&](auto&, auto&) { ++heardBySecond; };
    off->react = [&](auto&, auto&) { ++heardByOff; };
    Run(3);
    // Three steps give one enter and two stays. The balls begin 0.9 apart, closer than the 1 at
    // which they touch, so contact exists from the first step.
    EXPECT_EQ(heardByFirst, 3);
    EXPECT_EQ(heardBySecond, 3);
    EXPECT_EQ(heardByOff, 0);
}

TEST_F(PhysicsContactsTest, ListenersComingAndGoingKeepTheObjectHearing) {
    GameObject* a = MakeBall("a", {0, 0});
    auto* first = a->AddComponent<Listener>();
    auto* second = a->AddComponent<Listener>();
    MakeBall("b", {0.9f, 0});
    int heardBySecond = 0, heardByLate = 0;
    second->react = [&](auto&, auto&) { ++heardBySecond; };
    Run(1);
    // The object must go on hearing as long as one listener is left. The second one has 1 callback
    // so far and gets 2 more in the next two steps, which makes 3.
    GameObject::Destroy(first);  // gone at the end of the next frame; the second listener stays
    Run(2);
    EXPECT_EQ(heardBySecond, 3);
    GameObject::Destroy(second);
    // The second listener is marked before this run, so it hears nothing even in the frame at
    // whose end it is removed. Its count stays at 3.
    Run(2);  // no listener left
    // The contact has gone on for a while with nobody listening. A listener added now must still
    // be called in both of the following steps.
    auto* late = a->AddComponent<Listener>();
    late->react = [&](auto&, auto&) { ++heardByLate; };
    Run(2);
    EXPECT_EQ(heardBySecond, 3) << "a listener marked for destruction hears nothing more";
    EXPECT_EQ(heardByLate, 2);
}

TEST_F(PhysicsContactsTest, DestroyingTheOtherObjectInsideACallbackIsSafe) {
    GameObject* hunter = MakeBall("hunter", {0, 0});
    auto* listener = hunter->AddComponent<Listener>();
    GameObject* prey = MakeBall("prey", {0.9f, 0});
    prey->AddComponent<Listener>();
    // Destroy only marks the object, so the collider passed in stays usable for the rest of the
    // callback and of the step.
    listener->react = [](const std::string& kind, Collider2D& other) {
        if (kind == "CollisionEnter") GameObject::Destroy(&other.gameObject());
    };
    // The two steps after the first are there to show that nothing more arrives once the prey has
    // gone.
    Run(3);
    // hunter has the lower id and hears first; prey, being destroyed, hears nothing more. At the end of the frame its
    // collider goes and the hunter hears the exit at once.
    EXPECT_EQ(g_heard, (std::vector<Heard>{{1, "hunter CollisionEnter prey"}, {1, "hunter CollisionExit prey"}}));
}

TEST_F(PhysicsContactsTest, DestroyingItselfInsideACallbackStopsItsCallbacks) {
    GameObject* a = MakeBall("a", {0, 0});
    auto* first = a->AddComponent<Listener>();
    a->AddComponent<Listener>();  // would hear after `first`
    MakeBall("b", {0.9f, 0})->AddComponent<Listener>();
    // The object destroys itself from its own first listener. The second listener on it would have
    // added another "a CollisionEnter b", so a single such line proves it was skipped. The other
    // party still hears the enter, and the exit follows when the collider goes at the end of the
    // frame.
    first->react = [a](const std::string&, Collider2D&) { GameObject::Destroy(a); };
    Run(2);
    EXPECT_EQ(g_heard,
              (std::vector<Heard>{{1, "a CollisionEnter b"}, {1, "b CollisionEnter a"}, {1, "b CollisionExit a"}}));
}

TEST_F(PhysicsContactsTest, DisablingACollidersInsideACallbackEndsItsContactsAtOnce) {
    // hub touches two spokes; when the hub hears the first spoke it switches the second spoke's collider off.
    GameObject* hub = MakeBall("hub", {0, 0});
    // The spokes are 1.8 apart and so touch only the hub, which leaves exactly two contacts to
    // follow.
    auto* listener = hub->AddComponent<Listener>();
    GameObject* left = MakeBall("left", {-0.9f, 0});
    left->AddComponent<Listener>();
    GameObject* right = MakeBall("right", {0.9f, 0});
    right->AddComponent<Listener>();
    listener->react = [right](const std::string& kind, Collider2D& other) {
        if (kind == "CollisionEnter" && other.gameObject().name() == "left")
            right->GetComponent<CircleCollider2D>()->SetEnabled(false);
    };
    Run(2);
    // The contact with the hub was already recorded when the collider went off, but whether a
    // receiver may hear is checked at delivery, so not even the enter gets through.
    EXPECT_EQ(HeardBy("right"), std::vector<Heard>{}) << "a collider switched off hears nothing";
    EXPECT_EQ(HeardBy("hub"), (std::vector<Heard>{{1, "CollisionEnter left"},
                                                  {1, "CollisionEnter right"},  // the pair was already recorded
                                                  {1, "CollisionExit right"},
                                                  {2, "CollisionStay left"}}));
    // Only the contact with the left spoke remains.
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);
}

TEST_F(PhysicsContactsTest, DeactivatingAnObjectEndsItsContactsAndReactivatingBeginsThemAgain) {
    GameObject* a = MakeBall("a", {0, 0});
    a->AddComponent<Listener>();
    GameObject* b = MakeBall("b", {0.9f, 0});
    b->AddComponent<Listener>();
    Run(1);
    // Happens between runs, while the step number is still 1. The exit reaches the other side
    // within this call, which is why it is listed under step 1 and not under step 2.
    b->SetActive(false);
    Run(2);
    b->SetActive(true);
    // The fourth step. The pair is treated as new and begins with an enter, not with a stay.
    Run(1);
    EXPECT_EQ(HeardBy("a"),
              (std::vector<Heard>{{1, "CollisionEnter b"}, {1, "CollisionExit b"}, {4, "CollisionEnter b"}}));
    EXPECT_EQ(HeardBy("b"), (std::vector<Heard>{{1, "CollisionEnter a"}, {4, "CollisionEnter a"}}))
        << "the inactive side hears nothing";
}

TEST_F(PhysicsContactsTest, CallbacksComeInTheOrderOfTheCollidersIds) {
    // Three separate touching pairs, made in order; Box2D keeps its contacts newest first.
    for (int i = 0; i < 3; ++i) {
        // Rows 10 apart keep the three pairs from touching one another.
        const float y = 10.0f * static_cast<float>(i);
        MakeBall("p" + std::to_string(i), {0, y})->AddComponent<Listener>();
        MakeBall("q" + std::to_string(i), {0.9f, y})->AddComponent<Listener>();
    }
    Run(2);
    // Sorted by pair first and then by receiver: the collider made earlier hears before its
    // partner, and both sides of a pair are served before the next pair begins. The stays of step
    // 2 repeat the same order.
    EXPECT_EQ(g_heard, (std::vector<Heard>{
                           {1, "p0 CollisionEnter q0"},
                           {1, "q0 CollisionEnter p0"},
                           {1, "p1 CollisionEnter q1"},
                           {1, "q1 CollisionEnter p1"},
                           {1, "p2 CollisionEnter q2"},
                           {1, "q2 CollisionEnter p2"},
                           {2, "p0 CollisionStay q0"},
                           {2, "q0 CollisionStay p0"},
                           {2, "p1 CollisionStay q1"},
                           {2, "q1 CollisionStay p1"},
                           {2, "p2 CollisionStay q2"},
                           {2, "q2 CollisionStay p2"},
                       }));
}

TEST_F(PhysicsContactsTest, ResizingAColliderRestartsItsContacts) {
    GameObject* a = MakeBall("a", {0, 0});
    a->AddComponent<Listener>();
    GameObject* b = MakeBall("b", {0.9f, 0});
    b->AddComponent<Listener>();
    Run(1);
    // The circles still overlap, 0.5 + 0.6 = 1.1 against a distance of 0.9, so the exit comes from
    // the change of shape and not from a separation. It is sent at once, under step 1; the next
    // step begins the contact again.
    b->GetComponent<CircleCollider2D>()->SetRadius(0.6f);
    Run(1);
    EXPECT_EQ(HeardBy("a"),
              (std::vector<Heard>{{1, "CollisionEnter b"}, {1, "CollisionExit b"}, {2, "CollisionEnter b"}}));
}

/// Hears solid contacts without reading their points, and says so.
class PointlessListener : public Component {
public:
    // Tells the engine that this type does not need the points, so that they need not be built for
    // it. Listener has no such constant and counts as a reader.
    static constexpr bool kReadsContactPoints = false;
    int lastContactCount = -1;
    void OnCollisionStay2D(const Collision2D& c) override { lastContactCount = c.contactCount; }
};

TEST_F(PhysicsContactsTest, PointsAreBuiltOnlyWhenAnObjectOfTheContactReadsThem) {
    // What one component declares does not settle the matter: a single reader on either object is
    // enough, and then even the component that does not read gets the points.
    const struct {
        const char* what;
        bool ballReads, wallReads;
        bool pointsExpected;
    } cases[] = {
        {"neither object reads points", false, false, false},
        {"the other object reads them", false, true, true},
        {"a second component of the same object reads them", true, false, true},
    };
    for (const auto& c : cases) {
        Physics2D::Reset();
        GameObject* ball = MakeBall("ball", {0.99f, 0});
        auto* pointless = ball->AddComponent<PointlessListener>();
        if (c.ballReads) ball->AddComponent<Listener>();
        GameObject* wall = MakeBox("wall", {2, 0}, {1, 1});
        if (c.wallReads) wall->AddComponent<Listener>();
        Step();
        Step();  // the second step's contact is a stay
        // Compares with greater than 0, so that a count of 0 and the initial -1 both read as no
        // points.
        EXPECT_EQ(pointless->lastContactCount > 0, c.pointsExpected) << c.what;
        // Destruction waits for the end of a frame, so a step has to follow here. Otherwise the
        // next case would place its ball and wall on top of these.
        GameObject::Destroy(ball);
        GameObject::Destroy(wall);
        Step();
    }
}

TEST_F(PhysicsContactsTest, PointsStopOnceTheLastReaderIsDestroyed) {
    GameObject* ball = MakeBall("ball", {0.99f, 0});
    auto* pointless = ball->AddComponent<PointlessListener>();
    auto* reader = ball->AddComponent<Listener>();
    MakeBox("wall", {2, 0}, {1, 1});
    Step();
    Step();
    // Shows that points did arrive while the reader was there; without this, a 0 at the end could
    // just as well mean that they never came.
    ASSERT_GE(pointless->lastContactCount, 1);
    GameObject::Destroy(reader);
    Step();  // the reader leaves the object at the end of this frame
    // The first step without the reader. The count must be exactly 0: a stay was heard and came
    // without points, while -1 would mean no callback at all.
    Step();
    EXPECT_EQ(pointless->lastContactCount, 0);
}

}  // namespace
