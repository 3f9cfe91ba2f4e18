// The procedural characters of the skins: five shapes within their triangle budgets, each with a coarse stand-in and
// a coarsest one, standing on the ground about two units tall, found again by name.
#include <gtest/gtest.h>

#include <string>

#include "match/character_models.h"

namespace {

using namespace Gameplay;

TEST(CharacterModelsTest, KeepTheirTriangleBudgetsAndStandOnTheGround) {
    for (int i = 0; i < CharacterModels::kShapeCount; ++i) {
        const auto shape = static_cast<CharacterShape>(i);
        const CharacterModel& model = CharacterModels::Get(shape);
        SCOPED_TRACE(std::string(CharacterModels::Name(shape)));
        EXPECT_GE(model.mesh->triangleCount(), 100);
        EXPECT_LE(model.mesh->triangleCount(), 150);
        EXPECT_GE(model.lowMesh->triangleCount(), 30);
        EXPECT_LE(model.lowMesh->triangleCount(), 50);
        EXPECT_GE(model.farMesh->triangleCount(), 20);
        EXPECT_LT(model.farMesh->triangleCount(), model.lowMesh->triangleCount());
        // The coarsest keeps the character's height and width (it stands in for it), and none of its faces turns
        // to the ground, which the play camera never sees.
        EXPECT_NEAR(model.farMesh->bounds().max.y, model.lowMesh->bounds().max.y, 0.01f);
        EXPECT_NEAR(model.farMesh->bounds().Extents().z, model.lowMesh->bounds().Extents().z,
                    0.15f * model.lowMesh->bounds().Extents().z);
        for (const Engine::Vertex& v : model.farMesh->vertices()) ASSERT_GT(v.normal.y, -0.5f);
        // Standing on y = 0, head up, about two units tall.
        EXPECT_NEAR(model.mesh->bounds().min.y, 0.0f, 0.05f);
        EXPECT_GT(model.mesh->bounds().max.y, 1.6f);
        EXPECT_LT(model.mesh->bounds().max.y, 2.4f);
        EXPECT_EQ(CharacterModels::ShapeByName(CharacterModels::Name(shape)), shape);
    }
    EXPECT_FALSE(CharacterModels::ShapeByName("Dragon").has_value());
}

}  // namespace
