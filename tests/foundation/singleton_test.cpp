// Scene and asset singletons: the lookup steps, registration, duplicates on a scene reload.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "foundation/singleton_behaviour.h"
#include "support/engine_fixture.h"

namespace Game::Testing {

// Keeps the default Destroyable(), under which the instance moves to the persistent scene and
// outlives scene loads.
class Survivor : public Brimlark::SingletonBehaviour<Survivor> {};

class PerScene : public Brimlark::SingletonBehaviour<PerScene> {
public:
    // Ties the instance to its scene: a reload destroys it and the role passes to the new scene's
    // object.
    bool Destroyable() const override { return true; }
};

class FromTemplate : public Brimlark::SingletonBehaviour<FromTemplate> {
public:
    bool Destroyable() const override { return true; }
    // Stays 0 on an object made from scratch, so 7 proves that the template was used.
    int configured = 0;
};

}  // namespace Game::Testing

namespace {

using namespace Engine;
using Game::Testing::FromTemplate;
using Game::Testing::PerScene;
using Game::Testing::Survivor;

class SingletonTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Every load creates both objects, so a second load meets a Survivor that is still alive
        // but no earlier PerScene.
        SceneManager::Register("Arena", [] {
            GameObject::Create("survivor")->AddComponent<Survivor>();
            GameObject::Create("per scene")->AddComponent<PerScene>();
        });
    }
};

TEST_F(SingletonTest, ResourcePathAndShortNameComeFromTheFullTypeName) {
    // Each namespace becomes a folder in the path, so moving or renaming the class changes where
    // its template is looked up.
    EXPECT_EQ(Survivor::AssetPath(), "Game/Testing/Survivor");
    EXPECT_EQ(Brimlark::ShortTypeName<Survivor>(), "Survivor");
}

TEST_F(SingletonTest, ALookupWithNothingAroundCreatesAnObjectNamedAfterTheType) {
    // IsInstanced() only asks and creates nothing, unlike Instance() on the next line.
    EXPECT_FALSE(PerScene::IsInstanced());
    PerScene* instance = PerScene::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), "PerScene");
    EXPECT_TRUE(Logged("info: PerScene instanced from scratch."));
    EXPECT_EQ(PerScene::Instance(), instance);
}

TEST_F(SingletonTest, ALookupBuildsFromTheTemplateAtTheResourcePath) {
    // The template has to be registered before the first lookup, which would otherwise build a
    // bare object. The root's own name is replaced by the type's short name.
    Templates::Register(FromTemplate::AssetPath(), [](Transform* parent) {
        GameObject* object = GameObject::Create("template root", parent);
        object->AddComponent<FromTemplate>()->configured = 7;
        return object;
    });
    FromTemplate* instance = FromTemplate::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->configured, 7);
    EXPECT_EQ(instance->gameObject().name(), "FromTemplate");
    EXPECT_TRUE(Logged("FromTemplate instanced from resource."));
}

TEST_F(SingletonTest, OnInstanceChangedFiresOnEveryAssignmentIncludingNone) {
    std::vector<PerScene*> seen;
    // The event belongs to the type and not to an instance, so it outlasts this test. The listener
    // refers to the local `seen` and must be disconnected before that goes away.
    auto connection = PerScene::OnInstanceChanged().AddListener([&](PerScene* p) { seen.push_back(p); });
    GameObject* object = GameObject::Create("x");
    PerScene* p = object->AddComponent<PerScene>();
    GameObject::Destroy(object);
    // Destroy takes effect at the end of the frame, and only then is the null assignment reported.
    // `p` is dangling afterwards and is only compared, never followed.
    Runtime::Frame(0.01f);
    EXPECT_EQ(seen, (std::vector<PerScene*>{p, nullptr}));
    connection.Disconnect();
}

TEST_F(SingletonTest, ASceneReloadMakesFreshSceneSingletonsWhileSurvivorsKeepTheirRole) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Arena"));
    Survivor* survivor = Survivor::Instance();
    PerScene* first = PerScene::Instance();
    // The survivor has left Arena by now, which is why the second load does not destroy it.
    EXPECT_EQ(survivor->gameObject().scene(), &SceneManager::PersistentScene());

    ASSERT_TRUE(SceneManager::LoadSceneNow("Arena"));
    Runtime::Frame(0.01f);  // the duplicate's removal happens at the end of the frame
    EXPECT_EQ(Survivor::Instance(), survivor);
    EXPECT_TRUE(Logged("warning: Survivor instance duplication."));
    EXPECT_EQ(SceneManager::FindObjectsOfType<Survivor>().size(), 1u);
    PerScene* second = PerScene::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // No warning shows that the old PerScene had given up its role before the new one registered.
    EXPECT_FALSE(Logged("PerScene instance duplication."));
}

TEST_F(SingletonTest, DuringQuitALookupCreatesNothing) {
    Runtime::Quit();
    // Code that runs during shutdown must expect null here, since a lookup no longer creates a
    // missing instance.
    EXPECT_EQ(PerScene::Instance(), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().ObjectCount(), 0u);
}

}  // namespace
