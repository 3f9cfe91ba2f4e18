/*
 * Builds five characters from boxes, cylinders and ellipsoids, and looks them up by shape or name.
 * Each Build function fills three builders, b, l and f, for the detailed, coarse and coarsest
 * mesh, and passes the last through WithoutGroundFaces. Colour is builder state: parts added after
 * SetColor keep that colour until ResetColor, so the order of calls matters. The shape's enum
 * value indexes both the models and the names, which must therefore stay in the same order.
 */
#include "match/character_models.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace Gameplay {

using Engine::Mesh;
using Engine::MeshBuilder;

namespace {

const glm::vec4 kEyes{1, 1, 1, 1};
const glm::vec4 kVisor{0.15f, 0.18f, 0.25f, 1};
const glm::vec4 kSoles{0.2f, 0.2f, 0.22f, 1};
const glm::vec3 kUp(0, 1, 0);

/// Two eyes on the -x face at height y, `apart` from the middle along z.
void Eyes(MeshBuilder& b, float x, float y, float apart, float size) {
    b.SetColor(kEyes);
    b.Box({x, y, -apart}, {size * 0.5f, size, size});
    b.Box({x, y, apart}, {size * 0.5f, size, size});
    b.ResetColor();
}

// Box takes a centre and half extents, so the legs stand on the ground: a height of 0.4 gives
// centre 0.2 and half 0.2, spanning 0 to 0.4.
void Legs(MeshBuilder& b, float height, float apart, float half) {
    b.SetColor(kSoles);
    b.Box({0, height * 0.5f, -apart}, {half, height * 0.5f, half});
    b.Box({0, height * 0.5f, apart}, {half, height * 0.5f, half});
    b.ResetColor();
}

/// The mesh without its faces turned to the ground (their normal more down than sideways, in model space): seen from
/// above the feet they are always back faces.
std::shared_ptr<Mesh> WithoutGroundFaces(const std::shared_ptr<Mesh>& mesh, std::string name) {
    std::vector<Engine::Vertex> kept;
    const auto& all = mesh->vertices();
    // Vertices come in threes, one triangle each, and the first corner's normal decides for the
    // whole triangle. The -0.5 limit keeps slightly overhanging sides: Tall's torso widens by only
    // 0.06 over 0.75, so its sides tilt down far less than that.
    for (size_t i = 0; i + 2 < all.size(); i += 3)
        if (all[i].normal.y > -0.5f)
            kept.insert(kept.end(), all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(i) + 3);
    auto far = std::make_shared<Mesh>(std::move(name));
    far->SetVertices(std::move(kept));
    return far;
}

// Here y is the top of the arms, which hang down from it: Stocky's 1.1 with length 0.6 ends at
// 0.5. No colour is set, so call this after ResetColor to get the skin colour.
void Arms(MeshBuilder& b, float y, float out, float length, float half) {
    b.Box({0, y - length * 0.5f, -out}, {half, length * 0.5f, half});
    b.Box({0, y - length * 0.5f, out}, {half, length * 0.5f, half});
}

CharacterModel BuildStocky() {
    MeshBuilder b, l, f;
    // Cylinder takes base point, axis, length, base radius, end radius and sides. This body runs
    // from 0.35 to 1.15, starting below the leg tops at 0.4 so that no gap shows.
    b.Cylinder({0, 0.35f, 0}, kUp, 0.8f, 0.5f, 0.42f, 6);
    b.Ellipsoid({0, 1.48f, 0}, {0.36f, 0.34f, 0.36f}, 4, 6);
    Legs(b, 0.4f, 0.22f, 0.15f);
    Arms(b, 1.1f, 0.58f, 0.6f, 0.11f);
    Eyes(b, -0.33f, 1.52f, 0.13f, 0.07f);
    l.Cylinder({0, 0.3f, 0}, kUp, 0.85f, 0.5f, 0.42f, 4);
    l.Box({0, 1.48f, 0}, {0.32f, 0.32f, 0.32f});
    l.SetColor(kSoles);
    // One wide block stands in for both legs; its top at 0.3 meets the base of the coarse body.
    l.Box({0, 0.15f, 0}, {0.15f, 0.15f, 0.36f});
    f.Cylinder({0, 0.3f, 0}, kUp, 0.85f, 0.5f, 0.42f, 4);
    f.Box({0, 1.48f, 0}, {0.32f, 0.32f, 0.32f});
    f.SetColor(kSoles);
    f.Box({0, 0.15f, 0}, {0.15f, 0.15f, 0.36f});
    // The height is the top of the detailed head, 1.48 + 0.34 = 1.82. Keep it in step when moving
    // the head.
    return {b.Build("Stocky"), l.Build("Stocky LOD1"), WithoutGroundFaces(f.Build("Stocky"), "Stocky LOD2"), 1.82f};
}

CharacterModel BuildTall() {
    MeshBuilder b, l, f;
    b.Cylinder({0, 0.8f, 0}, kUp, 0.75f, 0.28f, 0.34f, 6);
    b.Ellipsoid({0, 1.8f, 0}, {0.26f, 0.3f, 0.26f}, 4, 6);
    b.SetColor(kSoles);
    b.Cylinder({0, 0, -0.13f}, kUp, 0.82f, 0.1f, 0.12f, 5);
    b.Cylinder({0, 0, 0.13f}, kUp, 0.82f, 0.1f, 0.12f, 5);
    b.ResetColor();
    Arms(b, 1.5f, 0.42f, 0.7f, 0.07f);
    b.SetColor(kVisor);
    // Reaches x = -0.28, just beyond the head's radius of 0.26, so the visor stands out at the
    // front.
    b.Box({-0.22f, 1.84f, 0}, {0.06f, 0.08f, 0.18f});
    b.ResetColor();
    l.Cylinder({0, 0.8f, 0}, kUp, 0.75f, 0.28f, 0.34f, 4);
    l.Box({0, 1.8f, 0}, {0.25f, 0.28f, 0.25f});
    l.SetColor(kSoles);
    l.Box({0, 0.41f, 0}, {0.11f, 0.41f, 0.25f});
    f.Cylinder({0, 0.8f, 0}, kUp, 0.75f, 0.28f, 0.34f, 4);
    f.Box({0, 1.8f, 0}, {0.25f, 0.28f, 0.25f});
    f.SetColor(kSoles);
    f.Box({0, 0.41f, 0}, {0.11f, 0.41f, 0.25f});
    return {b.Build("Tall"), l.Build("Tall LOD1"), WithoutGroundFaces(f.Build("Tall"), "Tall LOD2"), 2.1f};
}

CharacterModel BuildRound() {
    MeshBuilder b, l, f;
    b.Ellipsoid({0, 0.85f, 0}, {0.62f, 0.7f, 0.62f}, 5, 8);
    b.SetColor(kSoles);
    b.Box({-0.08f, 0.1f, -0.25f}, {0.2f, 0.1f, 0.14f});
    b.Box({-0.08f, 0.1f, 0.25f}, {0.2f, 0.1f, 0.14f});
    b.ResetColor();
    Arms(b, 1.0f, 0.66f, 0.4f, 0.09f);
    Eyes(b, -0.58f, 1.05f, 0.17f, 0.09f);
    // The spike starts inside the body, whose top is at 1.55, and ends at 1.52 + 0.28 = 1.8, the
    // height returned below.
    b.Cylinder({0, 1.52f, 0}, kUp, 0.28f, 0.06f, 0.0f, 4);
    l.Ellipsoid({0, 0.85f, 0}, {0.62f, 0.7f, 0.62f}, 3, 6);
    l.SetColor(kSoles);
    l.Box({-0.08f, 0.1f, 0}, {0.2f, 0.1f, 0.38f});
    f.Ellipsoid({0, 0.85f, 0}, {0.62f, 0.7f, 0.62f}, 3, 6);
    f.SetColor(kSoles);
    f.Box({-0.08f, 0.1f, 0}, {0.2f, 0.1f, 0.38f});
    return {b.Build("Round"), l.Build("Round LOD1"), WithoutGroundFaces(f.Build("Round"), "Round LOD2"), 1.8f};
}

CharacterModel BuildHooded() {
    MeshBuilder b, l, f;
    b.Cylinder({0, 0, 0}, kUp, 1.3f, 0.55f, 0.2f, 6);                                            // the cloak
    b.Ellipsoid({0, 1.42f, 0}, {0.34f, 0.36f, 0.34f}, 4, 6);                                     // the hood
    b.Cylinder({0.05f, 1.62f, 0}, glm::normalize(glm::vec3(0.35f, 1, 0)), 0.5f, 0.2f, 0.0f, 6);  // its tip
    b.SetColor(kVisor);
    b.Box({-0.27f, 1.38f, 0}, {0.06f, 0.16f, 0.2f});  // the shadowed face
    b.SetColor(kEyes);
    // The eyes' front at x = -0.355 lies ahead of the dark face's front at -0.33; further back
    // they would be hidden inside it.
    b.Box({-0.335f, 1.42f, -0.08f}, {0.02f, 0.035f, 0.035f});
    b.Box({-0.335f, 1.42f, 0.08f}, {0.02f, 0.035f, 0.035f});
    b.ResetColor();
    Arms(b, 1.05f, 0.4f, 0.5f, 0.09f);
    l.Cylinder({0, 0, 0}, kUp, 1.3f, 0.55f, 0.2f, 5);
    l.Box({0, 1.42f, 0}, {0.32f, 0.34f, 0.32f});
    l.Cylinder({0.05f, 1.7f, 0}, kUp, 0.45f, 0.2f, 0.0f, 4);
    // Four sides instead of the coarse mesh's five, so this level saves triangles even before the
    // ground faces go.
    f.Cylinder({0, 0, 0}, kUp, 1.3f, 0.55f, 0.2f, 4);
    f.Box({0, 1.42f, 0}, {0.32f, 0.34f, 0.32f});
    f.Cylinder({0.05f, 1.7f, 0}, kUp, 0.45f, 0.2f, 0.0f, 4);
    return {b.Build("Hooded"), l.Build("Hooded LOD1"), WithoutGroundFaces(f.Build("Hooded"), "Hooded LOD2"), 2.1f};
}

CharacterModel BuildSpiky() {
    MeshBuilder b, l, f;
    b.Cylinder({0, 0.4f, 0}, kUp, 0.75f, 0.36f, 0.44f, 6);
    b.Ellipsoid({0, 1.42f, 0}, {0.36f, 0.32f, 0.36f}, 3, 6);
    for (int i = 0; i < 5; ++i) {
        // The angles run from -0.9 to 0.9 radians in steps of 0.45. A negative sine points toward
        // -x, the face, and the middle spike (i = 2) stands upright.
        const float a = -0.9f + 0.45f * static_cast<float>(i);  // a fan of spikes over the head, front to back
        const glm::vec3 dir = glm::normalize(glm::vec3(std::sin(a), std::cos(a), 0));
        // Each spike starts 0.25 from the head's centre, inside its radii of 0.32 to 0.36, so the
        // open space between spike and head stays closed.
        b.Cylinder(glm::vec3(0, 1.42f, 0) + dir * 0.25f, dir, 0.42f, 0.1f, 0.0f, 4);
    }
    Legs(b, 0.42f, 0.16f, 0.12f);
    Eyes(b, -0.33f, 1.45f, 0.12f, 0.07f);
    l.Cylinder({0, 0.35f, 0}, kUp, 0.8f, 0.36f, 0.44f, 4);
    l.Box({0, 1.42f, 0}, {0.32f, 0.3f, 0.32f});
    l.Cylinder({0.1f, 1.6f, 0}, glm::normalize(glm::vec3(0.4f, 1, 0)), 0.55f, 0.12f, 0.0f, 4);
    l.Cylinder({-0.1f, 1.6f, 0}, glm::normalize(glm::vec3(-0.4f, 1, 0)), 0.55f, 0.12f, 0.0f, 4);
    f.Cylinder({0, 0.35f, 0}, kUp, 0.8f, 0.36f, 0.44f, 4);
    f.Box({0, 1.42f, 0}, {0.32f, 0.3f, 0.32f});
    f.Cylinder({0.1f, 1.6f, 0}, glm::normalize(glm::vec3(0.4f, 1, 0)), 0.55f, 0.12f, 0.0f, 3);
    f.Cylinder({-0.1f, 1.6f, 0}, glm::normalize(glm::vec3(-0.4f, 1, 0)), 0.55f, 0.12f, 0.0f, 3);
    return {b.Build("Spiky"), l.Build("Spiky LOD1"), WithoutGroundFaces(f.Build("Spiky"), "Spiky LOD2"), 2.05f};
}

constexpr std::array<std::string_view, CharacterModels::kShapeCount> kNames{"Stocky", "Tall", "Round", "Hooded",
                                                                            "Spiky"};

}  // namespace

const CharacterModel& CharacterModels::Get(CharacterShape shape) {
    // The first call builds all five models; later calls return references into this array, which
    // stay valid until the program exits. The order must follow CharacterShape.
    static const std::array<CharacterModel, kShapeCount> models{BuildStocky(), BuildTall(), BuildRound(), BuildHooded(),
                                                                BuildSpiky()};
    const auto index = static_cast<size_t>(shape);
    // A value outside the enum falls back to Stocky. A negative one becomes a huge size_t, so the
    // single comparison catches it too.
    return models[index < models.size() ? index : 0];
}

std::string_view CharacterModels::Name(CharacterShape shape) {
    const auto index = static_cast<size_t>(shape);
    // Same fallback as Get, so the name and the model agree even for an invalid shape.
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<CharacterShape> CharacterModels::ShapeByName(std::string_view name) {
    // The reverse of Name, but without its fallback: "Tall" gives index 1, while "tall" matches
    // nothing and gives nullopt.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<CharacterShape>(i);
    return std::nullopt;
}

}  // namespace Gameplay
