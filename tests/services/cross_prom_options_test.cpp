// The promoted games' weighted draw, where their videos go, and the download of a video from the development server
// with its limits: nothing is ever written outside the data folder's secure/ tree, and a failed download leaves
// nothing behind.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "services/cross_prom_options.h"
#include "services/http_fetcher.h"
#include "support/house_ads_fixture.h"

namespace {

using Services::CrossPromOptions;
using Services::GameAd;
using Services::HttpResult;

// Builds a promoted game with just the two fields the draw tests need; the others keep their
// defaults.
GameAd Game(const std::string& name, float weight) {
    GameAd ad;
    ad.m_Name = name;
    ad.m_Probability.m_ChanceWeight = weight;
    return ad;
}

// Gives each test its own CrossPromOptions on top of the house ads fixture, with helpers to wait
// for one download and to look for files that landed beside the data folder.
class CrossPromOptionsTest : public TestSupport::HouseAdsTest {
protected:
    // Runs frames, collecting completed results until the one with this id turns up; results of
    // other ids are ignored. If none comes, the failure is recorded and a default result returned,
    // so the caller's checks still run.
    HttpResult Fetch(Services::HttpFetcher& fetcher, uint64_t id) {
        std::vector<HttpResult> results;
        std::optional<HttpResult> found;
        RunFramesUntil([&] {
            fetcher.TakeCompleted(results);
            for (HttpResult& r : results)
                if (r.id == id) found = std::move(r);
            return found.has_value();
        });
        EXPECT_TRUE(found.has_value());
        return found.value_or(HttpResult{});
    }
    /// Files of the data folder's parent (where a traversal would land), other than the test's own folders.
    std::vector<std::filesystem::path> FilesBesideTheDataFolder() const {
        std::vector<std::filesystem::path> found;
        // Looks at the parent folder's direct entries only and counts just names containing
        // "escaped". That is why the path-like names in the tests use that word.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir.parent_path()))
            if (entry.path().filename().string().find("escaped") != std::string::npos) found.push_back(entry.path());
        return found;
    }
    CrossPromOptions options;
};

TEST_F(CrossPromOptionsTest, WeightsGiveTheirSharesAndAZeroWeightIsNeverDrawn) {
    // The weights sum to 4, so the shares are 1/4, 3/4 and 0: 25, 75 and 0 percent.
    options.m_PromoGamesList = {Game("One", 1), Game("Three", 3), Game("Zero", 0)};
    std::map<std::string, int> draws;
    for (int i = 0; i < 4000; ++i) ++draws[options.GetRandomAd(true).m_Name];
    EXPECT_FLOAT_EQ(options.m_PromoGamesList[0].m_Probability.m_ChancePercent, 25);
    EXPECT_FLOAT_EQ(options.m_PromoGamesList[1].m_Probability.m_ChancePercent, 75);
    EXPECT_FLOAT_EQ(options.m_PromoGamesList[2].m_Probability.m_ChancePercent, 0);
    // Indexing the map adds an absent name with 0, so a game that was not drawn at all reads as 0.
    EXPECT_EQ(draws["Zero"], 0);
    // For 4000 independent draws at 0.75 the standard deviation of the share is about 0.007, so
    // the tolerance of 0.04 is nearly six of them and chance alone should hardly ever fail it.
    EXPECT_NEAR(draws["Three"] / 4000.0, 0.75, 0.04);
    EXPECT_FALSE(Logged("couldn't be picked"));
}

TEST_F(CrossPromOptionsTest, ANegativeWeightIsResetToZeroAndNoWeightAtAllFallsBackToTheFirst) {
    // Added as they stand, -2 and 2 would total 0 and leave nothing to draw from. With the
    // negative weight reset to 0, "Two" holds the whole weight and must win every draw.
    options.m_PromoGamesList = {Game("Minus", -2), Game("Two", 2)};
    for (int i = 0; i < 200; ++i) EXPECT_EQ(options.GetRandomAd(true).m_Name, "Two");
    EXPECT_EQ(options.m_PromoGamesList[0].m_Probability.m_ChanceWeight, 0);
    EXPECT_TRUE(Logged("You can't have negative weight on an item. Reseting item's weight to 0."));
    options.m_PromoGamesList = {Game("A", 0), Game("B", 0)};
    EXPECT_EQ(options.GetRandomAd(true).m_Name, "A");
    EXPECT_TRUE(Logged("Item couldn't be picked... Be sure that you have at least one Promo Game"));
}

TEST_F(CrossPromOptionsTest, VideosLiveUnderSecureAndNamesThatWouldLeaveItHaveNoPath) {
    const auto path = options.GetImagePath("Runner");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dataDir / "secure" / "Runner" / "Runner.mp4");
    // Asking for the path also creates the game's folder, though no video has been stored yet.
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "secure" / "Runner"));
    // The length 5 is needed for the name with a NUL: built from the bare literal, the string
    // would end at "nul" and be an acceptable name. The 65 letters are one more than the 64 bytes
    // a name may have.
    const std::vector<std::string> names = {
        "../escaped",        "../../escaped", "..", ".", "", "a/escaped", "x\\escaped", std::string("nul\0l", 5),
        std::string(65, 'a')};
    for (const std::string& name : names) {
        EXPECT_FALSE(options.GetImagePath(name).has_value()) << name;
        EXPECT_FALSE(options.SetVideoPath(name, "bytes")) << name;
    }
    EXPECT_TRUE(FilesBesideTheDataFolder().empty());
    // The Runner folder exists by now, so this counts files and not folders.
    EXPECT_EQ(FilesUnder(dataDir / "secure").size(), 0u);
}

TEST_F(CrossPromOptionsTest, ALinkInPlaceOfAGamesFolderIsNotFollowed) {
    const std::filesystem::path outside = dataDir.parent_path() / (dataDir.filename().string() + "-escaped");
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(dataDir / "secure");
    // The link points to a real folder, so a check that follows links would take it for the game's
    // own folder and the video would land outside the tree.
    std::filesystem::create_directory_symlink(outside, dataDir / "secure" / "Linked");
    EXPECT_FALSE(options.SetVideoPath("Linked", "bytes"));
    EXPECT_TRUE(Logged("is not a folder"));
    EXPECT_TRUE(FilesUnder(outside).empty());
    // This folder lies beside the data folder, so the test removes it itself. The checks above are
    // EXPECTs, which do not return early, so a failure among them still reaches this line.
    std::filesystem::remove_all(outside);
}

TEST_F(CrossPromOptionsTest, AVideoIsDownloadedIntoItsFileThroughATemporaryFile) {
    ServeSample(2, true);
    Services::HttpFetcher fetcher;
    const auto path = options.GetImagePath("SampleGame1");
    ASSERT_TRUE(path);
    const HttpResult result =
        Fetch(fetcher, fetcher.Download(server->Address() + "/videos/SampleGame1.mp4", 50u << 20, *path));
    EXPECT_EQ(result.status, HttpResult::Status::Ok) << result.error;
    EXPECT_EQ(std::filesystem::file_size(*path), std::filesystem::file_size(sampleDir / "videos" / "SampleGame1.mp4"));
    EXPECT_TRUE(options.DoesImageExists("SampleGame1"));
    EXPECT_EQ(FilesUnder(dataDir / "secure").size(), 1u);  // no temporary file is left
}

TEST_F(CrossPromOptionsTest, FailedDownloadsLeaveNothingAndSayWhy) {
    ServeSample(1, true);
    server->EndlessPath("/endless.json");
    server->MissingPath("/missing.json");
    const std::string address = server->Address();
    struct Case {
        std::string url;
        size_t maxBytes;
        HttpResult::Status status;
        const char* error;
    };
    const Case cases[] = {
        {address + "/videos/SampleGame1.mp4", 1000, HttpResult::Status::TooLarge, "the answer is over 1000 bytes"},
        {address + "/endless.json", 1 << 20, HttpResult::Status::TooLarge, "the answer is over 1048576 bytes"},
        {address + "/missing.json", 1 << 20, HttpResult::Status::HttpError, "the server answered 404"},
        {address + "/videos/Nothing.mp4", 1 << 20, HttpResult::Status::HttpError, "the server answered 404"},
        {"file:///etc/passwd", 1 << 20, HttpResult::Status::Refused, "only http and https"},
        {"ftp://127.0.0.1/x", 1 << 20, HttpResult::Status::Refused, "only http and https"},
        {"http://", 1 << 20, HttpResult::Status::Refused, "only http and https"},
    };
    Services::HttpFetcher fetcher;
    const auto path = options.GetImagePath("Target");
    ASSERT_TRUE(path);
    for (const Case& c : cases) {
        const HttpResult result = Fetch(fetcher, fetcher.Download(c.url, c.maxBytes, *path));
        // Compares names instead of enum values so that a failure prints readable words; the
        // std::string makes it a comparison of text, not of pointers.
        EXPECT_EQ(Services::StatusName(result.status), std::string(Services::StatusName(c.status))) << c.url;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.url << ": " << result.error;
        // All cases share one target path, so checking after each one ties a leftover file to the
        // address that caused it.
        EXPECT_TRUE(FilesUnder(dataDir / "secure").empty()) << c.url;
    }
}

TEST_F(CrossPromOptionsTest, StoppingCutsAStalledRead) {
    server->StallPath("/stalled.json");
    Services::HttpSettings settings;
    // Ten minutes, far longer than the test's frames take, so the read does not time out by itself
    // and only Stop can end it.
    settings.readTimeoutMs = 600000;
    Services::HttpFetcher fetcher(settings);
    const uint64_t id = fetcher.Get(server->Address() + "/stalled.json", 1024);
    int frames = 0;
    std::vector<HttpResult> results;
    for (; frames < 60; ++frames) {
        Engine::Runtime::Frame(1.0f / 60);
        fetcher.TakeCompleted(results);
        ASSERT_TRUE(results.empty());
    }
    EXPECT_EQ(fetcher.Outstanding(), 1u);
    fetcher.Stop();  // returns without waiting out the read
    // A stopped request still delivers a result under its own id, so whoever waits for that id
    // gets an end to it.
    fetcher.TakeCompleted(results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, id);
    EXPECT_EQ(results[0].status, HttpResult::Status::Stopped);
}

}  // namespace
