// The component lifecycle: the order of hooks, activation under inactive parents, deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

// Every Recorder appends to this one list, so it shows the order of hooks across objects as well
// as within one. Tests clear it between phases to compare only the calls of the latest phase.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    // The name goes in front of each entry, as in "v3.Update", which lets a test with several
    // recorders tell them apart.
    explicit Recorder(std::string name = "r") : _name(std::move(name)) {}
    void Awake() override { g_calls.push_back(_name + ".Awake"); }
    void OnEnable() override { g_calls.push_back(_name + ".OnEnable"); }
    void Start() override { g_calls.push_back(_name + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(_name + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(_name + ".Update"); }
    void LateUpdate() override { g_calls.push_back(_name + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(_name + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(_name + ".OnDestroy"); }

private:
    std::string _name;
};

class LifecycleTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is a global and outlives each test, so entries of the previous test would
        // otherwise stand in front of the expected ones.
        g_calls.clear();
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    GameObject* object = GameObject::Create("a");
    object->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent on an active object, before any frame. Start is
    // left for the first frame, where it comes ahead of the physics step.
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Runtime::Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(g_calls, (Calls{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    GameObject::Destroy(object);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // At 0.001 s the frame is far shorter than the 0.02 s physics step, so no FixedUpdate appears.
    // The object marked for destruction still gets its Update and LateUpdate, and only then
    // OnDisable and OnDestroy.
    Runtime::Frame(0.001f);
    EXPECT_EQ(g_calls, (Calls{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

// Hooks follow the activity of the whole parent chain, not the object's own flag. Awake is put off
// until the first activation and does not run again at later ones.
TEST_F(LifecycleTest, ComponentUnderInactiveParentWaitsForActivation) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    Runtime::Frame(0.001f);
    EXPECT_TRUE(g_calls.empty()) << "no hooks while inactive in the hierarchy";

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    child->SetActive(false);
    EXPECT_EQ(g_calls, (Calls{"r.OnDisable"}));
    g_calls.clear();
    // The child's own flag is switched on while its parent is off, which changes nothing in the
    // hierarchy and so calls nothing. Activating the parent then gives a lone OnEnable, since
    // Awake has already run.
    parent->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(g_calls.empty()) << "the parent still holds it inactive";
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsEnableAndStartUntilEnabled) {
    GameObject* object = GameObject::Create("a");
    auto* r = object->AddComponent<Recorder>();
    // AddComponent has already run the hooks of an enabled component, so the list is cleared after
    // disabling. The following frame is long enough for a physics step and shows that FixedUpdate
    // is withheld as well as Start and Update.
    r->SetEnabled(false);
    g_calls.clear();
    Runtime::Frame(0.02f);
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(true);
    Runtime::Frame(0.001f);
    EXPECT_EQ(g_calls, (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

class Destroyer : public Component {
public:
    // Plain pointers that own nothing. They stay valid through the loop in Update because Destroy
    // only marks an object; the test puts the destroyer's own object in the list, so Update does
    // not run again with pointers to objects that are gone.
    std::vector<GameObject*> victims;
    void Update() override {
        for (auto* v : victims) GameObject::Destroy(v);
    }
};

TEST_F(LifecycleTest, DestroyingObjectsWhileTheSceneIteratesIsSafe) {
    GameObject* killer = GameObject::Create("killer");
    auto* destroyer = killer->AddComponent<Destroyer>();
    // The refs are watched next to the plain pointers, since only a Ref can tell afterwards that
    // its object has been destroyed.
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 5; ++i) {
        GameObject* victim = GameObject::Create("v" + std::to_string(i));
        victim->AddComponent<Recorder>("v" + std::to_string(i));
        destroyer->victims.push_back(victim);
        refs.emplace_back(victim);
    }
    destroyer->victims.push_back(killer);  // and itself
    // Drops the Awake and OnEnable entries made while the victims were set up.
    g_calls.clear();
    Runtime::Frame(0.001f);
    // Every victim still got this frame's Update: destruction happens at the end of the frame.
    EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(), [](auto& c) { return c.ends_with(".Update"); }), 5);
    EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(), [](auto& c) { return c.ends_with(".OnDestroy"); }), 5);
    for (auto& ref : refs) EXPECT_FALSE(ref) << "a destroyed object reads as none";
    // Five victims and the killer itself have left the scene. The extra frame after this runs the
    // loop once more over the emptied scene.
    EXPECT_EQ(SceneManager::ActiveScene().ObjectCount(), 0u);
    Runtime::Frame(0.001f);
}

TEST_F(LifecycleTest, DestroyedRefReadsNoneFromTheRequest) {
    GameObject* object = GameObject::Create("a");
    Ref<GameObject> ref(object);
    EXPECT_TRUE(ref);
    // The ref turns false at the request, although the object lives on until the end of the frame.
    // Code holding a Ref therefore stops using a doomed object at once, and the frame that removes
    // it changes nothing for the ref.
    GameObject::Destroy(object);
    EXPECT_FALSE(ref);
    Runtime::Frame(0.001f);
    EXPECT_FALSE(ref);
}

}  // namespace
