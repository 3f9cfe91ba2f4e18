#pragma once
// FinishScreen: the screen after a match: the outcome and the result table, one row per crowd in rating order with
// the experience its place pays. A tap on the play-again button, Space or the back key starts a new match on a fresh
// gameplay scene.
//
// Elements: "Title" (text), "Rows" (the rows' parent, typically a vertical layout), "PlayAgainButton" (with the text
// "PlayAgain").
#include <vector>

#include "engine/core/object.h"
#include "ui/abstract_screen.h"
#include "ui/element_factory.h"

namespace UI::Gameplay {
class LeaderboardRow;
}

namespace UI::Screens {

class FinishScreen : public AbstractScreen {
public:
    /// Makes one row under "Rows".
    ElementFactory rowPrefab;
    /// The rows of the last show, in rating order.
    std::vector<Gameplay::LeaderboardRow*> rows;

    void Init() override;
    /// The base show, then the outcome and the table of the match that has just finished.
    void Show(const ScreenArgs& args) override;
    /// A new match on a fresh gameplay scene.
    void PlayAgain();
    void OnBackPressed() override { PlayAgain(); }

    void Update() override;

private:
    void Fill();
    void ClearRows();
};

}  // namespace UI::Screens
