// A row of the result table: its cells, the winner's and the emptied crowd's badges, and an emptied bot crowd's row
// hidden after a won match.
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "match/game_mode_controller.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "profile/users.h"
#include "ui/leaderboard_row.h"

namespace {

using UI::Gameplay::LeaderboardRow;

// Fills result rows from crowds of different size, place and match result, and reads the cells
// back. The fixture builds the named elements by hand instead of loading the layout, and binds
// them to a row widget. A test sets the result on the game mode first and then calls Init, because
// whether the row is shown and which badge it wears depend on that result.
class LeaderboardRowTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        mode = Engine::GameObject::Create("mode")->AddComponent<Gameplay::GameModeController>();
    }
    // The two looks get different sprite numbers, 7 for the winner and 9 for the dead, so that a
    // test can tell which one was copied to the badge. Elements are found by name, so a new one
    // that the row needs must be added here too.
    LeaderboardRow* MakeRow() {
        auto& row = root.Add<Engine::UI::Element>("Row");
        row.Add<Engine::UI::Image>("Badge");
        auto& winner = row.Add<Engine::UI::Image>("BadgeWinerLook");
        winner.sprite = 7;
        winner.color = {1, 0.8f, 0, 1};
        auto& dead = row.Add<Engine::UI::Image>("BadgeDeadLook");
        dead.sprite = 9;
        dead.color = {0.5f, 0.5f, 0.5f, 1};
        for (const char* name : {"Place", "Nickname", "Score", "Kills", "Experience"}) row.Add<Engine::UI::Text>(name);
        for (const char* name : {"KillsVisible", "KillsNone", "AliveVisible", "DeadVisible"})
            row.Add<Engine::UI::Element>(name);
        row.Add<Engine::UI::Image>("Panel");
        row.Add<Engine::UI::Image>("TintDot");
        return MakeWidget<LeaderboardRow>("LeaderboardRow", [&](LeaderboardRow& r) { r.BindElements(row); });
    }
    // The cast is unchecked: the name must be one of the five text cells made in MakeRow.
    static std::string TextOf(const LeaderboardRow& row, const char* name) {
        return static_cast<const Engine::UI::Text*>(row.row->Find(name))->text();
    }
    Gameplay::GameModeController* mode = nullptr;
};

TEST_F(LeaderboardRowTest, ShowsTheCellsAndTheBadgeOfThePlace) {
    struct Case {
        const char* what;
        Gameplay::Outcome result;
        int size;
        int placeIndex;
        bool rowShown;
        bool badgeShown;
        Engine::UI::SpriteId badge;
        bool dead;
    };
    // The last row settles a clash: a crowd that is both empty and in first place wears the
    // winner's sprite 7, not 9, while still counting as dead. Where no badge is shown its sprite
    // is 0 and is not compared.
    const Case cases[] = {
        {"the winner", Gameplay::Outcome::Win, 30, 0, true, true, 7, false},
        {"a living crowd below first place", Gameplay::Outcome::Win, 12, 3, true, false, 0, false},
        {"an emptied crowd after a win", Gameplay::Outcome::Win, 0, 9, false, false, 0, true},
        {"an emptied crowd after a loss", Gameplay::Outcome::Lose, 0, 9, true, true, 9, true},
        {"an emptied crowd in first place after a loss", Gameplay::Outcome::Lose, 0, 0, true, true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mode->GameResult = c.result;
        Crowd* crowd = AddBotCrowd("rower");
        if (c.size > 0) Fill(*crowd, c.size);
        // The capture comes just before the single logged kill, and the Kills cell is expected to
        // show 1.
        crowd->Player()->User->Statistics().CaptureChange(Data::Statistics::UserStat::Kill);
        crowd->Player()->User->Statistics().Log(Data::Statistics::UserStat::Kill, 1);
        LeaderboardRow* row = MakeRow();
        // The place is passed in, so rows left over from earlier cases do not matter: index 3
        // shows "4" although this is only the second row made.
        row->Init(*crowd, 34, c.placeIndex);
        EXPECT_EQ(row->gameObject().activeSelf(), c.rowShown);
        // A hidden row ends its case here, so its cells are not checked.
        if (!c.rowShown) continue;
        EXPECT_EQ(TextOf(*row, "Place"), std::to_string(c.placeIndex + 1));
        EXPECT_EQ(TextOf(*row, "Nickname"), "rower");
        EXPECT_EQ(TextOf(*row, "Score"), std::to_string(c.size));
        EXPECT_EQ(TextOf(*row, "Kills"), "1");
        EXPECT_EQ(TextOf(*row, "Experience"), "34");
        EXPECT_TRUE(row->killsVisible->active());
        EXPECT_FALSE(row->killsNone->active());
        EXPECT_EQ(row->aliveVisible->active(), !c.dead);
        EXPECT_EQ(row->deadVisible->active(), c.dead);
        EXPECT_EQ(row->badge->active(), c.badgeShown);
        if (c.badgeShown) {
            EXPECT_EQ(row->badge->sprite, c.badge);
        }
        EXPECT_EQ(static_cast<Engine::UI::Image*>(row->panel)->color, row->colorCommon);
    }
}

// Init is called without a place, so the row takes its own position: the second row has index 1
// and shows "2". No kill was logged, which also covers the "no kills" element that the table above
// leaves untested.
TEST_F(LeaderboardRowTest, TheLocalPlayersRowStandsOutAndAPlaceLeftOutIsTheRowsIndex) {
    Fill(*crowds->LocalPlayerCrowd(), 5);
    MakeRow();  // an earlier row
    LeaderboardRow* row = MakeRow();
    row->Init(*crowds->LocalPlayerCrowd(), 20);
    EXPECT_EQ(TextOf(*row, "Place"), "2");
    EXPECT_EQ(static_cast<Engine::UI::Image*>(row->panel)->color, row->colorLocalPlayer);
    EXPECT_FALSE(row->killsVisible->active());
    EXPECT_TRUE(row->killsNone->active());
}

}  // namespace
