// Unit presentation, headless: the view wears its crowd's skin (model and colour), sways only while stopped, tints its
// highlight while moving, stops its per-frame work off screen; the effects controller's score particles, explosion
// push and speed trail, and the upright sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/main_loop.h"
#include "engine/render/render.h"
#include "match/fx_controller.h"
#include "match/trail_fx.h"
#include "match/unit_sprite.h"
#include "match/unit_view.h"
#include "match_fixture.h"
#include "profile/skins.h"

namespace {

using Data::Skins::Skin;
using Gameplay::FXController;
using Gameplay::Units::EulerRotation;
using Gameplay::Units::UnitView;

/// The model's head direction under a rotation: compares poses without caring for the quaternion's sign.
glm::vec3 Head(const glm::quat& q) { return q * glm::vec3(0, 1, 0); }
glm::vec3 Front(const glm::quat& q) { return q * glm::vec3(-1, 0, 0); }

void ExpectSamePose(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_LT(glm::distance(Head(actual), Head(expected)), 1e-4f);
    EXPECT_LT(glm::distance(Front(actual), Front(expected)), 1e-4f);
}

class UnitViewTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        Gameplay::Units::RegisterUnitViewTemplates();
        Gameplay::RegisterFXTemplates();
        // The chase camera's view of the plane around the origin.
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        const glm::vec3 direction = glm::normalize(glm::vec3(0, 1, 0.8f));
        camera->transform().SetPosition(-direction * 60.0f);
        camera->transform().SetRotation(Engine::LookRotation(direction));
        camera->AddComponent<Engine::Camera>();
        skins = Data::Skins::Skins::Instance();
        ASSERT_NE(skins, nullptr);
    }

    /// A unit on screen (near the origin) with its visuals.
    UnitView* MakeViewedUnit(glm::vec2 at = {0, 0}, Unit** unitOut = nullptr) {
        Unit* unit = MakeUnit("unit", at);
        UnitView* view = Gameplay::Units::AttachUnitView(*unit);
        if (unitOut) *unitOut = unit;
        return view;
    }
    /// A bot crowd whose user wears the skin.
    Crowd* CrowdWearing(const Skin* skin) {
        Crowd* crowd = AddBotCrowd(skin ? skin->Name() : "bare");
        botUsers.back()->SetSkin(skin);
        return crowd;
    }
    static void Frame() { Engine::Runtime::Frame(1.0f / 60); }
    static Engine::MeshRenderer* Body(UnitView& view) { return view.gameObject().GetComponent<Engine::MeshRenderer>(); }
    static const Gameplay::CharacterModel& Model(Gameplay::CharacterShape shape) {
        return Gameplay::CharacterModels::Get(shape);
    }

    Data::Skins::Skins* skins = nullptr;
};

// A neutral unit wears the creep skin in the shape kept for creeps; joining a crowd dresses it in that player's
// model and colour at once; crowds of different models look different in shape, not only in colour.
TEST_F(UnitViewTest, TheViewWearsTheCrowdsSkinAsModelAndColour) {
    Unit* unit = nullptr;
    UnitView* view = MakeViewedUnit({0, 0}, &unit);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Skin(), skins->Creep());
    EXPECT_EQ(Body(*view)->mesh, Model(Gameplay::CharacterShape::Spiky).mesh);
    EXPECT_EQ(Body(*view)->color, skins->Creep()->Color());

    const Skin* crimson = skins->FindByName("Crimson");      // model 0
    const Skin* vermilion = skins->FindByName("Vermilion");  // model 1
    ASSERT_TRUE(crimson && vermilion);
    Crowd* red = CrowdWearing(crimson);
    red->SetMaster(unit);
    EXPECT_EQ(view->Skin(), crimson);
    EXPECT_EQ(Body(*view)->mesh, Model(Gameplay::CharacterShape::Stocky).mesh);
    EXPECT_EQ(Body(*view)->lowMesh, Model(Gameplay::CharacterShape::Stocky).lowMesh);
    EXPECT_EQ(Body(*view)->farMesh, Model(Gameplay::CharacterShape::Stocky).farMesh);
    EXPECT_EQ(Body(*view)->color, crimson->Color());

    UnitView* other = MakeViewedUnit({3, 0});
    CrowdWearing(vermilion)->SetMaster(other->gameObject().GetComponentInParent<Unit>());
    EXPECT_NE(Body(*other)->mesh, Body(*view)->mesh);

    // Every player model maps to its own shape, and none of them to the creeps' one.
    std::vector<Gameplay::CharacterShape> seen;
    for (const Skin* skin : skins->AllSkins()) {
        const Gameplay::CharacterShape shape = UnitView::ShapeOf(*skin);
        EXPECT_NE(shape, UnitView::ShapeOf(*skins->Creep())) << skin->Name();
        EXPECT_EQ(static_cast<int>(shape), skin->characterModel) << skin->Name();
    }
}

// A taken unit wears a copy of its taker's character; the copy's view finds the new unit and its new crowd.
TEST_F(UnitViewTest, ATakenUnitsNewCharacterTakesTheTakersSkin) {
    const Skin* crimson = skins->FindByName("Crimson");
    Crowd* red = CrowdWearing(crimson);
    Unit* leader = nullptr;
    MakeViewedUnit({0, 0}, &leader);
    red->SetMaster(leader);
    red->Add(MakeUnit("member", glm::vec2(0, 1.2f)));
    Unit* creep = nullptr;
    MakeViewedUnit({8, 0}, &creep);
    red->InteractionsCountLimit = 1;

    leader->Interact(creep);
    Frame();
    ASSERT_EQ(creep->Crowd(), red);
    ASSERT_TRUE(creep->m_Character);
    UnitView* view = creep->m_Character->GetComponent<UnitView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Skin(), crimson);
    EXPECT_EQ(Body(*view)->color, crimson->Color());
    EXPECT_EQ(creep->m_View->transform().childCount(), 1);
}

// The view follows its unit: enabled units move (rest pose, highlight in the skin colour), disabled ones idle.
// Creeps (a skin without a kind) leave the highlight off.
TEST_F(UnitViewTest, StateFollowsTheUnitAndTintsTheHighlightForCrowdSkins) {
    Unit* unit = nullptr;
    UnitView* view = MakeViewedUnit({0, 0}, &unit);
    ASSERT_TRUE(view->highlight);
    EXPECT_EQ(view->State(), UnitView::Animation::Move);
    EXPECT_FALSE(view->highlight->enabled()) << "a creep draws no highlight";

    unit->SetEnabled(false);
    EXPECT_EQ(view->State(), UnitView::Animation::Idle);
    const Skin* crimson = skins->FindByName("Crimson");
    CrowdWearing(crimson)->SetMaster(unit);
    EXPECT_FALSE(view->highlight->enabled()) << "tinted when moving, not while idle";
    unit->SetEnabled(true);
    EXPECT_EQ(view->State(), UnitView::Animation::Move);
    EXPECT_TRUE(view->highlight->enabled());
    EXPECT_EQ(view->highlight->color, crimson->Color());

    // A view built for a unit that starts disabled starts idle.
    Unit* idle = MakeUnit("idle", glm::vec2(4, 0));
    idle->SetEnabled(false);
    EXPECT_EQ(Gameplay::Units::AttachUnitView(*idle)->State(), UnitView::Animation::Idle);
}

// The sway: at t = π/6 the height is at its lowest (0.95) and the rock at its forward extreme (x angle 95°); a moving
// unit keeps the rest pose, and switching state puts the rest pose back.
TEST_F(UnitViewTest, IdleUnitsSwayAndMovingUnitsKeepTheRestPose) {
    Unit* unit = nullptr;
    UnitView* view = MakeViewedUnit({0, 0}, &unit);
    unit->SetEnabled(false);
    Frame();
    ASSERT_TRUE(view->enabled());
    const float t = glm::pi<float>() / 6;
    view->timeShift = 0;
    Engine::Time::State().time = Engine::Time::State().sceneLoadTime + t;
    view->Update();
    EXPECT_NEAR(view->transform().localScale().y, 0.95f, 1e-5f);
    EXPECT_EQ(view->transform().localScale().x, 1);
    ExpectSamePose(view->transform().localRotation(), EulerRotation({95, 0, 180}));

    unit->SetEnabled(true);  // Move: the rest pose at once, and no sway from then on
    EXPECT_EQ(view->transform().localScale(), UnitView::initialScale);
    view->Update();
    EXPECT_EQ(view->transform().localScale(), UnitView::initialScale);
    ExpectSamePose(view->transform().localRotation(), UnitView::initialRotation);
    // The rest pose stands the model on the plane: head toward -z.
    EXPECT_LT(glm::distance(Head(UnitView::initialRotation), glm::vec3(0, 0, -1)), 1e-5f);
}

TEST_F(UnitViewTest, GlobalFrameIndexCountsTwentyFourFramesPerSecondFromTheSceneLoad) {
    UnitView* view = MakeViewedUnit();
    struct Case {
        double sinceLoad;
        float shift;
        int frame;
    };
    for (const Case& c : {Case{1.5, 0.25f, 42}, Case{0, 0, 0}, Case{0, 0.99f, 23}, Case{10, 0.5f, 252}}) {
        view->timeShift = c.shift;
        Engine::Time::State().time = Engine::Time::State().sceneLoadTime + c.sinceLoad;
        EXPECT_EQ(view->GlobalFrameIndex(), c.frame) << c.sinceLoad << " + " << c.shift;
    }
    // Drawn when created, within 0..1.
    EXPECT_GE(MakeViewedUnit()->timeShift, 0);
    EXPECT_LE(MakeViewedUnit()->timeShift, 1);
}

// Off screen the view does no per-frame work: the frustum test switches it off and on again; without a skin it
// stays off even on screen.
TEST_F(UnitViewTest, TheViewSwitchesOffOffScreenAndWithoutASkin) {
    Unit* unit = nullptr;
    UnitView* view = MakeViewedUnit({0, 0}, &unit);
    UnitView* far = MakeViewedUnit({900, 900});
    Frame();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(view->enabled());
    EXPECT_FALSE(far->IsVisible());
    EXPECT_FALSE(far->enabled());

    unit->SetEnabled(false);       // idle: it would sway if it ran
    unit->SetPosition({0, -300});  // behind the camera
    Frame();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(view->enabled());
    const glm::vec3 scale = view->transform().localScale();
    Engine::Time::State().time += 0.1;
    Frame();
    EXPECT_EQ(view->transform().localScale(), scale) << "no sway off screen";

    unit->SetPosition({0, 0});
    Frame();
    EXPECT_TRUE(view->enabled());

    // A crowd whose user has no skin leaves the view without one: off, though on screen.
    CrowdWearing(nullptr)->SetMaster(unit);
    EXPECT_EQ(view->Skin(), nullptr);
    Frame();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FALSE(view->enabled());
    view->SetSkin(skins->FindByName("Crimson"));  // as the menus do on display characters
    EXPECT_TRUE(view->enabled());
}

class FXTest : public UnitViewTest {
protected:
    void SetUp() override {
        UnitViewTest::SetUp();
        fx = FXController::Instance();
        ASSERT_NE(fx, nullptr);
        ASSERT_TRUE(fx->scoreParticles && fx->scoreParticles5) << "built from its template";
    }
    FXController* fx = nullptr;
};

// One particle per call: the small one for an amount of 1 (and nonsense amounts), the large one from 2 up, at the
// emission height; nothing at all without the small system.
TEST_F(FXTest, ScoreParticlesPickTheSystemByAmount) {
    struct Case {
        int amount;
        bool large;
    };
    for (const Case& c :
         {Case{1, false}, Case{5, true}, Case{2, true}, Case{100, true}, Case{0, false}, Case{-3, false}}) {
        fx->scoreParticles->Clear();
        fx->scoreParticles5->Clear();
        fx->ShowScore({4, -2}, c.amount);
        Engine::ParticleSystem& used = c.large ? *fx->scoreParticles5 : *fx->scoreParticles;
        Engine::ParticleSystem& unused = c.large ? *fx->scoreParticles : *fx->scoreParticles5;
        ASSERT_EQ(used.particleCount(), 1) << c.amount;
        EXPECT_EQ(unused.particleCount(), 0) << c.amount;
        EXPECT_EQ(used.particles()[0].position, glm::vec3(4, -2, fx->scoreParticleZ));
    }
    EXPECT_EQ(fx->scoreParticles5->startSize, fx->scoreParticles5->particles()[0].size) << "overrides are reset";

    Engine::ParticleSystem* small = fx->scoreParticles.Get();
    fx->scoreParticles5->Clear();
    small->Clear();
    fx->scoreParticles = nullptr;
    fx->ShowScore({0, 0}, 5);
    EXPECT_EQ(fx->scoreParticles5->particleCount(), 0);
    EXPECT_EQ(small->particleCount(), 0);
}

// The push falls off from full power at the centre to none at the rim, along the line from the centre; a body at the
// centre, bodies outside the circle and obstacles are left alone; no more than 16 units are pushed.
TEST_F(FXTest, TheExplosionPushesUpToSixteenUnitsAwayFromItsCentre) {
    Unit* half = MakeUnit("half", glm::vec2(100, 5));  // 5 of 10 from the centre (100, 0)
    Unit* centre = MakeUnit("centre", glm::vec2(100, 0));
    Unit* outside = MakeUnit("outside", glm::vec2(100, -12));
    Steps(1);
    fx->ExplodePhysical({100, 0}, 10, 10);
    EXPECT_EQ(fx->explosionBufferSize, 2) << "one slot per unit, its trigger disc not counted";
    const glm::vec2 v = half->Body()->velocity();
    EXPECT_NEAR(v.x, 0, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f * 10 / half->Body()->mass(), 1e-3f);
    EXPECT_EQ(centre->Body()->velocity(), glm::vec2(0));
    EXPECT_EQ(outside->Body()->velocity(), glm::vec2(0));

    fx->ExplodePhysical({100, 0}, 0, 10);
    EXPECT_EQ(fx->explosionBufferSize, 0) << "a radius of 0 pushes nothing";

    // Twenty units in range: sixteen are pushed.
    std::vector<Unit*> ring;
    for (int i = 0; i < 20; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 20;
        ring.push_back(MakeUnit("ring", glm::vec2(-100, 0) + 4.0f * glm::vec2(std::cos(a), std::sin(a))));
    }
    Steps(1);
    for (Unit* u : ring) u->Body()->SetVelocity({0, 0});
    fx->ExplodePhysical({-100, 0}, 10, 10);
    EXPECT_EQ(fx->explosionBufferSize, FXController::kExplosionBufferSize);
    int pushed = 0;
    for (Unit* u : ring) {
        const glm::vec2 vel = u->Body()->velocity();
        if (glm::length(vel) < 1e-4f) continue;
        ++pushed;
        EXPECT_NEAR(glm::length(vel), 6, 1e-3f) << "(1 - 4 / 10) × 10, once per unit";
        EXPECT_GT(glm::dot(vel, u->Position() - glm::vec2(-100, 0)), 0);
    }
    EXPECT_EQ(pushed, 16);
}

// Through the match's hooks: the trail comes under the leader, takes a colour keeping each end's alpha, and fades
// out: no new points, then, once the ribbon has run out, the object is put away under the controller, inactive; the
// next trail is that object made new (emitting, its first colours, no old points) under the next leader.
TEST_F(FXTest, TheSpeedTrailRecoloursFadesOutAndIsReusedThroughTheHooks) {
    Gameplay::MatchHooks hooks;
    FXController::InstallMatchHooks(hooks);
    Unit* leader = MakeUnit("leader", glm::vec2(0, 0));
    Engine::Component* spawned = hooks.spawnSpeedTrail(leader->transform());
    auto* trail = dynamic_cast<Utils::TrailFX*>(spawned);
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(trail->Trail, nullptr);
    EXPECT_EQ(trail->transform().parent(), &leader->transform());

    const glm::vec4 startColor = trail->Trail->startColor, endColor = trail->Trail->endColor;
    hooks.colorSpeedTrail(*trail, {0.25f, 0.5f, 1, 0.1f});
    EXPECT_EQ(trail->Trail->startColor, glm::vec4(0.25f, 0.5f, 1, startColor.a));
    EXPECT_EQ(trail->Trail->endColor, glm::vec4(0.25f, 0.5f, 1, endColor.a));

    for (int i = 0; i < 10; ++i) {
        leader->SetPosition({0, static_cast<float>(i)});
        Frame();
    }
    ASSERT_GT(trail->Trail->positionCount(), 2);
    Engine::Ref<Engine::GameObject> object(&trail->gameObject());
    hooks.fadeSpeedTrail(*trail);
    EXPECT_FALSE(trail->Trail->emitting);
    Frame();
    EXPECT_TRUE(object->activeSelf()) << "still running out";
    for (int i = 0; i < 60 && object->activeSelf(); ++i) {
        leader->SetPosition({0, 10 + static_cast<float>(i)});
        Frame();
    }
    ASSERT_TRUE(object) << "kept for the next trail";
    EXPECT_FALSE(object->activeSelf()) << "put away once the ribbon ran out";
    EXPECT_EQ(object->transform().parent(), &fx->transform());
    EXPECT_TRUE(leader->gameObject().IsAlive());

    Unit* next = MakeUnit("next", glm::vec2(30, 0));
    auto* again = dynamic_cast<Utils::TrailFX*>(hooks.spawnSpeedTrail(next->transform()));
    ASSERT_EQ(again, trail) << "the idle trail, not a new one";
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(again->transform().parent(), &next->transform());
    EXPECT_FALSE(again->IsFading());
    EXPECT_TRUE(again->Trail->emitting);
    EXPECT_EQ(again->Trail->startColor, startColor);
    EXPECT_EQ(again->Trail->endColor, endColor);
    EXPECT_EQ(again->Trail->positionCount(), 0) << "no point of the last run";
    Frame();
    EXPECT_EQ(again->Trail->GetPosition(0), next->transform().position() + glm::vec3(0, 0, -0.3f));

    // A trail whose leader goes while it runs goes with it and is not kept: the next one is another.
    const uint64_t keptId = again->Id();
    Engine::GameObject::Destroy(&next->gameObject());
    Frame();
    EXPECT_FALSE(object);
    Engine::Component* fresh = hooks.spawnSpeedTrail(leader->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->Id(), keptId);

    // The effect hooks reach the controller too.
    fx->scoreParticles->Clear();
    hooks.showScore({1, 1}, 1);
    EXPECT_EQ(fx->scoreParticles->particleCount(), 1);
}

TEST_F(FXTest, AMissingSpeedTrailTemplateSpawnsNothing) {
    Unit* leader = MakeUnit("leader", glm::vec2(0, 0));
    fx->speedTrailPrefab = "Gameplay/NoSuchTrail";
    EXPECT_EQ(fx->SpawnSpeedTrail(leader->transform()), nullptr);
    EXPECT_TRUE(Logged("NoSuchTrail"));
}

// The sprite keeps its world orientation whatever its parent does.
TEST_F(UnitViewTest, TheSpriteKeepsItsWorldOrientation) {
    Unit* unit = MakeUnit("unit", glm::vec2(0, 0));
    Engine::GameObject* plate = Engine::GameObject::Create("plate", &unit->transform());
    auto* sprite = plate->AddComponent<Gameplay::Units::UnitSprite>();
    unit->transform().SetRotation(glm::angleAxis(1.3f, glm::vec3(0, 0, 1)));
    Frame();
    ExpectSamePose(plate->transform().rotation(), EulerRotation({90, -90, 90}));
    sprite->xAngle = 60;
    unit->transform().SetRotation(glm::angleAxis(-0.4f, glm::vec3(0, 0, 1)));
    Frame();
    ExpectSamePose(plate->transform().rotation(), EulerRotation({60, -90, 90}));
}

}  // namespace
