// Fullscreen keeps the portrait picture: the largest picture of the window's shape stands in the middle of the
// display with black bars beside it, the overlay and the pointer follow it, and going back to the window restores its
// size and the full picture. Under Xvfb there is no window manager, so the window covers the display itself. The
// fitting of the picture is checked without a display; the rest is skipped, saying why, when there is none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"
#include "support/test_window.h"

using namespace Engine;

namespace {

TEST(PortraitPictureTest, TheLargestPictureOfTheShapeStandsInTheMiddle) {
    struct Case {
        int width, height;
        float aspect;
        PictureRect expected;
    } cases[] = {
        {1280, 1024, 0.5625f, {352, 0, 576, 1024}},  // a landscape display: bars left and right
        {1920, 1080, 0.5625f, {656, 0, 608, 1080}},
        {540, 960, 0.5625f, {0, 0, 540, 960}},     // the window's own shape fills it
        {540, 1200, 0.5625f, {0, 120, 540, 960}},  // taller than the picture: bars above and below
        {800, 600, 0, {0, 0, 800, 600}},           // no shape: the whole drawable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(PortraitPicture(c.width, c.height, c.aspect), c.expected);
    }
}

class WindowFullscreenTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WindowSettings settings;
        settings.vsync = false;
        if (const std::string why = TestSupport::OpenTestWindow(settings); !why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override {
        Window::Close();
        EngineTest::TearDown();  // the screen back to the headless size, the input emptied
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Runtime::Frame(1.0f / 60);
            Window::Present();
        }
    }
    /// The pixel at (x, y) from the lower left of the window's frame just drawn.
    static glm::ivec3 WindowPixel(int x, int y) {
        unsigned char p[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
};

TEST_F(WindowFullscreenTest, ThePortraitPictureIsPillarboxedAndTheWindowComesBack) {
    GameObject* object = GameObject::Create("Camera");
    object->SetTag("MainCamera");
    object->AddComponent<Camera>()->backgroundColor = {1, 0, 0, 1};
    ASSERT_EQ(Screen::width(), 540);
    ASSERT_EQ(Screen::height(), 960);

    Window::SetFullscreen(true);
    Frames(3);
    ASSERT_TRUE(Window::fullscreen());
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    const PictureRect picture = PortraitPicture(mode.w, mode.h, 540.0f / 960.0f);
    EXPECT_EQ(Screen::width(), picture.width);
    EXPECT_EQ(Screen::height(), picture.height);
    EXPECT_EQ(Screen::originX(), picture.x);
    EXPECT_EQ(Screen::originY(), picture.y);
    ASSERT_GT(picture.x, 0) << "the display under test is not wider than a portrait picture";

    // Drawn: black bars, the picture in the middle, the overlay's text inside it.
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(WindowPixel(picture.x / 2, mode.h / 2), glm::ivec3(0, 0, 0));
    EXPECT_EQ(WindowPixel(mode.w - picture.x / 2, mode.h / 2), glm::ivec3(0, 0, 0));
    EXPECT_EQ(WindowPixel(mode.w / 2, mode.h / 2), glm::ivec3(255, 0, 0));
    EXPECT_EQ(WindowPixel(picture.x + 2, 2), glm::ivec3(255, 0, 0));
    Overlay::DrawRect({0, 0}, {40, 40}, {1, 1, 1, 1});
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(WindowPixel(picture.x + 20, picture.y + 20), glm::ivec3(255, 255, 255)) << "the overlay left the picture";
    EXPECT_EQ(WindowPixel(picture.x - 20, picture.y + 20), glm::ivec3(0, 0, 0));
    Window::Present();

    // A click 10 px into the picture's lower left is at (10, 20) of the picture.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = picture.x + 10;
    click.button.y = mode.h - 1 - picture.y - 20 + 1;
    SdlInput::HandleEvent(click);
    Runtime::Frame(1.0f / 60);
    EXPECT_NEAR(Input::pointerPosition().x, 10, 1);
    EXPECT_NEAR(Input::pointerPosition().y, 20, 1);

    Window::SetFullscreen(false);
    Frames(3);
    EXPECT_FALSE(Window::fullscreen());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::originX(), 0);
    EXPECT_EQ(Screen::originY(), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(WindowPixel(270, 480), glm::ivec3(255, 0, 0)) << "the picture fills the window again";
}

}  // namespace
