// At most one direction provider is current: enabling one disables the others, disabling the current one leaves none.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "input_fixture.h"

namespace {

using TestSupport::ExpectVec;
using TestSupport::TestProvider;

// Watches how providers affect one another through the controller: enabling one makes it current,
// and that change switches the previous one off. When the current one is disabled or destroyed, no
// other takes its place until it is enabled or passed to Use. Without the asset there is no
// controller to pass the change on, so providers stay enabled side by side.
class ProviderExclusivityTest : public TestSupport::InputTest {};

TEST_F(ProviderExclusivityTest, TheLastEnabledProviderIsCurrentAndTheOthersSwitchOff) {
    TestProvider* a = Make<TestProvider>("a");
    EXPECT_TRUE(controller->IsUsing(a));
    TestProvider* b = Make<TestProvider>("b");
    EXPECT_TRUE(controller->IsUsing(b));
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());

    // The switch works both ways: a was turned off by b's creation and now turns b off in return.
    a->SetEnabled(true);
    EXPECT_TRUE(controller->IsUsing(a));
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled());
}

TEST_F(ProviderExclusivityTest, DisablingTheCurrentProviderLeavesOnlyTheAxes) {
    TestProvider* a = Make<TestProvider>("a");
    TestProvider* b = Make<TestProvider>("b");
    a->direction = {-1, 0};
    b->direction = {0, 1};
    Engine::InputFeed::SetAxis("Horizontal", 0.5f);
    // (0.5, 0) + (0, 1) is about 1.118 long, so the sum is shortened to about (0.447, 0.894).
    ExpectVec(controller->Direction(), glm::normalize(glm::vec2(0.5f, 1)));

    b->SetEnabled(false);
    EXPECT_EQ(controller->directionProvider(), nullptr);
    EXPECT_FALSE(a->enabled()) << "no other provider takes over";
    ExpectVec(controller->Direction(), {0.5f, 0});

    // b kept its direction (0, 1) while disabled, so the earlier sum comes back.
    b->SetEnabled(true);
    EXPECT_TRUE(controller->IsUsing(b));
    ExpectVec(controller->Direction(), glm::normalize(glm::vec2(0.5f, 1)));
}

TEST_F(ProviderExclusivityTest, DestroyingTheCurrentProviderLeavesNoneCurrent) {
    TestProvider* a = Make<TestProvider>("a");
    TestProvider* b = Make<TestProvider>("b");
    Engine::GameObject::Destroy(&b->gameObject());
    Engine::Runtime::Frame(1.0f / 60);
    EXPECT_EQ(controller->directionProvider(), nullptr);
    EXPECT_FALSE(a->enabled());
    // The destroyed provider's listener is gone with it: a later change reaches only the living.
    controller->Use(a);
    EXPECT_TRUE(a->enabled());
}

TEST_F(ProviderExclusivityTest, WithoutTheControllerAssetProvidersNeitherSubscribeNorRegister) {
    const std::filesystem::path root = Engine::Resources::Root();
    const auto empty = std::filesystem::temp_directory_path() / "crowd-input-no-assets";
    std::filesystem::create_directories(empty);
    // The root changes before Unload, so the next lookup of the controller searches the empty
    // folder and fails.
    Engine::Resources::SetRoot(empty);
    InputController::Unload();
    controller = nullptr;

    TestProvider* a = Make<TestProvider>("a");
    TestProvider* b = Make<TestProvider>("b");
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_TRUE(Logged("InputController cannot be instanced: " +
                       (empty / "InputWrapper/InputController.json").string() + " does not exist"));

    Engine::Runtime::Reset();  // the providers' hooks run while the asset is still missing
    // The root is shared with later tests and has to be put back.
    Engine::Resources::SetRoot(root);
    InputController::Unload();
}

}  // namespace
