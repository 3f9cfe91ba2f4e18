// Users: generated and predefined nicknames, ranks and the experience table, scores and their limits, owned skins,
// the local user's name and skin, bots, the checks of the file and the shipped asset.
#include <gtest/gtest.h>

#include <algorithm>

#include <regex>
#include <set>

#include "foundation/save_prefs.h"
#include "profile/users.h"
#include "profile_fixture.h"

using Brimlark::SavePrefs;
using Data::Score;
using Data::Users;

namespace {

class UsersTest : public TestSupport::ProfileTest {
protected:
    // The base set-up comes first, as it prepares the fresh profile in which this catalogue is
    // installed. The skins are chosen for the tests below: "Crim" is a prefix of "Crimson",
    // Crimson is the red used as the local colour, and Gold alone belongs to the second kind.
    void SetUp() override {
        ProfileTest::SetUp();
        MakeSkins({{"kinds", {{{"name", "first"}}, {{"name", "second"}}}},
                   {"skins",
                    {SkinJson("Crimson", "first", {1, 0, 0}), SkinJson("Crim", "first", {0, 0, 1}),
                     SkinJson("Lime", "first", {0, 1, 0}), SkinJson("Gold", "second", {1, 0.8f, 0})}}});
    }
    // Installs a users asset for the test. The default table puts rank 1 at 0, rank 2 at 100 and
    // rank 3 at 250 experience, and the worked numbers below rest on it.
    Users& Make(std::vector<std::string> nicknames = {"Ann", "Bo", "Cy"}, std::vector<int> ranks = {0, 100, 250}) {
        return MakeUsers({{"predefinedNicknames", nicknames}, {"experienceForRanks", ranks}});
    }
    // Looks in the catalogue installed at the time of the call, so the pointer is only meaningful
    // while that catalogue stays installed.
    const Data::Skins::Skin* SkinNamed(const char* name) { return Data::Skins::Skins::Instance()->FindByName(name); }
};

TEST_F(UsersTest, GeneratedNicknamesHaveFourUpperCaseDigits) {
    // The first digit is never 0, which leaves 15 * 16 * 16 * 16 = 61440 names.
    const std::regex form("Player#[1-9A-F][0-9A-F]{3}");
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = Users::GeneratedNickname();
        EXPECT_TRUE(std::regex_match(name, form)) << name;
        seen.insert(name);
    }
    // Repeats are allowed, as names are drawn and not dealt. With an even draw about 1970 of 2000
    // would differ, so 1000 leaves wide room for chance.
    EXPECT_GT(seen.size(), 1000u);
}

TEST_F(UsersTest, PredefinedNicknamesComeRoundInOneShuffledCycle) {
    Users& users = Make();
    std::vector<std::string> first, second;
    for (int i = 0; i < 3; ++i) first.push_back(users.RandomNickname());
    for (int i = 0; i < 3; ++i) second.push_back(users.RandomNickname());
    // The order is shuffled once and then repeated. Equal rounds show that the list is not
    // shuffled again between them, and the set below shows that one round uses each name once.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"Ann", "Bo", "Cy"}));
}

TEST_F(UsersTest, WithoutPredefinedNicknamesARandomNicknameIsGenerated) {
    // Only the nickname list is empty, the ranks keep their default. Bots from NextRandom fall
    // back to a generated name in the same way.
    Users& users = Make({});
    EXPECT_TRUE(std::regex_match(users.RandomNickname(), std::regex("Player#[0-9A-F]{4}")));
    EXPECT_TRUE(std::regex_match(users.NextRandom()->Name(), std::regex("Player#[0-9A-F]{4}")));
}

TEST_F(UsersTest, FakeNicknamesAreGeneratedLessOftenForAnExperiencedPlayer) {
    // With a single predefined name the other outcome is predictable: a result is either "Ann" or
    // a generated name.
    Users& users = Make({"Ann"});
    const std::regex generated("Player#.*");
    EXPECT_TRUE(std::regex_match(users.FakeNicknameWithDraw(0.49f), generated));
    // A draw below the limit generates a name, and a draw equal to it takes a predefined one. With
    // no game started the limit is 0.5.
    EXPECT_EQ(users.FakeNicknameWithDraw(0.5f), "Ann");
    // Nine started games bring the limit down to a tenth, 0.05, so 0.049 still generates and 0.05
    // does not. The count is read from the local user's statistics.
    users.Local()->Statistics().Log(Data::Statistics::UserStat::GameStart, 9);
    EXPECT_TRUE(std::regex_match(users.FakeNicknameWithDraw(0.049f), generated));
    EXPECT_EQ(users.FakeNicknameWithDraw(0.05f), "Ann");
}

TEST_F(UsersTest, RanksFollowTheExperienceTable) {
    Users& users = Make();
    struct Case {
        int experience, rank, vacant, delta;
    };
    // With 120 experience the rank is 2, the vacant part is 120 - 100 = 20 and the step to the
    // next rank is 250 - 100 = 150. At the last rank there is no next step, so the delta is 0,
    // while the vacant part keeps growing: 260 - 250 = 10.
    for (const Case& c : {Case{0, 1, 0, 100}, Case{99, 1, 99, 100}, Case{100, 2, 0, 150}, Case{120, 2, 20, 150},
                          Case{250, 3, 0, 0}, Case{260, 3, 10, 0}}) {
        users.Local()->SetScore(Score::Experience, c.experience);
        EXPECT_EQ(users.Local()->Rank(), c.rank) << c.experience;
        EXPECT_EQ(users.Local()->VacantExperience(), c.vacant) << c.experience;
        EXPECT_EQ(users.Local()->NextRankExperienceDelta(), c.delta) << c.experience;
    }
    // A rank outside the table is clamped to its ends, so -5 reads as the first rank and 99 as the
    // last.
    EXPECT_EQ(users.RankToExperience(-5), 0);
    EXPECT_EQ(users.RankToExperience(99), 250);
    // This delta looks back, unlike NextRankExperienceDelta: it is the step that led to the given
    // rank, 250 - 100 for rank 3. The first rank has no step before it and gives 0.
    EXPECT_EQ(users.RankToExperienceDelta(3), 150);
    EXPECT_EQ(users.RankToExperienceDelta(1), 0);
    // Ranks count from 1, and 0 is the answer for experience below the first entry of the table.
    EXPECT_EQ(users.ExperienceToRank(-1), 0);
}

TEST_F(UsersTest, ScoresAreClampedToTheirLimits) {
    Users& users = Make();
    auto bot = users.NextRandom();
    // The local user and a bot must keep the same limits, so both go through the same checks. The
    // variable bot keeps its user alive while the raw pointer is in use.
    for (Data::User* user : {users.Local(), bot.get()}) {
        std::vector<int> announced;
        // The listener writes to announced by reference. The connection is declared after the
        // vector, so it is destroyed first in each round and no call can reach a vector that is
        // gone.
        Brimlark::ScopedConnection c =
            user->OnScoreChanged.AddListener([&](Score, int value) { announced.push_back(value); });
        EXPECT_EQ(user->GetScore(Score::Experience), 0);
        user->SetScore(Score::Experience, 1'500'000'000);
        EXPECT_EQ(user->GetScore(Score::Experience), 999999999);
        user->SetScore(Score::Experience, -5);
        EXPECT_EQ(user->GetScore(Score::Experience), 0);
        // Listeners receive the clamped values, not the 1500000000 and -5 that were asked for.
        EXPECT_EQ(announced, (std::vector<int>{999999999, 0}));
    }
}

TEST_F(UsersTest, TheAssetSetsLimitsAndTheInitialValue) {
    // The initial value is what a profile without a stored score reads. A later SetScore is
    // clamped to the asset's own limits, so 0 becomes 10 and not 15.
    Users& limited = MakeUsers({{"scoreInfos", {{{"score", "Experience"}, {"limits", {10, 20}}, {"initial", 15}}}}});
    EXPECT_EQ(limited.Local()->GetScore(Score::Experience), 15);
    limited.Local()->SetScore(Score::Experience, 0);
    EXPECT_EQ(limited.Local()->GetScore(Score::Experience), 10);
}

TEST_F(UsersTest, TheLocalExperienceIsProtectedInTheStore) {
    Users& users = Make();
    users.Local()->SetScore(Score::Experience, 120);
    // The last argument of HasKey and GetInt selects the protected entry. A lookup without it must
    // not find the score.
    EXPECT_FALSE(SavePrefs::HasKey("Users_Local_Experience"));
    EXPECT_TRUE(SavePrefs::HasKey("Users_Local_Experience", true));
    EXPECT_EQ(SavePrefs::GetInt("Users_Local_Experience", 0, true), 120);
}

TEST_F(UsersTest, AnUnreadableExperienceIsToldOnceReadsAsInitialAndIsNeverWrittenOver) {
    Users& users = Make();
    // A protected entry is kept under the SHA256 of its plain name. Knowing that key lets the test
    // replace the stored bytes directly.
    const std::string entryKey = Brimlark::Crypto::Crypto::SHA256("Users_Local_Experience");
    // Round brackets matter here: they make 16 bytes of value 1, where braces would make a list of
    // the two bytes 16 and 1.
    const Brimlark::Crypto::Bytes damaged(16, 1);
    SavePrefs::Set<Brimlark::Crypto::Bytes>(entryKey, damaged);
    // Two reads in a row, because the message must appear once and not once per read. The count of
    // log lines below checks it.
    EXPECT_EQ(users.Local()->GetScore(Score::Experience), 0);
    EXPECT_EQ(users.Local()->GetScore(Score::Experience), 0);
    EXPECT_EQ(
        std::count_if(logLines.begin(), logLines.end(),
                      [](const std::string& line) { return line.find("Users_Local_Experience") != std::string::npos; }),
        1);
    // The game goes on with the value in memory; the stored bytes stay as they were.
    users.Local()->SetScore(Score::Experience, 40);
    EXPECT_EQ(users.Local()->GetScore(Score::Experience), 40);
    EXPECT_TRUE(Logged("error: The stored profile entry \"Users_Local_Experience\""));
    // The value 40 existed in memory only. After a new run the entry must hold the damaged bytes
    // and not an encrypted 40.
    NewRun();
    EXPECT_EQ(SavePrefs::Get<Brimlark::Crypto::Bytes>(entryKey, {}), damaged);
}

TEST_F(UsersTest, SkinsAreOwnedByWholeNames) {
    Users& users = Make();
    Data::User& local = *users.Local();
    int owned = 0;
    Brimlark::ScopedConnection c = local.OnSkinOwned.AddListener([&](const Data::Skins::Skin*) { ++owned; });
    EXPECT_FALSE(local.IsOwned(SkinNamed("Crimson")));  // no list stored yet
    local.Own(SkinNamed("Crimson"));
    // Owning a skin twice changes nothing and is not announced, so the counter stays at 1.
    local.Own(SkinNamed("Crimson"));
    EXPECT_EQ(owned, 1);
    EXPECT_FALSE(local.IsOwned(SkinNamed("Crim")));  // a prefix of an owned name is not owned
    local.Own(SkinNamed("Crim"));
    EXPECT_TRUE(local.IsOwned(SkinNamed("Crim")));
    EXPECT_EQ(owned, 2);
    // The owned names are stored as one text joined by commas, in the order they were gained. A
    // plain text search for "Crim" would also hit "Crimson", which is why the lookup has to
    // compare whole entries.
    EXPECT_EQ(SavePrefs::Get<std::string>("Users_Local_OwnedSkins", ""), "Crimson,Crim");
}

TEST_F(UsersTest, ABlankNameRemovesTheStoredName) {
    Users& users = Make();
    Data::User& local = *users.Local();
    std::vector<std::string> announced;
    Brimlark::ScopedConnection c =
        local.OnNameChanged.AddListener([&](const std::string& name) { announced.push_back(name); });
    EXPECT_TRUE(std::regex_match(local.Name(), std::regex("Player#[0-9A-F]{4}")));
    local.SetName("Zed");
    EXPECT_EQ(local.Name(), "Zed");
    // Spaces and tabs alone count as blank, so the stored entry is removed and Name() goes back to
    // a generated name.
    local.SetName(" \t ");
    EXPECT_FALSE(SavePrefs::HasKey("Users_Local_Name"));
    EXPECT_TRUE(std::regex_match(local.Name(), std::regex("Player#[0-9A-F]{4}")));
    local.SetName("");
    // Listeners get the text passed to SetName, even when it is blank and Name() then returns
    // something else. Clearing a name that is already cleared is announced too.
    EXPECT_EQ(announced, (std::vector<std::string>{"Zed", " \t ", ""}));
}

TEST_F(UsersTest, TheFirstSkinIsAnOwnedSkinOfTheFirstKind) {
    Users& users = Make();
    Data::User& local = *users.Local();
    // Lime is third in the catalogue, so finding it shows that Crimson and Crim were passed over
    // for not being owned.
    local.Own(SkinNamed("Lime"));
    local.Own(SkinNamed("Gold"));  // owned, but of the second kind
    const Data::Skins::Skin* chosen = nullptr;
    // The listener must be in place before the first Skin() call. With nothing stored, that read
    // makes the choice, announces it and writes it to the store.
    Brimlark::ScopedConnection c = local.OnSkinChanged.AddListener([&](const Data::Skins::Skin* s) { chosen = s; });
    EXPECT_EQ(local.Skin(), SkinNamed("Lime"));
    EXPECT_EQ(chosen, SkinNamed("Lime"));
    EXPECT_EQ(SavePrefs::Get<std::string>("Users_Local_Skin", ""), "Lime");
    // The rule about the first kind applies to the automatic choice only. A skin set by hand may
    // be of another kind.
    local.SetSkin(SkinNamed("Gold"));
    EXPECT_EQ(local.Skin(), SkinNamed("Gold"));
}

TEST_F(UsersTest, AStoredSkinThatNoLongerExistsFallsBackWithoutLosingTheName) {
    Users& users = Make();
    users.Local()->Own(SkinNamed("Crimson"));
    // The name is written straight to the store, as SetSkin takes a skin of the catalogue and
    // "Retired" is not there.
    SavePrefs::Set<std::string>("Users_Local_Skin", "Retired");
    EXPECT_EQ(users.Local()->Skin(), SkinNamed("Crimson"));
    // Unlike the first choice of a skin, this fallback is not stored, so the saved name would
    // count again if the catalogue regained that skin.
    EXPECT_EQ(SavePrefs::Get<std::string>("Users_Local_Skin", ""), "Retired");
    EXPECT_TRUE(Logged("warning: Users: the stored skin \"Retired\""));
}

TEST_F(UsersTest, BotsAreFreshUsersWithCatalogueSkins) {
    Users& users = Make();
    // The reset names red as the local colour and has to come before the first bot. That leaves
    // Crim, Lime and Gold for three bots, hence three different skins below.
    Data::Skins::Skins::Instance()->ResetRandomColorSequence(glm::vec4(1, 0, 0, 1));
    std::set<std::string> skins;
    for (int i = 0; i < 3; ++i) {
        auto bot = users.NextRandom();
        ASSERT_NE(bot->Skin(), nullptr);
        EXPECT_NE(bot->Skin()->Name(), "Crimson");  // the local colour
        skins.insert(bot->Skin()->Name());
        // A bot wears its skin without owning it. Ownership and the worn skin are separate.
        EXPECT_FALSE(bot->IsOwned(bot->Skin()));
        bot->SetScore(Score::Experience, 300);
        // Bots use the same table as the local user: 300 is past 250, so the rank is 3.
        EXPECT_EQ(bot->Rank(), 3);
    }
    EXPECT_EQ(skins.size(), 3u);
    EXPECT_EQ(users.Local()->GetScore(Score::Experience), 0);  // bots change nothing of the local user
}

TEST_F(UsersTest, TheFileIsCheckedFieldByField) {
    struct Case {
        nlohmann::json json;
        std::string field;
    };
    // The table must start at 0 and rise strictly, and the error names the first entry that breaks
    // this: the second 100 in {0, 100, 100} is entry 2. An initial value is checked against the
    // limits even when the file gives none, so -1 is refused.
    const std::vector<Case> cases = {
        {{{"experienceForRanks", {0, 100, 100}}}, "experienceForRanks[2]"},
        {{{"experienceForRanks", {5, 100}}}, "experienceForRanks[0]"},
        {{{"experienceForRanks", nlohmann::json::array()}}, "experienceForRanks"},
        {{{"experienceForRanks", {0, -1}}}, "experienceForRanks[1]"},
        {{{"predefinedNicknames", {"Ann", ""}}}, "predefinedNicknames[1]"},
        {{{"scoreInfos", {{{"limits", {5, 1}}}}}}, "scoreInfos[0].limits"},
        {{{"scoreInfos", {{{"initial", -1}}}}}, "scoreInfos[0].initial"},
        {{{"scoreInfos", {{{"score", "Coins"}}}}}, "scoreInfos[0].score"},
    };
    for (const Case& c : cases) {
        // A separate object is loaded for each case and is not installed, so a refused file cannot
        // affect the next case or the shared instance.
        Users users;
        try {
            users.LoadFromJson(c.json);
            ADD_FAILURE() << c.field << ": no error";
        } catch (const std::runtime_error& e) {
            // The message must begin with the field and a colon, so "experienceForRanks:" for the
            // whole list is not confused with "experienceForRanks[2]:" for one entry.
            EXPECT_EQ(std::string(e.what()).rfind(c.field + ":", 0), 0u) << e.what();
        }
    }
}

TEST_F(UsersTest, TheShippedAssetHasNicknamesAndAboutThirtyRanks) {
    // Drops the four-skin catalogue installed by SetUp. No Make call follows, so Users::Instance()
    // gives the shipped asset.
    Data::Skins::Skins::Unload();
    Users* users = Users::Instance();
    ASSERT_NE(users, nullptr);
    const std::set<std::string> names(users->predefinedNicknames.begin(), users->predefinedNicknames.end());
    EXPECT_GE(names.size(), 100u);
    // The set removes duplicates, so equal sizes mean that no nickname is listed twice.
    EXPECT_EQ(names.size(), users->predefinedNicknames.size());
    EXPECT_GE(users->RankCount(), 25);
    EXPECT_LE(users->RankCount(), 35);
    EXPECT_EQ(users->RankToExperience(1), 0);
    // A fresh profile has no experience, and the table starts at 0, which makes the first rank 1
    // and not 0.
    EXPECT_EQ(users->Local()->Rank(), 1);
    EXPECT_EQ(users->GetScoreInfo(Score::Experience).Limits(), glm::ivec2(0, 999999999));
}

}  // namespace

TEST_F(UsersTest, AnUnnamedPlayerKeepsOneGeneratedNameForTheRunWithoutStoringIt) {
    Users& users = Make();
    Data::User& local = *users.Local();
    const std::string first = local.Name();
    EXPECT_TRUE(std::regex_match(first, std::regex("Player#[0-9A-F]{4}")));
    // The generated name is remembered in memory after the first read. Without that, a player
    // would appear under a new name at each read.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(local.Name(), first) << "read " << i;
    // Reading the name must not store it, so a later run still sees a player without a chosen
    // name.
    EXPECT_FALSE(SavePrefs::HasKey("Users_Local_Name"));
    // A chosen name takes over at once from the remembered generated one.
    local.SetName("Zed");
    EXPECT_EQ(local.Name(), "Zed");
}
