// The game's layers as the engine sees them once configured: the names find their indices and the matrix lets only
// the pairs the game wants collide; the engine's reset forgets them until the game configures them again.
#include <gtest/gtest.h>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "match/project_layers.h"
#include "support/engine_fixture.h"

namespace {

using namespace Gameplay::ProjectLayers;

class ProjectLayersTest : public TestSupport::EngineTest {};

TEST_F(ProjectLayersTest, TheNamesAndTheMatrixAreTheGames) {
    Configure();
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Default"), kDefault);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Unit"), kUnit);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("UnitNoclip"), kUnitNoclip);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Bonus"), kBonus);
    struct Case {
        int a, b;
        bool ignored;
    };
    const Case cases[] = {
        {kUnit, kDefault, false}, {kUnit, kUnit, false},         {kUnit, kUnitNoclip, false},
        {kUnit, kBonus, false},   {kUnitNoclip, kDefault, true}, {kUnitNoclip, kBonus, false},
        {kBonus, kDefault, true}, {kBonus, kBonus, true},        {kDefault, kDefault, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Physics2D::GetIgnoreLayerCollision(c.a, c.b), c.ignored) << c.a << " x " << c.b;
        EXPECT_EQ(Engine::Physics2D::GetIgnoreLayerCollision(c.b, c.a), c.ignored) << c.b << " x " << c.a;
    }
}

TEST_F(ProjectLayersTest, TheEnginesResetGoesBackToItsOwnLayers) {
    Configure();
    Engine::EngineContext::Reset();
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Unit"), -1);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Default"), 0);
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreLayerCollision(kBonus, kBonus));
}

}  // namespace
