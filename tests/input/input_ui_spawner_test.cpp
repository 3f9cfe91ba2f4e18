// The spawner keeps one instance of the chosen provider template and swaps it when the stored index changes; the
// shipped templates steer through their touch pads.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/ui/pointer_dispatch.h"
#include "input/input_provider_gyroscope.h"
#include "input/input_provider_ui_absolute_center.h"
#include "input/input_provider_ui_forward_delta.h"
#include "input/input_provider_ui_relative_center.h"
#include "input/input_templates.h"
#include "input/input_ui_spawner.h"
#include "input/input_ui_touch_pad.h"
#include "input_fixture.h"

namespace {

using TestSupport::ExpectVec;

// Fixture with the shipped provider templates registered and selectable by index. A spawner made
// with Make is ready when the call returns: its object is active, so the chosen provider is
// already there without running a frame. Changes to the template list, the stored index or the
// tunables that the first provider should see must therefore come before Make.
class InputUISpawnerTest : public TestSupport::InputTest {
protected:
    void SetUp() override {
        // The base set-up creates the controller asset, so it has to run before the list below is
        // written.
        InputTest::SetUp();
        InputWrapper::RegisterDirectionProviderTemplates();
        // The order matters, as tests select by position: 0 floating stick, 1 forward delta, 2
        // absolute zone, 3 gyroscope. Four entries make 3 the last valid index.
        controller->directionProviderPrefabs = {
            "InputWrapper/InputProviderUIRelativeCenter", "InputWrapper/InputProviderUIForwardDelta",
            "InputWrapper/InputProviderUIAbsoluteCenter", "InputWrapper/InputProviderGyroscope"};
    }
    static void EndFrame() { Engine::Runtime::Frame(1.0f / 60); }
    /// Providers on living objects.
    static int LivingProviders() {
        // IsAlive adds 0 or 1, so a found provider that is no longer alive is not counted.
        int n = 0;
        for (auto* p : Engine::SceneManager::FindObjectsOfType<InputWrapper::InputDirectionProvider>(true))
            n += p->IsAlive();
        return n;
    }
};

TEST_F(InputUISpawnerTest, TheStoredProviderIsSpawnedAsAChildAndBecomesCurrent) {
    auto* spawner = Make<InputWrapper::InputUISpawner>("InputUI");
    // The base fixture deletes the stored index, so this exercises the default. The cast gives
    // null both for a missing provider and for one of another type.
    auto* stick = dynamic_cast<InputWrapper::InputProviderUIRelativeCenter*>(spawner->directionProvider.Get());
    ASSERT_NE(stick, nullptr) << "index 0, the floating stick, by default";
    EXPECT_EQ(stick->transform().parent(), &spawner->transform());
    EXPECT_TRUE(controller->IsUsing(stick));
}

TEST_F(InputUISpawnerTest, ChangingTheIndexReplacesTheProvider) {
    auto* spawner = Make<InputWrapper::InputUISpawner>("InputUI");
    // The swap happens inside this call: the new provider is read straight afterwards, with no
    // frame between.
    controller->SetDirectionProviderIndex(1);
    auto* forward = dynamic_cast<InputWrapper::InputProviderUIForwardDelta*>(spawner->directionProvider.Get());
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(controller->IsUsing(forward));
    // The count is taken only after a frame. IsUsing is then checked a second time, because the
    // removal of the old provider must not unset the new one as current.
    EndFrame();
    EXPECT_EQ(LivingProviders(), 1) << "the old provider's object is gone";
    EXPECT_TRUE(controller->IsUsing(forward));

    controller->SetDirectionProviderIndex(9);  // clamped to the last: the gyroscope
    EXPECT_NE(dynamic_cast<InputWrapper::InputProviderGyroscope*>(spawner->directionProvider.Get()), nullptr);
    EndFrame();
    EXPECT_EQ(LivingProviders(), 1);
}

TEST_F(InputUISpawnerTest, AStoredIndexBeyondTheListSpawnsTheLastTemplate) {
    // The preference is written directly, not through SetDirectionProviderIndex, so 7 is what the
    // spawner finds at creation. With four templates it must end at index 3.
    Engine::PlayerPrefs::SetInt(InputController::directionProviderIndexKey, 7);
    auto* spawner = Make<InputWrapper::InputUISpawner>("InputUI");
    EXPECT_NE(dynamic_cast<InputWrapper::InputProviderGyroscope*>(spawner->directionProvider.Get()), nullptr);
}

TEST_F(InputUISpawnerTest, AnEmptySlotSpawnsNothingAndTheAxesSteerAlone) {
    controller->directionProviderPrefabs[1] = "";
    auto* spawner = Make<InputWrapper::InputUISpawner>("InputUI");
    // The spawner started on slot 0 and already has a stick, so this switch must remove a provider
    // without putting another in its place.
    controller->SetDirectionProviderIndex(1);
    EXPECT_EQ(spawner->directionProvider.Get(), nullptr);
    EndFrame();
    EXPECT_EQ(LivingProviders(), 0);
    EXPECT_EQ(controller->directionProvider(), nullptr);
    // With no current provider the axis value alone gives the direction: horizontal 1 and an
    // untouched vertical make (1, 0).
    Engine::InputFeed::SetAxis("Horizontal", 1);
    ExpectVec(controller->Direction(), {1, 0});
}

TEST_F(InputUISpawnerTest, AnUnknownTemplateIsReportedAndSpawnsNothing) {
    controller->directionProviderPrefabs = {"InputWrapper/NoSuchProvider"};
    auto* spawner = Make<InputWrapper::InputUISpawner>("InputUI");
    EXPECT_EQ(spawner->directionProvider.Get(), nullptr);
    EXPECT_TRUE(Logged("no template 'InputWrapper/NoSuchProvider'"));
}

TEST_F(InputUISpawnerTest, AnEmptyTemplateListSpawnsNothing) {
    // With no entries there is no last index to fall back on, so even the default index 0 must be
    // handled without reading the list.
    controller->directionProviderPrefabs.clear();
    auto* spawner = Make<InputWrapper::InputUISpawner>("InputUI");
    EXPECT_EQ(spawner->directionProvider.Get(), nullptr);
    EXPECT_EQ(LivingProviders(), 0);
}

TEST_F(InputUISpawnerTest, TemplatesTakeTheirTunablesFromTheAsset) {
    controller->relativeCenterRadius = 0.2f;
    controller->forwardDeltaRadius = 0.3f;
    controller->forwardDeltaSteeringAngleMax = 90;
    auto* spawner = Make<InputWrapper::InputUISpawner>("InputUI");
    auto* stick = dynamic_cast<InputWrapper::InputProviderUIRelativeCenter*>(spawner->directionProvider.Get());
    ASSERT_NE(stick, nullptr);
    EXPECT_FLOAT_EQ(stick->radius, 0.2f);
    // 0.2 * 0.618034 is about 0.1236, so the rectangle has to be worked out after the asset's
    // radius is applied, not from a default one.
    EXPECT_FLOAT_EQ(stick->startPositionRect.min.x, 0.2f * 0.618034f) << "the rectangle follows the radius";
    controller->SetDirectionProviderIndex(1);
    auto* forward = dynamic_cast<InputWrapper::InputProviderUIForwardDelta*>(spawner->directionProvider.Get());
    ASSERT_NE(forward, nullptr);
    EXPECT_FLOAT_EQ(forward->radius, 0.3f);
    EXPECT_FLOAT_EQ(forward->steeringAngleMax, 90);
}

TEST_F(InputUISpawnerTest, APointerDragOnTheSpawnedStickSteersTheController) {
    Make<InputWrapper::InputUISpawner>("InputUI");
    // The events take the full route through the dispatcher instead of calling the pad. The drag
    // covers 100 px, which is 0.1 of the shorter 1000 px side, so the stick is at full deflection.
    Engine::InputFeed::Pointer(Engine::PointerPhase::Down, {500, 1000});
    Engine::InputFeed::Pointer(Engine::PointerPhase::Drag, {500, 1100});  // one radius (0.1 of 1000 px) up
    Engine::InputFeed::Pointer(Engine::PointerPhase::Up, {500, 1100});
    // BeginFrame comes before the dispatch, which reads the frame's pointer events. The release is
    // in the same batch, so the expected (0, 1) also shows that letting go keeps the last
    // direction.
    Engine::Input::BeginFrame();
    Engine::UI::DispatchPointerEvents(Engine::Input::pointerEvents());
    ExpectVec(controller->Direction(), {0, 1});
}

TEST_F(InputUISpawnerTest, TheShippedAbsoluteZoneSteersFromItsZone) {
    // Set before the spawner exists, so the zone is the first provider spawned, not a replacement.
    controller->SetDirectionProviderIndex(2);
    auto* spawner = Make<InputWrapper::InputUISpawner>("InputUI");
    auto* zone = dynamic_cast<InputWrapper::InputProviderUIAbsoluteCenter*>(spawner->directionProvider.Get());
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(zone->canvasTransform.Get(), nullptr);
    // The zone: 400 px square centred at x 500, y 1000 - 600 = 400.
    zone->OnPointerStart(Engine::UI::PointerEventData{{700, 400}, 0});
    // Half of the 400 px side is 200 px, and the press at x 700 is 200 px right of the centre: 200
    // / 200 = 1.
    ExpectVec(zone->Direction(), {1, 0});
    // A press exactly on the centre has no offset and must give zero, replacing the direction of
    // the press before it.
    zone->OnPointerStart(Engine::UI::PointerEventData{{500, 400}, 0});
    ExpectVec(zone->Direction(), {0, 0});
}

}  // namespace
