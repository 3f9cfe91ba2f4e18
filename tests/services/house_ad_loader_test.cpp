// The house ads' loader against the development promotion database: the draw of the entries, and what the database
// may hold that the loader must refuse (bad counts, names that would leave the data folder, other schemes, missing
// entries, a server that stalls).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "services/cross_prom_options.h"
#include "services/house_ad_loader.h"
#include "support/house_ads_fixture.h"

namespace {

using Services::CrossPromOptions;
using Services::HouseAdLoader;

// Runs a HouseAdLoader against the fixture's development server. The tests put a database on the
// server, start a loader, run frames until it has built its list, and then look at the options,
// the log and the server's request counts. The options outlive each loader, so a test that starts
// several clears the list between them.
class HouseAdLoaderTest : public TestSupport::HouseAdsTest {
protected:
    // Fills in the loader's fields before any frame runs, and leaves running frames to the caller.
    // A test can therefore still change a setting or the address on the returned loader.
    HouseAdLoader* StartLoader(int numOfAds = 4) {
        Engine::GameObject* object = Engine::GameObject::Create("HouseAds");
        auto* loader = object->AddComponent<HouseAdLoader>();
        loader->numOfAds = numOfAds;
        loader->m_option = &options;
        loader->settings = Services::HouseAdSettings{};
        // Two seconds bound each connection and read, so a server that does not answer fails a
        // test soon.
        loader->settings->http.connectTimeoutMs = 2000;
        loader->settings->http.readTimeoutMs = 2000;
        loader->uri = server->Address();
        loader->onBuilt = [this] { ++built; };
        return loader;
    }
    /// Runs frames until the loader has built the list or given up reading.
    int RunLoader(HouseAdLoader& loader) {
        // Returns the number of frames run. The second condition ends the wait on a logged
        // failure, so it does not rest on Built() alone.
        return RunFramesUntil([&] { return loader.Built() || (logLines.size() > 0 && GaveUp()); });
    }
    bool GaveUp() const { return Logged("no games are promoted") || Logged("could not be read"); }

    CrossPromOptions options;
    int built = 0;
};

TEST_F(HouseAdLoaderTest, TenEntriesGiveFourDistinctOfTheFirstNine) {
    ServeSample(10, false);
    // The sample's count is entries + 1; the layout's count of 10 names native1 ... native10.
    nlohmann::json database = Tools::SampleDatabase(server->Address(), 10);
    // The database holds native10, but a count of 10 means the draw runs from 1 to 9. An entry
    // that exists and must not be drawn shows the upper bound is exclusive.
    database["addtype"]["native"] = "10";
    server->SetDatabase(database);
    std::set<int> everDrawn;
    for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // Fixes the random sequence for this round, so the seed printed on a failure leads back to
        // the same draw.
        Engine::Random::InitState(seed);
        options.m_PromoGamesList.clear();
        HouseAdLoader* loader = StartLoader();
        RunFramesUntil([&] { return loader->Built(); });
        ASSERT_TRUE(loader->Built()) << "seed " << seed;
        EXPECT_EQ(loader->natives, 10);
        const std::set<int> drawn(loader->usedN.begin(), loader->usedN.end());
        // A set drops duplicates, so a size of 4 means that four different entries were drawn.
        EXPECT_EQ(drawn.size(), 4u) << "seed " << seed;
        for (const int k : drawn) EXPECT_TRUE(k >= 1 && k <= 9) << "native" << k << " drawn, seed " << seed;
        everDrawn.insert(drawn.begin(), drawn.end());
        ASSERT_EQ(options.m_PromoGamesList.size(), 4u);
        // The list keeps the order of the draw, whatever order the entries' answers arrive in:
        // position i must hold the game of usedN[i].
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(options.m_PromoGamesList[i].m_Name, "SampleGame" + std::to_string(loader->usedN[i]));
        EXPECT_EQ(options.m_PromoGamesList[0].m_PackageID, "com.sample.game" + std::to_string(loader->usedN[0]));
        EXPECT_EQ(Engine::PlayerPrefs::GetString(CrossPromOptions::LastAddedKey()),
                  options.m_PromoGamesList.back().m_Name);
        Engine::GameObject::Destroy(&loader->gameObject());
        Engine::Runtime::Frame(1.0f / 60);
    }
    EXPECT_EQ(everDrawn.count(10), 0u);
    // The server's own count shows that the excluded entry was not even asked for, which the
    // finished list could not tell.
    EXPECT_EQ(server->RequestsFor("/native10/name.json"), 0);
}

TEST_F(HouseAdLoaderTest, CountsThatCannotBeDrawnFromLoadWhatThereIs) {
    struct Case {
        nlohmann::json count;
        size_t games;
        const char* logged;
    };
    // A count stands for one entry fewer, so "1" leaves none and "3" leaves 2, fewer than the 4
    // wanted, and both are drawn. The JSON number 5 leaves exactly 4. The twenty digits are all
    // digits yet too large for the loader's whole number, and are refused like "abc".
    const Case cases[] = {
        {"abc", 0, "not a whole number"},
        {"4.5", 0, "not a whole number"},
        {"99999999999999999999", 0, "not a whole number"},
        {nullptr, 0, "missing, not a whole number"},
        {"1", 0, "there are no entries to draw"},
        {"-7", 0, "there are no entries to draw"},
        {"3", 2, "2 entries for 4 draws; drawing 2"},
        {5, 4, ""},  // a number rather than a text is read as its digits
    };
    for (const Case& c : cases) {
        // RunLoader stops on messages in the log, so a line left from the previous case would end
        // the wait before this loader had done anything.
        logLines.clear();
        options.m_PromoGamesList.clear();
        nlohmann::json database = Tools::SampleDatabase(server->Address(), 5);
        database["addtype"]["native"] = c.count;
        server->SetDatabase(database);
        HouseAdLoader* loader = StartLoader();
        const int frames = RunLoader(*loader);
        // RunLoader gives back its frame count, and 3000 or more is taken as a loader that neither
        // built its list nor gave up.
        EXPECT_LT(frames, 3000) << c.count.dump() << ": the loader never finished";
        EXPECT_EQ(options.m_PromoGamesList.size(), c.games) << c.count.dump();
        // An empty text means that the case expects no particular message, as for the usable count
        // of 5.
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.count.dump();
        }
        Engine::GameObject::Destroy(&loader->gameObject());
        Engine::Runtime::Frame(1.0f / 60);
    }
}

TEST_F(HouseAdLoaderTest, AHugeCountWithMissingEntriesSkipsThemAfterThreeRetries) {
    nlohmann::json database = Tools::SampleDatabase(server->Address(), 3);
    // The largest 32-bit int, so the draw covers 1 to 2147483646 while only three entries exist.
    // Listing every candidate before drawing would take gigabytes of memory, and almost any pair
    // drawn has no data behind it.
    database["addtype"]["native"] = "2147483647";
    server->SetDatabase(database);
    HouseAdLoader* loader = StartLoader(2);
    RunFramesUntil([&] { return loader->Built(); });
    ASSERT_TRUE(loader->Built()) << "the build routine waited for ever";
    // Skipped entries count as finished, so the list is still built, and its callback runs once
    // and not once per entry.
    EXPECT_EQ(built, 1);
    // Entries past native3 hold nothing: each of their values was read once and again three times.
    for (const int k : loader->usedN)
        if (k > 3) {
            EXPECT_EQ(server->RequestsFor("/native" + std::to_string(k) + "/name.json"), 4) << k;
        }
    EXPECT_TRUE(Logged("after 3 retries"));
}

TEST_F(HouseAdLoaderTest, AnEntryAnswering404IsSkippedAndTheOthersLoad) {
    ServeSample(2, false);  // count 3: native1 and native2, both drawn with numOfAds 2
    // Only one of the entry's values fails. Its name can still be read, but an entry lacking any
    // value is dropped whole and the other game stays.
    server->MissingPath("/native1/vlink.json");
    HouseAdLoader* loader = StartLoader(2);
    RunFramesUntil([&] { return loader->Built(); });
    ASSERT_TRUE(loader->Built());
    ASSERT_EQ(options.m_PromoGamesList.size(), 1u);
    EXPECT_EQ(options.m_PromoGamesList[0].m_Name, "SampleGame2");
    EXPECT_EQ(server->RequestsFor("/native1/vlink.json"), 4);
    EXPECT_TRUE(Logged("native1/vlink: the server answered 404 after 3 retries; the entry native1 is skipped"));
}

TEST_F(HouseAdLoaderTest, HostileEntriesAreSkippedAndNothingIsWrittenOutsideTheTree) {
    struct Case {
        const char* name;
        const char* vlink;
        const char* playlink;
        const char* logged;
    };
    const std::string address = server->Address();
    // The cases keep c_str() pointers into this string, so it must outlive them and stay
    // unchanged.
    const std::string video = address + "/videos/x.mp4";
    // Each row has one bad value: the first seven a name, then a video link, then a store link.
    // The long name is 65 bytes, one over the limit. The first row climbs out of the tree towards
    // a name containing "escaped".
    const Case cases[] = {
        {"../../escaped", video.c_str(), "https://store.example.com/a", "holds \"..\""},
        {"a/b", video.c_str(), "https://store.example.com/a", "path separator"},
        {"a\\b", video.c_str(), "https://store.example.com/a", "path separator"},
        {".", video.c_str(), "https://store.example.com/a", "is \".\""},
        {"", video.c_str(), "https://store.example.com/a", "is empty"},
        {"bell\a", video.c_str(), "https://store.example.com/a", "control character"},
        {"a-name-far-too-long-for-a-folder-a-name-far-too-long-for-a-folder", video.c_str(),
         "https://store.example.com/a", "over 64 bytes"},
        {"LocalVideo", "file:///etc/passwd", "https://store.example.com/a", "must be http or https"},
        {"ScriptStore", video.c_str(), "javascript:alert(1)", "must be http or https"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        options.m_PromoGamesList.clear();
        nlohmann::json database;
        // A count of 2 leaves native1 as the only entry, so the single draw must take the bad one.
        database["addtype"]["native"] = "2";
        database["native1"] = {{"name", c.name}, {"vlink", c.vlink}, {"playlink", c.playlink}, {"pakage", "com.x"}};
        server->SetDatabase(database);
        HouseAdLoader* loader = StartLoader(1);
        RunFramesUntil([&] { return loader->Built(); });
        // A refused entry is finished too: the loader must reach Built with an empty list instead
        // of waiting for a game that will not come.
        ASSERT_TRUE(loader->Built()) << c.name;
        EXPECT_TRUE(options.m_PromoGamesList.empty()) << c.name;
        EXPECT_TRUE(Logged(c.logged)) << c.name << ": expected \"" << c.logged << "\"";
        Engine::GameObject::Destroy(&loader->gameObject());
        Engine::Runtime::Frame(1.0f / 60);
    }
}

TEST_F(HouseAdLoaderTest, AStalledServerNeverHoldsUpAFrameAndDoesNotHoldUpQuitting) {
    ServeSample(5, false);
    server->StallPath("/addtype/native.json");
    HouseAdLoader* loader = StartLoader();
    // Replaces the two seconds set by StartLoader, so the stalled read is still under way after
    // the frames below and when the loader is destroyed.
    loader->settings->http.readTimeoutMs = 60000;  // the read would wait a minute
    int frames = 0;
    for (; frames < 120; ++frames) Engine::Runtime::Frame(1.0f / 60);
    EXPECT_EQ(frames, 120);
    EXPECT_FALSE(loader->DatabaseRead());
    EXPECT_FALSE(loader->nowLoad);
    // Destroying the loader (as quitting does) cuts the read under way instead of waiting for it.
    Engine::GameObject::Destroy(&loader->gameObject());
    Engine::Runtime::Frame(1.0f / 60);
    EXPECT_TRUE(options.m_PromoGamesList.empty());
}

TEST_F(HouseAdLoaderTest, ADeadServerIsReportedOnceAndLoadsNothing) {
    const std::string address = server->Address();
    server.reset();  // nothing listens there any more
    // StartLoader asks the fixture's server for its address, so there must be one again. The
    // loader is then pointed back at the old address, which was copied before that server went
    // away.
    server = std::make_unique<Tools::DevDatabaseServer>(nlohmann::json::object(), sampleDir);
    HouseAdLoader* loader = StartLoader();
    loader->uri = address;
    RunFramesUntil([&] { return Logged("could not be read"); });
    EXPECT_TRUE(Logged("house ads: the promotion database could not be read: addtype/native:"));
    EXPECT_FALSE(loader->DatabaseRead());
    // An unreadable database is not the same as an empty one: the build callback does not run at
    // all.
    EXPECT_EQ(built, 0);
}

TEST_F(HouseAdLoaderTest, NoAddressSwitchesHouseAdsOffWithOneLine) {
    Engine::GameObject* object = Engine::GameObject::Create("HouseAds");
    auto* loader = object->AddComponent<HouseAdLoader>();
    // Unlike StartLoader, this leaves uri unset, so the loader has settings but no address.
    loader->settings = Services::HouseAdSettings{};
    Engine::Runtime::Frame(1.0f / 60);
    EXPECT_TRUE(Logged("house ads are off: no databaseAddress in config/houseads.json"));
    // The fixture's server is running all the while, so a count of 0 shows that the loader did not
    // turn to it.
    EXPECT_EQ(server->Requests(), 0);
}

}  // namespace
