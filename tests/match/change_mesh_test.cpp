// The skins shop's model swap: while the shop is open the local character wears the shop's model every frame; closing
// it gives back the default model, or without one the model of the skin its view wears; the shop's buttons talk to
// the first ChangeMesh made.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/main_loop.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "match/change_mesh.h"
#include "match/change_mesh_buttons.h"
#include "match/character_models.h"
#include "match/match_fixture.h"
#include "match/unit_view.h"

namespace {

using Gameplay::ChangeMesh;
using Gameplay::CharacterModels;
using Gameplay::CharacterShape;
using Gameplay::Units::UnitView;

class ChangeMeshTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        Gameplay::Units::RegisterUnitViewTemplates();
        Unit* unit = MakeUnit("local");
        view = Gameplay::Units::AttachUnitView(*unit);
        ASSERT_NE(view, nullptr);
        view->SetSkin(Data::Skins::Skins::Instance()->FindByName("Crimson"));  // model 0, Stocky
        character = unit->m_Character.Get();
    }
    ChangeMesh* MakeChangeMesh(CharacterShape shopModel, std::optional<CharacterShape> defaultModel) {
        auto* change = Engine::GameObject::Create("ChangeMesh")->AddComponent<ChangeMesh>();
        change->Charachter = Engine::Ref<Engine::GameObject>(character);
        change->mesh = shopModel;
        change->defaultMesh = defaultModel;
        return change;
    }
    const Engine::Mesh* Worn() const { return view->character->mesh.get(); }
    static const Engine::Mesh* Model(CharacterShape shape) { return CharacterModels::Get(shape).mesh.get(); }
    static void Frame() { Engine::Runtime::Frame(1.0f / 60); }

    UnitView* view = nullptr;
    Engine::GameObject* character = nullptr;
};

TEST_F(ChangeMeshTest, TheShopsModelIsWornWhileOpenAndTheRightOneComesBackOnClose) {
    struct Case {
        std::optional<CharacterShape> defaultModel;
        CharacterShape afterClose;
    };
    const std::vector<Case> cases = {
        {std::nullopt, CharacterShape::Stocky},  // the skin's own model
        {CharacterShape::Round, CharacterShape::Round},
    };
    for (const Case& c : cases) {
        ChangeMesh* change = MakeChangeMesh(CharacterShape::Spiky, c.defaultModel);
        Frame();
        EXPECT_EQ(Worn(), Model(CharacterShape::Stocky)) << "nothing changes while the shop is closed";
        change->onShopOpen();
        Frame();
        EXPECT_EQ(Worn(), Model(CharacterShape::Spiky));
        view->SetSkin(view->Skin());  // the skin is put on again (a preview): the next frame wears the shop's again
        Frame();
        EXPECT_EQ(Worn(), Model(CharacterShape::Spiky));
        change->OnShopClose();
        Frame();
        EXPECT_EQ(Worn(), Model(c.afterClose));
        Engine::GameObject::Destroy(&change->gameObject());
        Frame();
    }
}

TEST_F(ChangeMeshTest, TheShopsButtonsDriveTheFirstChangeMeshMadeWhileEnabled) {
    ChangeMesh* first = MakeChangeMesh(CharacterShape::Tall, std::nullopt);
    ChangeMesh* second = MakeChangeMesh(CharacterShape::Hooded, std::nullopt);
    EXPECT_EQ(ChangeMesh::Instance(), first);
    Engine::UI::Button open("Open"), close("Close");
    Engine::GameObject* buttons = Engine::GameObject::Create("Buttons");
    buttons->SetActive(false);
    buttons->AddComponent<Gameplay::ChangeMeshTrue>()->ShopOpenButton = &open;
    buttons->AddComponent<Gameplay::ChangeMeshFalse>()->ShopCloseButton = &close;
    buttons->SetActive(true);

    const Engine::UI::PointerData pointer;
    const auto click = [&](Engine::UI::Button& button) {
        button.OnPointerDown(pointer);
        button.OnPointerUp(pointer, true);
    };
    click(open);
    EXPECT_TRUE(first->changeMesh);
    EXPECT_FALSE(second->changeMesh);
    Frame();
    EXPECT_EQ(Worn(), Model(CharacterShape::Tall));
    click(close);
    EXPECT_FALSE(first->changeMesh);
    EXPECT_EQ(Worn(), Model(CharacterShape::Stocky));

    // Disabled, the buttons do nothing; enabled again, they listen once, not twice.
    buttons->SetActive(false);
    click(open);
    EXPECT_FALSE(first->changeMesh);
    buttons->SetActive(true);
    EXPECT_EQ(open.clickListenerCount(), 1u);

    // Once the first is gone, the next one made takes its place.
    Engine::GameObject::Destroy(&first->gameObject());
    Frame();
    EXPECT_EQ(ChangeMesh::Instance(), nullptr);
    ChangeMesh* third = MakeChangeMesh(CharacterShape::Round, std::nullopt);
    EXPECT_EQ(ChangeMesh::Instance(), third);
}

}  // namespace
