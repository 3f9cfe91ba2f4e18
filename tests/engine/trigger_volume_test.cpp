// 3D trigger volumes: the overlap of boxes and spheres (touching counts, scale applies, rotation does not), and the
// enter and exit events each physics step sends to every component of both objects, once per change; a volume that
// goes away while inside sends nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/physics2d.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

class TriggerVolumeTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics2D::Install();
    }
    static Collider3D* Volume(const std::string& name, glm::vec3 at, Collider3D::Shape shape, glm::vec3 size,
                              bool trigger = false) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(at);
        auto* volume = object->AddComponent<Collider3D>();
        volume->shape = shape;
        volume->size = size;
        volume->radius = size.x;
        volume->isTrigger = trigger;
        return volume;
    }
    static void Step() { Runtime::Frame(0.02f); }
};

/// Writes down the events its object gets.
class Recorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter3D(Collider3D& other) override {
        log->push_back(gameObject().name() + "+" + other.gameObject().name());
    }
    void OnTriggerExit3D(Collider3D& other) override {
        log->push_back(gameObject().name() + "-" + other.gameObject().name());
    }
};

TEST_F(TriggerVolumeTest, BoxesAndSpheresOverlapWhenTheyShareAPoint) {
    using Shape = Collider3D::Shape;
    struct Case {
        const char* name;
        Shape a;
        glm::vec3 sizeA;
        Shape b;
        glm::vec3 at, sizeB;
        bool overlaps;
    } cases[] = {
        {"boxes apart", Shape::Box, {2, 2, 2}, Shape::Box, {3.1f, 0, 0}, {2, 2, 2}, false},
        {"boxes touching", Shape::Box, {2, 2, 2}, Shape::Box, {2, 0, 0}, {2, 2, 2}, true},
        {"boxes apart in height", Shape::Box, {2, 2, 2}, Shape::Box, {0, 0, -5}, {2, 2, 2}, false},
        {"spheres apart", Shape::Sphere, {1, 0, 0}, Shape::Sphere, {2.5f, 0, 0}, {1, 0, 0}, false},
        {"spheres overlapping", Shape::Sphere, {1, 0, 0}, Shape::Sphere, {1.5f, 1, 0}, {1, 0, 0}, true},
        // The box's corner (1, 1, 1) is sqrt(3) = 1.73 from the origin.
        {"sphere past a box's corner", Shape::Box, {2, 2, 2}, Shape::Sphere, {2, 2, 2}, {1.7f, 0, 0}, false},
        {"sphere over a box's corner", Shape::Box, {2, 2, 2}, Shape::Sphere, {2, 2, 2}, {1.8f, 0, 0}, true},
        {"sphere inside a box", Shape::Box, {10, 10, 10}, Shape::Sphere, {1, 1, 1}, {0.5f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider3D* a = Volume("a", {0, 0, 0}, c.a, c.sizeA);
        Collider3D* b = Volume("b", c.at, c.b, c.sizeB);
        EXPECT_EQ(a->Overlaps(*b), c.overlaps);
        EXPECT_EQ(b->Overlaps(*a), c.overlaps);
        GameObject::Destroy(&a->gameObject());
        GameObject::Destroy(&b->gameObject());
        Step();
    }
    // The object's scale applies; its rotation does not turn the box.
    Collider3D* box = Volume("box", {0, 0, 0}, Shape::Box, {1, 1, 1});
    box->transform().SetLocalScale({4, 1, 1});
    box->center = {0.5f, 0, 0};
    EXPECT_EQ(box->WorldCenter(), glm::vec3(2, 0, 0));
    EXPECT_EQ(box->WorldHalfExtents(), glm::vec3(2, 0.5f, 0.5f));
}

TEST_F(TriggerVolumeTest, EnterAndExitGoToBothObjectsOncePerChange) {
    std::vector<std::string> log;
    Collider3D* zone = Volume("zone", {0, 0, 0}, Collider3D::Shape::Box, {4, 4, 4}, true);
    Collider3D* mover = Volume("mover", {10, 0, 0}, Collider3D::Shape::Sphere, {1, 0, 0});
    Collider3D* wall = Volume("wall", {-10, 0, 0}, Collider3D::Shape::Box, {1, 1, 1});
    for (Collider3D* v : {zone, mover, wall}) v->gameObject().AddComponent<Recorder>()->log = &log;
    Step();
    EXPECT_TRUE(log.empty());

    mover->transform().SetPosition({2.5f, 0, 0});
    Step();
    Step();  // still inside: nothing new
    EXPECT_EQ(log, (std::vector<std::string>{"zone+mover", "mover+zone"}));
    log.clear();
    mover->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone-mover", "mover-zone"}));

    // Two volumes that are not triggers never meet.
    log.clear();
    wall->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_TRUE(log.empty());

    // A volume destroyed inside the zone leaves without an event.
    mover->transform().SetPosition({0, 0, 0});
    Step();
    log.clear();
    GameObject::Destroy(&mover->gameObject());
    Step();
    Step();
    EXPECT_TRUE(log.empty());
    // ...and one switched off inside does too; switched on again it enters anew.
    wall->transform().SetPosition({0, 0, 0});
    Step();
    log.clear();
    wall->SetEnabled(false);
    Step();
    EXPECT_TRUE(log.empty());
    wall->SetEnabled(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone+wall", "wall+zone"}));
}

}  // namespace
