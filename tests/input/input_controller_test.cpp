// The combined direction, the current provider and the stored provider index.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "input/input_controller.h"
#include "input_fixture.h"

namespace {

using TestSupport::ExpectVec;
using TestSupport::TestProvider;

// Checks how the controller sums the axes with the current provider, announces a change of
// provider, and keeps a clamped slot index in PlayerPrefs. Most of it runs on the fixture's asset
// with three slots. A provider made here becomes current by being created, so a case without one
// has to call Use(nullptr). The last tests load the shipped asset or parse small JSON snippets
// into separate assets.
class InputControllerTest : public TestSupport::InputTest {};

struct SumCase {
    const char* name;
    glm::vec2 axes;
    bool withProvider;
    glm::vec2 provider;  // raw direction of the provider (its getter clamps it first)
    glm::vec2 expected;
};

// The provider's direction is cut to length one before the sum, and the sum is cut again. With key
// (0, -1) and raw (0, 3) that gives (0, 1) + (0, -1) = (0, 0); clamping only at the end would
// leave (0, 1).
TEST_F(InputControllerTest, SumsAxesAndProviderAndClampsTheSumToLengthOne) {
    const SumCase cases[] = {
        {"nothing", {0, 0}, false, {0, 0}, {0, 0}},
        {"keyboard right plus stick up", {1, 0}, true, {0, 1}, {0.70710677f, 0.70710677f}},
        {"diagonal keys alone", {1, 1}, false, {0, 0}, {0.70710677f, 0.70710677f}},
        {"short sum kept as it is", {0.3f, 0}, true, {0.2f, 0}, {0.5f, 0}},
        {"opposites cancel", {-1, 0}, true, {1, 0}, {0, 0}},
        {"provider clamped before the sum", {0, 0}, true, {0, 3}, {0, 1}},
        {"provider far beyond one plus a key", {0, -1}, true, {0, 3}, {0, 0}},
    };
    TestProvider* provider = Make<TestProvider>();
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::InputFeed::SetAxis("Horizontal", c.axes.x);
        Engine::InputFeed::SetAxis("Vertical", c.axes.y);
        provider->direction = c.provider;
        // The same provider serves every row, so Use has to bring it back after a row that passed
        // null.
        controller->Use(c.withProvider ? provider : nullptr);
        ExpectVec(controller->Direction(), c.expected);
    }
}

TEST_F(InputControllerTest, UseRaisesTheChangeAndIsUsingComparesIdentity) {
    TestProvider* a = Make<TestProvider>("a");
    TestProvider* b = Make<TestProvider>("b");
    std::vector<InputWrapper::IInputDirectionProvider*> seen;
    auto connection = controller->OnDirectionProviderChanged.AddListener(
        [&](InputWrapper::IInputDirectionProvider* p) { seen.push_back(p); });
    controller->Use(b);  // b is current and enabled already: one change
    controller->Use(nullptr);
    // Two entries for two calls: Use(b) raises the event although b was current already, and
    // Use(nullptr) raises it once with null.
    EXPECT_EQ(seen, (std::vector<InputWrapper::IInputDirectionProvider*>{b, nullptr}));
    EXPECT_FALSE(controller->IsUsing(b));
    EXPECT_EQ(controller->directionProvider(), nullptr);
    controller->Use(a);
    EXPECT_TRUE(controller->IsUsing(a));
    EXPECT_FALSE(controller->IsUsing(b));
    // The listener writes into the local vector, so it is detached while that vector still exists.
    connection.Disconnect();
}

TEST_F(InputControllerTest, ADestroyedProviderNoLongerSteers) {
    TestProvider* provider = Make<TestProvider>();
    provider->direction = {1, 0};
    ASSERT_TRUE(controller->IsUsing(provider));
    Engine::GameObject::Destroy(&provider->gameObject());
    // Until the end of the frame the object still exists, but it counts as gone.
    ExpectVec(controller->Direction(), {0, 0});
    Engine::Runtime::Frame(1.0f / 60);
    EXPECT_EQ(controller->directionProvider(), nullptr);
    ExpectVec(controller->Direction(), {0, 0});
}

struct IndexCase {
    const char* name;
    bool stored;
    int storedValue;
    int expected;
};

TEST_F(InputControllerTest, StoredIndexIsClampedToTheTemplates) {
    const IndexCase cases[] = {
        {"nothing stored", false, 0, 0}, {"in range", true, 1, 1},  {"last", true, 2, 2},
        {"beyond the list", true, 7, 2}, {"negative", true, -4, 0},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteKey(InputController::directionProviderIndexKey);
        if (c.stored) Engine::PlayerPrefs::SetInt(InputController::directionProviderIndexKey, c.storedValue);
        EXPECT_EQ(controller->DirectionProviderIndex(), c.expected);
        // -1 lies outside the list and so asks for the stored slot, which ties the lookup to the
        // same clamped index.
        EXPECT_EQ(controller->GetDirectionProviderPrefab(-1), controller->directionProviderPrefabs[c.expected]);
    }
}

TEST_F(InputControllerTest, SettingTheIndexStoresTheClampedValueAndRaisesIt) {
    std::vector<int> raised;
    auto connection = controller->OnDirectionProviderIndexChanged.AddListener([&](int i) { raised.push_back(i); });
    controller->SetDirectionProviderIndex(7);
    controller->SetDirectionProviderIndex(-3);
    controller->SetDirectionProviderIndex(1);
    // With three slots the range is 0 to 2: 7 becomes 2, -3 becomes 0 and 1 stays. Listeners get
    // the clamped value, not the argument.
    EXPECT_EQ(raised, (std::vector<int>{2, 0, 1}));
    // The key is spelled out so that a change to the constant's text, which would lose choices
    // already stored, fails here.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("InputController_DirectionProviderIndex", -99), 1);
    EXPECT_EQ(controller->DirectionProviderIndex(), 1);
    connection.Disconnect();
}

TEST_F(InputControllerTest, TemplateLookupTakesAnIndexInsideTheListElseTheStoredOne) {
    Engine::PlayerPrefs::SetInt(InputController::directionProviderIndexKey, 2);
    EXPECT_EQ(controller->GetDirectionProviderPrefab(), "Test/C");
    EXPECT_EQ(controller->GetDirectionProviderPrefab(0), "Test/A");
    EXPECT_EQ(controller->GetDirectionProviderPrefab(1), "Test/B");
    // Out of range falls back to the stored slot 2 instead of being clamped: -7 gives Test/C,
    // where clamping would give Test/A.
    EXPECT_EQ(controller->GetDirectionProviderPrefab(3), "Test/C");
    EXPECT_EQ(controller->GetDirectionProviderPrefab(-7), "Test/C");
}

TEST_F(InputControllerTest, AnEmptyTemplateListSelectsNothing) {
    controller->directionProviderPrefabs.clear();
    Engine::PlayerPrefs::SetInt(InputController::directionProviderIndexKey, 3);
    EXPECT_EQ(controller->DirectionProviderIndex(), 0);
    EXPECT_EQ(controller->GetDirectionProviderPrefab(), "");
    EXPECT_EQ(controller->GetDirectionProviderPrefab(0), "");
    // With no slots the last index would be -1; the setter settles on 0 instead, and that
    // overwrites the stored 3.
    controller->SetDirectionProviderIndex(5);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(InputController::directionProviderIndexKey, -1), 0);
}

TEST_F(InputControllerTest, TheShippedAssetLoads) {
    // Unload drops the fixture's asset, so the pointer to it is cleared before the shipped one is
    // loaded in its place.
    InputController::Unload();
    controller = nullptr;
    EXPECT_EQ(InputController::LoadChecked(), "");
    const InputController* shipped = InputController::Instance();
    ASSERT_NE(shipped, nullptr);
    ASSERT_EQ(shipped->directionProviderPrefabs.size(), 4u);
    EXPECT_EQ(shipped->directionProviderPrefabs[0], "InputWrapper/InputProviderUIRelativeCenter");
    EXPECT_FLOAT_EQ(shipped->relativeCenterRadius, 0.1f);
}

TEST_F(InputControllerTest, BadAssetValuesNameTheField) {
    struct BadCase {
        const char* json;
        const char* field;
    };
    const BadCase cases[] = {
        {R"({"directionProviderPrefabs": "InputWrapper/X"})", "directionProviderPrefabs"},
        {R"({"directionProviderPrefabs": ["InputWrapper/X", 3]})", "directionProviderPrefabs[1]"},
        {R"({"relativeCenterRadius": 0})", "relativeCenterRadius"},
        {R"({"forwardDeltaRadius": -1})", "forwardDeltaRadius"},
        {R"({"forwardDeltaSteeringAngleMax": 200})", "forwardDeltaSteeringAngleMax"},
        {R"({"gyroscopeSensitivity": "high"})", "gyroscopeSensitivity"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.json);
        InputController asset;
        try {
            asset.LoadFromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // rfind from position 0 can match only at the start, so the message has to open with
            // the field's name and a colon. A type error of the JSON library is not a
            // runtime_error and would escape the catch, failing the test.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ":", 0), 0u) << e.what();
        }
    }
}

TEST_F(InputControllerTest, OmittedFieldsKeepTheirDefaultsAndEmptySlotsAreKept) {
    InputController asset;
    asset.LoadFromJson(nlohmann::json::parse(R"({"directionProviderPrefabs": ["", "InputWrapper/X"]})"));
    // The empty slot keeps its place because the stored index counts positions; dropping it would
    // turn slot 1 into slot 0.
    EXPECT_EQ(asset.directionProviderPrefabs, (std::vector<std::string>{"", "InputWrapper/X"}));
    EXPECT_FLOAT_EQ(asset.forwardDeltaSteeringAngleMax, 120);
    EXPECT_FLOAT_EQ(asset.gyroscopeSensitivity, 20);
}

}  // namespace
