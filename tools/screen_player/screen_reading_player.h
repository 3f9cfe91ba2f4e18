#pragma once
// ScreenReadingPlayer: a player that knows only what the screen shows. Each frame it reads the crowds' badges off the
// HUD (where each sits on the screen, whether it is on screen, the size and nickname it shows; its own is the one with
// the ring) and finds the wanderers where the camera draws them (the characters in the grey of the
// creeps), then pushes the steering stick away from badges bigger than its own and toward wanderers and smaller
// badges, as a thumb on the stick would.
//
//   ScreenReadingPlayer player(creepColour);   // the steering input from its first look on
//   ... after every frame: player.Look();
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "input/i_input_direction_provider.h"

namespace Tools {

/// A crowd's badge as it shows: its middle in screen pixels (origin bottom left), the size it reads.
struct SeenBadge {
    glm::vec2 position{0};
    bool onScreen = false;
    int size = 0;
    std::string nickname;
    bool own = false;
};

/// What one look at the screen found.
struct SeenScreen {
    glm::vec2 screenSize{0};
    std::optional<SeenBadge> own;
    std::vector<SeenBadge> others;
    std::vector<glm::vec2> wanderers;  // screen pixels
};

/// Reads the screen of the running match (nothing before the HUD and the main camera are up).
SeenScreen LookAtScreen(const glm::vec4& wandererColour);

/// The stick's push for what was seen: length 1, or zero when nothing calls for a move.
glm::vec2 ChooseDirection(const SeenScreen& seen);

class ScreenReadingPlayer : public InputWrapper::IInputDirectionProvider {
public:
    explicit ScreenReadingPlayer(glm::vec4 wandererColour) : _wandererColour(wandererColour) {}
    ScreenReadingPlayer(const ScreenReadingPlayer&) = delete;
    ScreenReadingPlayer& operator=(const ScreenReadingPlayer&) = delete;
    ~ScreenReadingPlayer() override;

    /// Looks at the screen and sets the stick (the last push while nothing calls for a move); makes itself the
    /// steering input when another one is in use.
    void Look();
    /// What the last look found.
    const SeenScreen& Seen() const { return _seen; }
    glm::vec2 Direction() const override { return _direction; }

private:
    glm::vec4 _wandererColour;
    SeenScreen _seen;
    glm::vec2 _direction{0, 1};
};

}  // namespace Tools
