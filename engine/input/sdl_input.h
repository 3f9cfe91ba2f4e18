#pragma once
// For the window (engine/platform): turns SDL's events and sensors into the input manager's queue. Mouse buttons act
// as one touch (pointer 0), fingers as pointers 1.., the left stick of the first gamepad as the axes' stick.
union SDL_Event;

namespace Engine {

class SdlInput {
public:
    /// Opens the game controllers and motion sensors already connected (needs SDL's game controller and sensor
    /// subsystems).
    static void OpenDevices();
    static void CloseDevices();
    /// How window coordinates map to screen pixels: the drawable size over the window size, the window height in
    /// window coordinates (SDL's y runs down; ours runs up), and where the picture stands in the drawable (pixels
    /// from its lower left, Screen::originX/Y) with the drawable's size; a pillarboxed picture's pointer positions
    /// are then the picture's own.
    static void SetWindowMapping(float scaleX, float scaleY, int windowHeight, int originX = 0, int originY = 0,
                                 int drawableWidth = 0, int drawableHeight = 0);
    /// Queues what an event means for input; other events are ignored.
    static void HandleEvent(const SDL_Event& event);
    /// Queues the current sensor readings (once per frame, before Input::BeginFrame).
    static void PollSensors();
};

}  // namespace Engine
