#pragma once
// MainMenuScreen: the screen over the idle map before a match: the game's title and a line asking to tap; a tap on
// the screen (or Space) starts the match.
//
// Elements: "PlayButton" (a button, typically covering the screen); the texts are the layout's.
#include "ui/abstract_screen.h"

namespace UI::Screens {

class MainMenuScreen : public AbstractScreen {
public:
    void Init() override;
    /// Starts the match of the open gameplay scene (nothing when it has started already).
    void Play();

    void Update() override;
};

}  // namespace UI::Screens
