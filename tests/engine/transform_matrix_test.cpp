// The kept local-to-world matrix of a transform: read once, then after any change of the object or of an object
// above it, it must equal the matrix built afresh from the local values down the chain.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

// Builds translation * rotation * scale from the local values and puts the parent's result on the
// left, recursing until there is no parent. It never asks for localToWorldMatrix, so a stale kept
// matrix cannot leak into the expected value.
glm::mat4 Fresh(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    return t.parent() ? Fresh(*t.parent()) * local : local;
}

class TransformMatrixTest : public TestSupport::EngineTest {
protected:
    // Builds the chain root > middle > leaf, with other standing apart as a second root. The
    // rotation in the middle makes the order of multiplication matter. The matrix test calls this
    // again for each change, which replaces all four pointers.
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        root = GameObject::Create("root");
        middle = GameObject::Create("middle", &root->transform());
        leaf = GameObject::Create("leaf", &middle->transform());
        other = GameObject::Create("other");
        root->transform().SetLocalPosition({1, 2, 0});
        middle->transform().SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));
        leaf->transform().SetLocalPosition({0, 1, -2});
        other->transform().SetLocalPosition({-5, 0, 0});
    }
    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
};

struct Change {
    std::string what;
    // The objects come in as arguments because the chain is rebuilt after the table of changes is
    // made; pointers captured in the lambdas would refer to the earlier objects.
    std::function<void(GameObject& root, GameObject& middle, GameObject& leaf, GameObject& other)> apply;
};

TEST_F(TransformMatrixTest, KeptMatrixFollowsEveryChangeUpTheChain) {
    const Change changes[] = {
        {"own position",
         [](auto&, auto&, auto& l, auto&) {
             l.transform().SetLocalPosition({3, 0, 0});
         }},
        {"own rotation", [](auto&, auto&, auto& l,
                            auto&) { l.transform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(1, 0, 0))); }},
        {"own scale",
         [](auto&, auto&, auto& l, auto&) {
             l.transform().SetLocalScale({2, 1, 0.5f});
         }},
        {"own world position",
         [](auto&, auto&, auto& l, auto&) {
             // A world setter has to work back to local values through the parents. Fresh starts
             // from those local values, so both sides must agree after the conversion.
             l.transform().SetPosition({7, 7, 0});
         }},
        {"own world rotation",
         [](auto&, auto&, auto& l, auto&) { l.transform().SetRotation(glm::angleAxis(2.0f, glm::vec3(0, 0, 1))); }},
        {"parent scale",
         [](auto&, auto& m, auto&, auto&) {
             // Leaf sits at (0, 1, -2) under middle, so this scale takes its offset to (0, 3, -2)
             // before middle's rotation and root's position apply.
             m.transform().SetLocalScale({1, 3, 1});
         }},
        {"parent rotation", [](auto&, auto& m, auto&,
                               auto&) { m.transform().SetLocalRotation(glm::angleAxis(-1.0f, glm::vec3(0, 0, 1))); }},
        {"grandparent position",
         [](auto& r, auto&, auto&, auto&) {
             // The change is two levels above leaf, so it must reach leaf's kept matrix through
             // middle.
             r.transform().SetLocalPosition({-4, 9, 1});
         }},
        {"grandparent world position",
         [](auto& r, auto&, auto&, auto&) {
             r.transform().SetPosition({0, 0, 3});
         }},
        {"new parent, world stays",
         [](auto&, auto&, auto& l, auto& o) { l.transform().SetParent(&o.transform(), true); }},
        {"new parent, local stays",
         [](auto&, auto&, auto& l, auto& o) { l.transform().SetParent(&o.transform(), false); }},
        {"moved to the root", [](auto&, auto&, auto& l, auto&) { l.transform().SetParent(nullptr, false); }},
        {"parent moved under another",
         [](auto&, auto& m, auto&, auto& o) { m.transform().SetParent(&o.transform(), false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        SetUp();  // a fresh chain each time, its matrices read (and kept) before the change
        (void)leaf->transform().localToWorldMatrix();
        (void)other->transform().localToWorldMatrix();
        // Runs after the matrices were read, since a matrix not yet kept could not go stale.
        change.apply(*root, *middle, *leaf, *other);
        // Compared exactly, without a tolerance, so the kept matrix must come out of arithmetic
        // that rounds the same way as Fresh.
        EXPECT_EQ(leaf->transform().localToWorldMatrix(), Fresh(leaf->transform()));
        // Checks middle too, whether the change was above it, on it or only below it.
        EXPECT_EQ(middle->transform().localToWorldMatrix(), Fresh(middle->transform()));
    }
}

TEST_F(TransformMatrixTest, UnchangedChainKeepsItsMatrix) {
    const glm::mat4 first = leaf->transform().localToWorldMatrix();
    // Other is neither leaf nor one of its ancestors, so moving it must not alter the result.
    other->transform().SetLocalPosition({100, 0, 0});  // not on the way up
    EXPECT_EQ(leaf->transform().localToWorldMatrix(), first);
    EXPECT_EQ(first, Fresh(leaf->transform()));
}

}  // namespace
