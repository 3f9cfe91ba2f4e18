// A caller's mistake at the engine's boundary: a Debug or sanitizer build stops with the message, a Release build logs
// it and answers what the contract says (the object keeps its layer; a child past the end is none).
#include <gtest/gtest.h>

#include "engine/core/contract.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using namespace Engine;

class ContractTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(ContractTest, ALayerOutside0To31IsRefusedAndTheObjectKeepsItsLayer) {
    for (const int bad : {-1, 32, 1000}) {
        GameObject* object = GameObject::Create("walker");
        object->SetLayer(3);
        if (ContractsStop()) {
            EXPECT_DEATH(object->SetLayer(bad), "a layer is 0..31") << bad;
        } else {
            object->SetLayer(bad);
            EXPECT_EQ(object->layer(), 3) << bad;
            EXPECT_TRUE(Logged("GameObject::SetLayer: a layer is 0..31")) << bad;
        }
    }
    GameObject* object = GameObject::Create("walker");
    object->SetLayer(31);
    EXPECT_EQ(object->layer(), 31);
}

TEST_F(ContractTest, AChildIndexPastTheChildrenAnswersNone) {
    GameObject* parent = GameObject::Create("street");
    GameObject* child = GameObject::Create("house", &parent->transform());
    EXPECT_EQ(parent->transform().GetChild(0), &child->transform());
    for (const int bad : {-1, 1, 7}) {
        if (ContractsStop()) {
            EXPECT_DEATH(parent->transform().GetChild(bad), "past the children of \"street\"") << bad;
        } else {
            EXPECT_EQ(parent->transform().GetChild(bad), nullptr) << bad;
            EXPECT_TRUE(Logged("Transform::GetChild: the index is past the children of \"street\"")) << bad;
        }
    }
}

}  // namespace
