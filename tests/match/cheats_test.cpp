// The developer panel's cheats: the pre-spawn experiment switch and owning every skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "foundation/save_prefs.h"
#include "foundation/scenes_controller.h"
#include "match/cheats/experiment_cheats.h"
#include "match/cheats/skin_cheats.h"
#include "match/gameplay_controller.h"
#include "profile/skins.h"
#include "profile/users.h"
#include "support/store_fixture.h"

namespace {

using Engine::GameObject;
using Engine::Runtime;

// Fixed step handed to Runtime::Frame, so waiting is counted in frames and does not depend on the
// clock.
constexpr float kFrameSeconds = 1.0f / 60;

// Runs each test inside a small registered scene and records the name of each load the loader
// announces. The loader is made before the scene is entered and is still used after restarts,
// whereas objects a test creates in the scene go away with it.
class CheatsTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Scenes::ScenesController::FinishLoadsWith<Gameplay::GameplayController>();
        Engine::SceneManager::Register(
            "CheatsArena", [] { GameObject::Create("gameplay")->AddComponent<Gameplay::GameplayController>(); });
        loader = GameObject::Create("loader")->AddComponent<Scenes::ScenesController>();
        // Entering the arena with LoadSceneNow below adds nothing to this list: after two switches
        // it holds exactly two names.
        loader->OnLoadingStart.AddListener([this](const std::string& scene) { loads.push_back(scene); });
        Engine::SceneManager::LoadSceneNow("CheatsArena");
    }
    // Stops after 100 frames, about 1.7 seconds of game time, even if a load is still running. It
    // reports nothing itself, so a test that needs the load finished checks IsLoading.
    void RunUntilIdle() {
        for (int i = 0; i < 100 && loader->IsLoading(); ++i) Runtime::Frame(kFrameSeconds);
    }
    Scenes::ScenesController* loader = nullptr;
    std::vector<std::string> loads;
};

TEST_F(CheatsTest, SwitchingTwiceRestoresTheFlagAndRestartsTheSceneEachTime) {
    using Utils::Cheats::ExperimentCheats;
    auto* cheats = GameObject::Create("cheats")->AddComponent<ExperimentCheats>();
    EXPECT_FALSE(ExperimentCheats::IsPreSpawnAll());

    cheats->SwitchPreSpawnAll();
    // The flag is already stored when the call returns, before any frame of the restart has run.
    EXPECT_EQ(Brimlark::SavePrefs::GetInt("Experiment_PreSpawnAll"), 1);
    EXPECT_TRUE(ExperimentCheats::IsPreSpawnAll());
    RunUntilIdle();

    cheats = GameObject::Create("cheats")->AddComponent<ExperimentCheats>();  // the old one went with its scene
    cheats->SwitchPreSpawnAll();
    EXPECT_EQ(Brimlark::SavePrefs::GetInt("Experiment_PreSpawnAll"), 0);
    RunUntilIdle();
    EXPECT_EQ(loads, (std::vector<std::string>{"CheatsArena", "CheatsArena"}));
    EXPECT_FALSE(loader->IsLoading());
}

TEST_F(CheatsTest, TheLabelShowsTheStoredFlagWhenThePanelHasOne) {
    using Utils::Cheats::ExperimentCheats;
    // The object stays inactive until the label is decided, because the component fills the label
    // in when it is activated.
    auto makeCheats = [](bool withLabel) {
        GameObject* object = GameObject::Create("cheats");
        object->SetActive(false);
        auto* cheats = object->AddComponent<ExperimentCheats>();
        // Having a value at all marks the panel as having a label; left as nullopt, it must stay
        // without one.
        if (withLabel) cheats->labelPreSpawnAll = "";
        object->SetActive(true);
        return cheats;
    };
    EXPECT_EQ(makeCheats(true)->labelPreSpawnAll, "PreSpawn: Part");
    EXPECT_FALSE(makeCheats(false)->labelPreSpawnAll.has_value());
    // Written straight to the store, without a switch and its restart; only a component made
    // afterwards is expected to show it.
    Brimlark::SavePrefs::SetInt(ExperimentCheats::keyPreSpawnAll, 1);
    EXPECT_EQ(makeCheats(true)->labelPreSpawnAll, "PreSpawn: All");
}

TEST_F(CheatsTest, OwnAllGivesTheLocalUserEverySkinOfTheCatalogue) {
    Data::Users::Unload();  // a fresh local user, read from this test's empty data folder
    Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
    Data::Users* users = Data::Users::Instance();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(users, nullptr);
    ASSERT_FALSE(skins->AllSkins().empty());
    std::vector<const Data::Skins::Skin*> owned;
    // Connected before OwnAll so no announcement is missed. The listener holds a reference to the
    // local list, hence the Disconnect before the test ends.
    auto connection = users->Local()->OnSkinOwned.AddListener([&](const Data::Skins::Skin* s) { owned.push_back(s); });
    GameObject::Create("cheats")->AddComponent<Utils::Cheats::SkinCheats>()->OwnAll();
    for (const Data::Skins::Skin* skin : skins->AllSkins()) EXPECT_TRUE(users->Local()->IsOwned(skin));
    // Newly owned skins are announced in catalogue order.
    std::vector<const Data::Skins::Skin*> expected;
    // Filters the catalogue down to the announced skins. If the catalogue is A, B, C and A was
    // owned beforehand, B, C passes, while C, B or a repeated B fails.
    for (const Data::Skins::Skin* skin : skins->AllSkins())
        if (std::find(owned.begin(), owned.end(), skin) != owned.end()) expected.push_back(skin);
    EXPECT_EQ(owned, expected);
    connection.Disconnect();
    // Drops the user that now owns every skin, so the next Instance call does not return it.
    Data::Users::Unload();
}

}  // namespace
