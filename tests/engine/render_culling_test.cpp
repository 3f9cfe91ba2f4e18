// The headless visibility pass: renderers hear OnBecameVisible / OnBecameInvisible from the camera frustum on the
// virtual screen (unless a headless run turns the pass off), draw lists batch instances per mesh and pick the coarse
// mesh far away, and the procedural models keep their triangle budgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/main_loop.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

class VisibilityProbe : public Component {
public:
    void OnBecameVisible() override {
        events.push_back("visible");
        visible = true;
    }
    void OnBecameInvisible() override {
        events.push_back("invisible");
        visible = false;
        if (disableOnInvisible) SetEnabled(false);
        if (destroyOnInvisible) GameObject::Destroy(&gameObject());
    }
    std::vector<std::string> events;
    bool visible = false;
    bool disableOnInvisible = false;
    bool destroyOnInvisible = false;
};

class RenderCullingTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainLoop::InstallHeadless();
    }
    void TearDown() override {
        Graphics::SetVisibilityWithoutGpu(true);
        Screen::ResetToHeadless();
        EngineTest::TearDown();
    }
    Camera* MakeCamera() {
        GameObject* object = GameObject::Create("Camera");
        object->SetTag("MainCamera");
        const glm::vec3 direction = glm::normalize(glm::vec3(0, 1, 0.8f));
        object->transform().SetPosition(-direction * 60.0f);
        object->transform().SetRotation(LookRotation(direction));
        return object->AddComponent<Camera>();
    }
    /// A unit-sized box renderer with a probe at `position`.
    VisibilityProbe* MakeUnit(const glm::vec3& position, MeshRenderer** rendererOut = nullptr) {
        GameObject* object = GameObject::Create("Unit");
        object->transform().SetPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = Meshes::Box();
        if (rendererOut) *rendererOut = renderer;
        return object->AddComponent<VisibilityProbe>();
    }
    static void Frame() { Runtime::Frame(1.0f / 60); }
};

TEST_F(RenderCullingTest, OnAndOffScreenFollowTheFrustum) {
    Camera* camera = MakeCamera();
    VisibilityProbe* near = MakeUnit({0, 0, 0});
    VisibilityProbe* far = MakeUnit({500, 0, 0});
    Frame();
    EXPECT_EQ(near->events, std::vector<std::string>{"visible"});
    // A unit created off screen hears at once that it is invisible.
    EXPECT_EQ(far->events, std::vector<std::string>{"invisible"});
    Frame();
    EXPECT_EQ(near->events.size(), 1u);  // nothing new while nothing changes

    near->transform().SetPosition({0, -200, 0});  // behind the camera
    Frame();
    EXPECT_EQ(near->events.back(), "invisible");
    far->transform().SetPosition({3, 5, 0});
    Frame();
    EXPECT_EQ(far->events.back(), "visible");
    EXPECT_TRUE(far->gameObject().GetComponent<MeshRenderer>()->isVisible());

    // Where the camera looks decides, so turning it away hides what it saw.
    camera->transform().SetRotation(LookRotation({0, -1, 0}));
    Frame();
    EXPECT_EQ(far->events.back(), "invisible");
}

TEST_F(RenderCullingTest, AHeadlessRunCanSkipThePassAndTakeItUpAgain) {
    MakeCamera();
    VisibilityProbe* unit = MakeUnit({0, 0, 0});
    Frame();
    ASSERT_EQ(unit->events, std::vector<std::string>{"visible"});
    Graphics::SetVisibilityWithoutGpu(false);
    unit->transform().SetPosition({0, -200, 0});  // behind the camera
    Frame();
    EXPECT_EQ(unit->events.size(), 1u) << "no pass, no callback";
    EXPECT_TRUE(unit->gameObject().GetComponent<MeshRenderer>()->isVisible()) << "the last known visibility stays";
    Graphics::SetVisibilityWithoutGpu(true);
    Frame();
    EXPECT_EQ(unit->events.back(), "invisible") << "the pass catches up with what changed meanwhile";
}

TEST_F(RenderCullingTest, ScreenEdgeMatchesTheViewportMapping) {
    Camera* camera = MakeCamera();
    // Find a point just inside and one just outside the right edge of the virtual screen on the play plane.
    glm::vec3 inside, outside;
    ASSERT_TRUE(camera->ViewportPointToRay({0.97f, 0.5f, 0}).IntersectPlaneZ(inside));
    ASSERT_TRUE(camera->ViewportPointToRay({1.2f, 0.5f, 0}).IntersectPlaneZ(outside));
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    MakeUnit(inside, &a);
    MakeUnit(outside + glm::vec3(2, 0, 0), &b);
    Frame();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // A wider screen shows more: at 1920 x 1080 the outside point comes into view.
    Screen::SetSize(1920, 1080);
    Frame();
    EXPECT_TRUE(b->isVisible());
}

TEST_F(RenderCullingTest, NoCameraOrMaskedLayerMeansInvisible) {
    VisibilityProbe* unit = MakeUnit({0, 0, 0});
    Frame();
    EXPECT_EQ(unit->events, std::vector<std::string>{"invisible"});
    Camera* camera = MakeCamera();
    Frame();
    EXPECT_EQ(unit->events.back(), "visible");
    unit->gameObject().SetLayer(8);
    camera->cullingMask = ~(1u << 8);
    Frame();
    EXPECT_EQ(unit->events.back(), "invisible");
}

TEST_F(RenderCullingTest, ReEnabledRendererReportsAgainAndHandlersMayDisableOrDestroy) {
    MakeCamera();
    MeshRenderer* renderer = nullptr;
    VisibilityProbe* unit = MakeUnit({0, 0, 0}, &renderer);
    Frame();
    renderer->SetEnabled(false);
    Frame();
    EXPECT_FALSE(renderer->isVisible());
    renderer->SetEnabled(true);
    Frame();
    EXPECT_EQ(unit->events, (std::vector<std::string>{"visible", "visible"}));

    // The way a unit's view switches itself off when it leaves the screen.
    unit->disableOnInvisible = true;
    unit->transform().SetPosition({900, 0, 0});
    Frame();
    EXPECT_FALSE(unit->enabled());
    VisibilityProbe* doomed = MakeUnit({900, 0, 0});
    doomed->destroyOnInvisible = true;
    Frame();
    Frame();
    EXPECT_EQ(SceneManager::FindObjectsOfType<VisibilityProbe>().size(), 1u);
}

TEST_F(RenderCullingTest, ChildRendererUsesTheWholeTransformChain) {
    MakeCamera();
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->transform().SetLocalPosition({0, 0, 0});
    auto* renderer = child->AddComponent<MeshRenderer>();
    renderer->mesh = Meshes::Box();
    Frame();
    EXPECT_TRUE(renderer->isVisible());
    root->transform().SetPosition({800, 0, 0});
    Frame();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_GT(renderer->bounds().Center().x, 799.0f);
}

TEST_F(RenderCullingTest, DrawListBatchesPerMeshAndMaterialKind) {
    Camera* camera = MakeCamera();
    auto opaque = Material::Create("Skin", {1, 0, 0, 1});
    auto glass = opaque->TransparentVariant(0.3f);
    // A detailed mesh with a coarse stand-in, as the game's characters have.
    const struct {
        std::shared_ptr<const Mesh> mesh = Meshes::Building({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 2);
        std::shared_ptr<const Mesh> lowMesh = Meshes::Box();
    } model;
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = GameObject::Create("Unit");
        const int column = i % 4, row = i / 4;
        o->transform().SetPosition({static_cast<float>(column) * 2, static_cast<float>(row) * 2, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = model.mesh;
        r->lowMesh = model.lowMesh;
        r->sharedMaterial = i < 9 ? opaque : glass;
        r->color = {0.5f, 1, 1, 1};
        renderers.push_back(r);
    }
    Frame();
    ViewInfo view;
    view.position = camera->transform().position();
    view.forward = camera->transform().forward();
    view.tanHalfFov = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    DrawList list;
    list.Begin(view);
    for (MeshRenderer* r : renderers) r->Collect(list);
    list.Finish();
    int used = 0;
    for (const DrawBatch& batch : list.batches()) {
        if (batch.instances.empty()) continue;
        ++used;
        EXPECT_EQ(batch.mesh, batch.transparent ? batch.mesh : model.mesh.get());
        EXPECT_EQ(batch.instances.size(), batch.transparent ? 3u : 9u);
        // Material colour times the tint; the transparent variant keeps its alpha.
        EXPECT_FLOAT_EQ(batch.instances[0].color.r, 0.5f);
        EXPECT_FLOAT_EQ(batch.instances[0].color.a, batch.transparent ? 0.3f : 1.0f);
        if (batch.transparent) {
            EXPECT_GE(batch.depths.front(), batch.depths.back());  // back to front
        }
    }
    EXPECT_EQ(used, 2);

    // Far away the same renderers hand over the coarse mesh.
    view.position = glm::vec3(0, -3000, -2000);
    view.forward = glm::normalize(-view.position);
    list.Begin(view);
    for (MeshRenderer* r : renderers) r->Collect(list);
    for (const DrawBatch& batch : list.batches()) {
        if (!batch.instances.empty()) {
            EXPECT_EQ(batch.mesh, model.lowMesh.get());
        }
    }
}

TEST_F(RenderCullingTest, ThreeLevelsOfDetailByScreenShareAndSilhouettesOneCoarser) {
    // A box of bounding radius sqrt(3) seen along the view direction at a distance: its share of the screen height
    // is radius / (distance * tan(fov / 2)); 0.035 and below draws the coarse mesh, 0.02 and below the coarsest. A
    // silhouette draws the next coarser mesh than the one drawn (the coarsest its own).
    auto mesh = Meshes::Box(), low = Meshes::Box(), far = Meshes::Box();
    GameObject* object = GameObject::Create("Unit");
    auto* r = object->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->lowMesh = low;
    r->farMesh = far;
    r->silhouette = true;
    Frame();
    struct Case {
        float share;
        const Mesh* drawn;
        const Mesh* silhouette;
    };
    const Case cases[] = {{0.05f, mesh.get(), low.get()}, {0.03f, low.get(), far.get()}, {0.01f, far.get(), far.get()}};
    for (const Case& c : cases) {
        ViewInfo view;
        view.tanHalfFov = 0.5f;
        view.forward = {0, 1, 0};
        view.position = {0, -std::sqrt(3.0f) / (c.share * view.tanHalfFov), 0};
        DrawList list;
        list.Begin(view);
        r->Collect(list);
        list.Finish();
        ASSERT_EQ(list.batches().size(), 1u);
        EXPECT_EQ(list.batches()[0].mesh, c.drawn) << c.share;
        EXPECT_EQ(list.batches()[0].silhouetteMesh, c.silhouette) << c.share;
    }
}

TEST_F(RenderCullingTest, MeshFacesPointOutward) {
    // Every face normal of a closed solid points away from its centre, so back-face culling keeps the outside.
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 2, 3});
    b.Cylinder({0, 0, -1}, {0, 0, 1}, 2, 1, 0.5f, 7);
    b.Ellipsoid({0, 0, 0}, {1, 2, 1}, 4, 6);
    b.ExtrudePolygon({{1, 1}, {-1, 1}, {-1, -1}, {0, -0.2f}, {1, -1}}, 0.5f, -0.5f);  // clockwise, concave
    auto mesh = b.Build("Solids");
    for (int t = 0; t < mesh->triangleCount(); ++t) {
        const auto& v = mesh->vertices();
        const size_t first = static_cast<size_t>(t) * 3;
        const glm::vec3 c = (v[first].position + v[first + 1].position + v[first + 2].position) / 3.0f;
        EXPECT_GT(glm::dot(v[first].normal, c), -1e-4f) << "triangle " << t;
    }
}

TEST_F(RenderCullingTest, IndexedMeshesShareOnlyTheCornersOfOneFlatFace) {
    // The GPU's indexed copy draws the very triangles of the list, corner for corner, with a flat face's corners
    // shared (a box: six faces of four) and nothing welded across faces of different normal or colour.
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 2, 3});
    b.SetColor({1, 0, 0, 1});
    b.Box({0, 0, 0}, {1, 2, 3});  // the same box in a part colour: none of its corners is the first box's
    auto mesh = b.Build("Boxes");
    ASSERT_EQ(mesh->indices().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->sharedVertices().size(), 48u);
    for (size_t i = 0; i < mesh->indices().size(); ++i) {
        const Vertex& listed = mesh->vertices()[i];
        const Vertex& indexed = mesh->sharedVertices()[mesh->indices()[i]];
        EXPECT_EQ(listed.position, indexed.position) << i;
        EXPECT_EQ(listed.normal, indexed.normal) << i;
        EXPECT_TRUE(std::equal(std::begin(listed.color), std::end(listed.color), indexed.color)) << i;
    }
}

TEST_F(RenderCullingTest, ParticlesAndTrailsRunHeadless) {
    MakeCamera();
    GameObject* fx = GameObject::Create("Fx");
    auto* particles = fx->AddComponent<ParticleSystem>();
    particles->startLifetime = 0.5f;
    particles->maxParticles = 20;
    EmitParams params;
    params.position = glm::vec3(1, 2, -3);
    params.velocity = glm::vec3(0);
    particles->Emit(params, 5);
    particles->Emit(30);  // capped at maxParticles
    EXPECT_EQ(particles->particleCount(), 20);
    EXPECT_EQ(particles->particles()[0].position, glm::vec3(1, 2, -3));
    Frame();
    EXPECT_TRUE(particles->isVisible());
    Runtime::Advance(0.6f);
    EXPECT_EQ(particles->particleCount(), 0);
    particles->rateOverTime = 60;
    particles->Play();
    Runtime::Advance(0.25f);
    EXPECT_NEAR(particles->particleCount(), 15, 2);

    GameObject* runner = GameObject::Create("Runner");
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    for (int i = 0; i < 10; ++i) {
        runner->transform().SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    EXPECT_GE(trail->positionCount(), 10);
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), glm::vec3(9, 0, 0));
    trail->emitting = false;
    Runtime::Advance(0.35f);
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace

// The batches of a frame go in the order their meshes first appear in it, whatever an earlier frame drew, so that a
// scene drawn again (a second run in one process) is drawn in the same order as the first time.
TEST(DrawListTest, BatchesGoInTheOrderOfTheirFirstInstanceSinceBegin) {
    const auto make = [](const char* name) {
        MeshBuilder builder;
        builder.Box({0, 0, 0}, {1, 1, 1});
        return std::shared_ptr<const Mesh>(builder.Build(name));
    };
    const std::shared_ptr<const Mesh> a = make("a"), b = make("b"), c = make("c");
    const auto order = [](const DrawList& list) {
        std::vector<uint64_t> ids;
        for (const DrawBatch& batch : list.batches())
            if (!batch.instances.empty()) ids.push_back(batch.meshId);
        return ids;
    };
    DrawList list;
    list.Begin({});
    for (const Mesh* mesh : {a.get(), b.get(), a.get(), c.get()})
        list.AddInstance(*mesh, false, true, glm::mat4(1), {1, 1, 1, 1});
    list.Finish();
    EXPECT_EQ(order(list), (std::vector<uint64_t>{a->Id(), b->Id(), c->Id()}));
    list.Begin({});
    for (const Mesh* mesh : {c.get(), a.get(), c.get()})
        list.AddInstance(*mesh, false, true, glm::mat4(1), {1, 1, 1, 1});
    list.Finish();
    EXPECT_EQ(order(list), (std::vector<uint64_t>{c->Id(), a->Id()}));
    EXPECT_EQ(list.batches()[0].instances.size(), 2u);
    // The next instance of a mesh still lands in its own batch after the reordering.
    list.AddInstance(*a, false, true, glm::mat4(1), {1, 1, 1, 1});
    EXPECT_EQ(list.batches()[1].instances.size(), 2u);
}
