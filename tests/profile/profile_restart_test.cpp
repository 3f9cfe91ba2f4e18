// The profile survives a restart: what one run writes (experience, statistics, owned skins, name and skin) is read
// back by the next run from the same data folder, with nothing held over in memory.
#include <gtest/gtest.h>

#include "foundation/save_prefs.h"
#include "profile/content_controller.h"
#include "profile/skins.h"
#include "profile/users.h"
#include "profile_fixture.h"

using Data::Score;
using Data::Statistics::UserStat;

namespace {

class ProfileRestartTest : public TestSupport::ProfileTest {};

struct FakeGameplay {
    Brimlark::Event<Gameplay::GameplayController*> OnInitialized;
};

TEST_F(ProfileRestartTest, ExperienceStatisticsAndOwnedSkinsAreReadBackInTheNextRun) {
    const std::string bought = Data::Skins::Skins::Instance()->AllSkins().back()->Name();
    std::string startingSkin;
    {
        // First run: the content unlocks give the starting skins, a match is played and paid.
        FakeGameplay gameplay;
        Gameplay::ContentController::Instance()->Init(gameplay);
        gameplay.OnInitialized.Invoke(nullptr);
        Data::User& local = *Data::Users::Instance()->Local();
        startingSkin = local.Skin()->Name();
        local.SetName("Zed");
        local.Statistics().Log(UserStat::GameStart);
        local.Statistics().Log(UserStat::Kill, 3);
        local.Statistics().Log(UserStat::ScoreMax, 57);
        local.Statistics().LogSkinKindUsed(Data::Skins::Skins::Instance()->Kinds().front());
        local.Statistics().Save();
        local.SetScore(Score::Experience, 250);
        const auto* skin = Data::Skins::Skins::Instance()->FindByName(bought);
        local.Own(skin);
        local.SetSkin(skin);
    }

    NewRun();  // everything in memory is gone; the data folder stays

    Data::User& local = *Data::Users::Instance()->Local();
    EXPECT_EQ(local.GetScore(Score::Experience), 250);
    EXPECT_EQ(local.Rank(), Data::Users::Instance()->ExperienceToRank(250));
    EXPECT_EQ(local.Statistics().Get(UserStat::Session), 2);
    EXPECT_EQ(local.Statistics().Get(UserStat::GameStart), 1);
    EXPECT_EQ(local.Statistics().Get(UserStat::Kill), 3);
    EXPECT_EQ(local.Statistics().Get(UserStat::ScoreMax), 57);
    EXPECT_EQ(local.Statistics().GetSkinKindUsed(Data::Skins::Skins::Instance()->Kinds().front()), 1);
    EXPECT_EQ(local.Name(), "Zed");
    EXPECT_EQ(local.Skin(), Data::Skins::Skins::Instance()->FindByName(bought));
    EXPECT_TRUE(local.IsOwned(Data::Skins::Skins::Instance()->FindByName(startingSkin)));
    EXPECT_TRUE(local.IsOwned(local.Skin()));
    // The experience was stored protected: nothing under its plain name.
    EXPECT_FALSE(Brimlark::SavePrefs::HasKey("Users_Local_Experience"));
}

}  // namespace
