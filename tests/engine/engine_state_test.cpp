// A new run starts from an engine state as freshly made: after a run has played frames of a scene with physics bodies,
// 3D trigger volumes, a camera and a renderer, an audio listener, a pointer held on a canvas, window and queued input,
// an overlay line, random draws and a stored preference, EngineContext::Reset leaves every member of every area's
// state alike to a fresh EngineState's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine_state.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/storage_report.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/collider3d.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatch.h"
#include "support/physics_fixture.h"

namespace {

using namespace Engine;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

class EngineStateTest : public TestSupport::PhysicsTest {
protected:
    /// A short run touching every area of the engine state.
    void Play() {
        Templates::Register("Test/Crate", [](Transform*) { return GameObject::Create("crate"); });
        SceneManager::Register("Test/Yard", [] {});
        SceneManager::AddSceneLoadedListener([](Scene&) {});
        MakeBall("ball", {0, 3});
        MakeBall("other ball", {0.4f, 3.8f});
        MakeObject("floor", {0, 0})->AddComponent<BoxCollider2D>()->SetSize({10, 1});
        Templates::Instantiate("Test/Crate");
        GameObject* eye = GameObject::Create("eye");
        eye->AddComponent<Camera>();
        eye->AddComponent<AudioListener>();
        GameObject* box = MakeObject("box", {0, 6});
        box->AddComponent<MeshRenderer>();
        box->AddComponent<Collider3D>()->isTrigger = true;
        MakeObject("zone", {0, 6})->AddComponent<Collider3D>();
        HoldAPointerOnACanvas();
        Physics2D::SetQueriesHitTriggers(!Physics2D::queriesHitTriggers());
        Screen::SetSize(640, 480);
        Screen::SetTargetFrameRate(30);
        Graphics::lighting().ambient = 0.9f;
        Graphics::SetVisibilityWithoutGpu(false);
        Time::SetTimeScale(0.5f);
        InputFeed::Key(KeyCode::Space, true);
        InputFeed::Pointer(PointerPhase::Down, {12, 34});
        InputFeed::Text("go");
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        SdlInput::HandleEvent(press);
        PlayerPrefs::SetInt("test.level", 3);
        StorageReport::Warning("test: the disk is full");
        (void)Random::Range(0, 100);
        (void)Random::SideRange(0, 100);
        for (int frame = 0; frame < 5; ++frame) {
            Overlay::DrawText("frame " + std::to_string(frame), {10, 10}, 16, glm::vec4(1));
            Step();
        }
    }

    /// A finger that goes down on a canvas's raycast target and stays down: the canvas holds it.
    static void HoldAPointerOnACanvas() {
        auto* canvas = GameObject::Create("UI")->AddComponent<UI::Canvas>();
        UI::Image& target = canvas->root().Add<UI::Image>("Target");
        target.rect.StretchToParent();
        target.raycastTarget = true;
        canvas->Layout({640, 480});
        const PointerEvent down{PointerPhase::Down, 1, {100, 100}};
        UI::DispatchPointerEvents({&down, 1});
    }
};

TEST_F(EngineStateTest, ANewRunStartsFromAStateAlikeToAFreshOneInEveryArea) {
    Play();
    {
        const EngineState fresh;
        // Each area the run touched differs from a fresh state, so the comparison below sees every area.
        EXPECT_THAT(CurrentEngineState().DifferencesFrom(fresh),
                    UnorderedElementsAreArray({"storage report", "player prefs", "random", "time", "templates",
                                               "screen", "graphics", "render world", "overlay", "input",
                                               "pointer dispatch", "audio", "physics", "3D colliders", "runtime"}));
    }

    EngineContext::Reset();

    const EngineState fresh;
    EXPECT_THAT(CurrentEngineState().DifferencesFrom(fresh), IsEmpty());
}

}  // namespace
