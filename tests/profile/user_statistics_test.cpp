// Statistics: counting, the best score, match baselines, kind usage, and the local counters across launches.
#include <gtest/gtest.h>

#include "foundation/save_prefs.h"
#include "profile/local_user_statistics.h"
#include "profile/user_simple.h"
#include "profile/user_statistics.h"
#include "profile_fixture.h"

using Brimlark::SavePrefs;
using Data::Statistics::LocalUserStatistics;
using Data::Statistics::UserStat;
using Data::Statistics::UserStatistics;

namespace {

class UserStatisticsTest : public TestSupport::ProfileTest {
protected:
    // One announcement of OnChanged as it was received, so that tests can check the number, order
    // and totals of the announcements.
    struct Change {
        UserStat type;
        int total;
        Engine::Object* info;
    };
    // Call this before the logging or Init that is to be observed, because earlier changes are not
    // replayed. The listener lives as long as _connection holds it, and _connection holds one at a
    // time.
    void Record(UserStatistics& statistics) {
        _connection = statistics.OnChanged.AddListener([this](UserStat type, int total, Engine::Object* info) {
            changes.push_back({type, total, info});
        });
    }
    std::vector<Change> changes;

private:
    Brimlark::ScopedConnection _connection;
};

TEST_F(UserStatisticsTest, LogAddsAndAnnouncesTheNewTotal) {
    UserStatistics statistics;
    Record(statistics);
    EXPECT_EQ(statistics.Get(UserStat::Kill), 0);
    // Log adds 1 when no amount is given and returns the new total, not the amount: 0 + 1 = 1,
    // then 1 + 2 = 3.
    EXPECT_EQ(statistics.Log(UserStat::Kill), 1);
    EXPECT_EQ(statistics.Log(UserStat::Kill, 2), 3);
    EXPECT_EQ(statistics.Log(UserStat::PlaceSumm, 0), 0);  // a first place adds nothing but is still announced
    // Three Log calls give three announcements. The Get call before them adds none.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1].total, 3);
    EXPECT_EQ(changes[2].type, UserStat::PlaceSumm);
}

TEST_F(UserStatisticsTest, ScoreMaxKeepsTheLargestValue) {
    UserStatistics statistics;
    Record(statistics);
    statistics.Log(UserStat::ScoreMax, 40);
    // ScoreMax is merged by maximum and not by sum: 25 after 40 leaves 40, and 41 replaces it. The
    // lower value is still announced, with the kept total of 40, so listeners cannot take an
    // announcement as a new record.
    EXPECT_EQ(statistics.Log(UserStat::ScoreMax, 25), 40);
    EXPECT_EQ(statistics.Get(UserStat::ScoreMax), 40);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].total, 40);
    EXPECT_EQ(changes[1].total, 40);
    EXPECT_EQ(statistics.Log(UserStat::ScoreMax, 41), 41);
}

TEST_F(UserStatisticsTest, BaselinesGiveTheGainOfTheMatch) {
    UserStatistics statistics;
    EXPECT_EQ(statistics.GetChange(UserStat::Kill), 0);
    // CaptureChange returns the gain since the last baseline and then moves the baseline to the
    // present total. Here both are 0. After two kills it returns 2 and sets the baseline to 2, so
    // the next GetChange is 2 - 2 = 0.
    EXPECT_EQ(statistics.CaptureChange(UserStat::Kill), 0);
    statistics.Log(UserStat::Kill);
    statistics.Log(UserStat::Kill);
    EXPECT_EQ(statistics.GetChange(UserStat::Kill), 2);
    EXPECT_EQ(statistics.GetChange(UserStat::Kill), 2);  // reading leaves the baseline alone
    EXPECT_EQ(statistics.CaptureChange(UserStat::Kill), 2);
    EXPECT_EQ(statistics.GetChange(UserStat::Kill), 0);
    // A baseline taken before anything was logged counts from 0.
    statistics.CaptureChange(UserStat::EnergyGain);
    statistics.Log(UserStat::EnergyGain, 3);
    EXPECT_EQ(statistics.GetChange(UserStat::EnergyGain), 3);
}

TEST_F(UserStatisticsTest, KindUsageCountsByKindName) {
    UserStatistics statistics;
    Data::Skins::Kind runner;
    runner.name = "runner";
    // A second object with the same name reads the count logged through the first, so usage
    // belongs to the name and not to the address of the Kind. A null kind counts nothing and reads
    // as 0.
    Data::Skins::Kind sameName;
    sameName.name = "runner";
    EXPECT_EQ(statistics.GetSkinKindUsed(&runner), 0);
    EXPECT_EQ(statistics.LogSkinKindUsed(&runner), 1);
    EXPECT_EQ(statistics.GetSkinKindUsed(&sameName), 1);
    EXPECT_EQ(statistics.LogSkinKindUsed(nullptr), 0);
    EXPECT_EQ(statistics.GetSkinKindUsed(nullptr), 0);
}

TEST_F(UserStatisticsTest, FirstAndSecondLaunch) {
    {
        LocalUserStatistics statistics;
        // Recording starts before Init because Init itself counts the session, and that is the one
        // change expected below.
        Record(statistics);
        statistics.Init();
        EXPECT_EQ(statistics.Get(UserStat::Session), 1);
        // The other counters are walked by number, 1 to 11. Session lies outside that range, as it
        // already reads 1.
        for (int stat = 1; stat <= 11; ++stat) EXPECT_EQ(statistics.Get(static_cast<UserStat>(stat)), 0) << stat;
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].type, UserStat::Session);
        const std::string date = SavePrefs::Get<std::string>("first_launch", "");
        EXPECT_EQ(date, LocalUserStatistics::UtcDateText());
        EXPECT_EQ(date.size(), 8u);
        statistics.Log(UserStat::GameStart);
        // The object ends with this block, so the totals that the second launch reads must come
        // from the store.
        statistics.Save();
    }
    // The first launch was written at once; pretend it was long ago to see that it stays.
    SavePrefs::Set<std::string>("first_launch", "20200131");
    // The altered date has to be on disk before NewRun, which drops what is held in memory.
    SavePrefs::Save();
    NewRun();
    LocalUserStatistics statistics;
    statistics.Init();
    // The stored 1 plus the session counted by this Init. A new run continues the counters and
    // does not start them again.
    EXPECT_EQ(statistics.Get(UserStat::Session), 2);
    EXPECT_EQ(statistics.Get(UserStat::GameStart), 1);
    EXPECT_EQ(SavePrefs::Get<std::string>("first_launch", ""), "20200131");
}

TEST_F(UserStatisticsTest, StoredArraysPairUpToTheShorterOne) {
    // Keys and values are matched by position: 5 gets 4 and 7 gets 6, while 9 has no value. In the
    // same way "runner" gets 3 and the count 8 has no name.
    SavePrefs::Set<std::vector<int>>("PlayerStatistics_keys", {5, 7, 9});
    SavePrefs::Set<std::vector<int>>("PlayerStatistics_values", {4, 6});
    SavePrefs::Set<std::vector<std::string>>("PlayerStatistics_Kinds", {"runner"});
    SavePrefs::Set<std::vector<int>>("PlayerStatistics_KindsCount", {3, 8});
    LocalUserStatistics statistics;
    statistics.Init();
    EXPECT_EQ(statistics.Get(UserStat::Kill), 4);
    EXPECT_EQ(statistics.Get(UserStat::MobTaken), 6);
    Data::Skins::Kind runner;
    runner.name = "runner";
    EXPECT_EQ(statistics.GetSkinKindUsed(&runner), 3);
}

TEST_F(UserStatisticsTest, StoredArraysOfAnotherFormReadAsEmptyAndAreKeptAsTheyWere) {
    // A plain number is stored where a list is expected. Init treats it as no counters, so the
    // session count starts from 0 and becomes 1.
    SavePrefs::SetInt("PlayerStatistics_keys", 5);
    LocalUserStatistics statistics;
    statistics.Init();
    EXPECT_EQ(statistics.Get(UserStat::Session), 1);
    EXPECT_TRUE(Logged("warning: The stored profile entry \"PlayerStatistics_keys\""));
    // Saving the statistics leaves the entry it could not read as it was, and says that the save is incomplete.
    EXPECT_FALSE(statistics.Save());
    // Reading after a new run checks the stored data itself and not a value still in memory.
    NewRun();
    EXPECT_EQ(SavePrefs::GetInt("PlayerStatistics_keys"), 5);
}

TEST_F(UserStatisticsTest, ABotsStatisticsAreNeverStored) {
    SavePrefs::Init();
    // The version is noted after Init and compared after the bot's Save. An equal number shows
    // that nothing was written to the store, whatever the key, and the HasKey check then names the
    // key that would matter.
    const int64_t version = SavePrefs::Version();
    Data::UserSimple bot("Bot", nullptr, nullptr);
    bot.Statistics().Log(UserStat::Kill, 3);
    bot.Statistics().Save();
    EXPECT_EQ(SavePrefs::Version(), version);
    EXPECT_FALSE(SavePrefs::HasKey("PlayerStatistics_keys"));
}

}  // namespace
