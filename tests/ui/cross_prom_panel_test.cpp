// The house ads' panel: when videos are due again, a video downloaded once and played into the panel's sprite, the
// schedule of the shows, and the games it must not show.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/house_ads_fixture.h"
#include "ui/cross_prom_controller.h"
#include "ui/ui_canvas.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using UI::CrossPromController;
using UI::CrossPromStaticData;

// The tests run the house ads' controller against the fixture's server with a fixed clock, and
// collect the addresses it would open in a list. DownloadSample fills the options and completes a
// download pass; a show then draws one of those games and plays its downloaded file, so the tests
// that show a panel serve and download the sample first. InvokeNewAd has two ways in: with true it
// tries to show a game at once, without an argument it schedules a show for later. Preferences
// carry the date and result of the last pass, and the options list is shared by the passes and the
// draws.
constexpr int kTimeNow = 1798200000;  // a fixed "now" (December 2026)

class CrossPromPanelTest : public TestSupport::HouseAdsTest {
protected:
    void SetUp() override {
        HouseAdsTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        controller = CrossPromController::Instance();
        controller->m_OptionsAsset = &options;
        // The controller reads its time through this function, so the ages made by UtcAgo are
        // exact to the second and the due dates do not shift while the test runs.
        controller->now = [] { return std::chrono::system_clock::from_time_t(kTimeNow); };
        controller->networkAvailable = true;
        controller->openUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    // Writes the UTC time that lies this far before the fixed now, in the controller's own format,
    // so that the controller can read it back. A negative duration gives a date in the future:
    // -hours(24 * 30) is thirty days ahead.
    static std::string UtcAgo(std::chrono::system_clock::duration ago) {
        const std::time_t t =
            std::chrono::system_clock::to_time_t(std::chrono::system_clock::from_time_t(kTimeNow) - ago);
        std::tm utc{};
        gmtime_r(&t, &utc);
        char text[32];
        std::strftime(text, sizeof text, CrossPromController::kTimeFormat, &utc);
        return text;
    }
    /// Fills the options with the sample's games (as the loader would) and runs a download pass to its end.
    void DownloadSample(int entries) {
        // Counting starts at 1 because the names have to match the served files, such as
        // /videos/SampleGame1.mp4. With 0 entries no game is added and the pass runs over the list
        // as it stands.
        for (int k = 1; k <= entries; ++k) {
            Services::GameAd ad;
            ad.m_Name = "SampleGame" + std::to_string(k);
            ad.m_PackageID = "com.sample.game" + std::to_string(k);
            ad.m_ImageUrls = server->Address() + "/videos/" + ad.m_Name + ".mp4";
            ad.m_AndroidUrl = "https://store.example.com/store/apps/details?id=" + ad.m_PackageID;
            options.DeserializeList(ad, true);
        }
        controller->CheckForUpdates();
        RunFramesUntil([&] { return !controller->DownloadsRunning() && !controller->m_IsDownloading; }, 5);
        RunFramesUntil([&] { return !controller->DownloadsRunning(); });
    }

    Services::CrossPromOptions options;
    CrossPromController* controller = nullptr;
    std::vector<std::string> opened;
};

TEST_F(CrossPromPanelTest, VideosAreDueAgainOnTheThirdDayAfterASuccessfulPass) {
    struct Case {
        const char* what;
        std::optional<std::string> lastUpdate;
        int status;
        bool due;
    };
    // The result of the last pass counts before its age: a failed one is due again after an hour,
    // a successful one at exactly 72 hours but not at 71 hours 59 minutes. Dates in the future or
    // unreadable count as due, since waiting on them could hold updates back for long or for good.
    const Case cases[] = {
        {"never updated", std::nullopt, 1, true},
        {"a failed pass an hour ago", UtcAgo(hours(1)), 0, true},
        {"a success an hour ago", UtcAgo(hours(1)), 1, false},
        {"a success two days ago", UtcAgo(hours(48)), 1, false},
        {"a success a minute short of three days ago", UtcAgo(hours(72) - minutes(1)), 1, false},
        {"a success three days ago", UtcAgo(hours(72)), 1, true},
        {"a success a week ago", UtcAgo(hours(24 * 7)), 1, true},
        {"a success stored in the future", UtcAgo(-hours(24 * 30)), 1, true},
        {"a stored date that is not a date", std::string("yesterday"), 1, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the first one really has no date. Its status is 1, which
        // shows that a missing date alone makes an update due.
        Engine::PlayerPrefs::DeleteAll();
        if (c.lastUpdate) Engine::PlayerPrefs::SetString(CrossPromStaticData::kLastUpdate, *c.lastUpdate);
        Engine::PlayerPrefs::SetInt(CrossPromStaticData::kLastUpdateStatus, c.status);
        EXPECT_EQ(controller->IsUpdateTime(), c.due) << c.what;
    }
}

TEST_F(CrossPromPanelTest, AVideoIsDownloadedOnceAndPlayedIntoThePanel) {
    ServeSample(2, true);
    DownloadSample(2);
    for (const char* name : {"SampleGame1", "SampleGame2"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "secure" / name / (std::string(name) + ".mp4"))) << name;
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(CrossPromStaticData::kLastUpdateStatus), 1);
    EXPECT_EQ(server->RequestsFor("/videos/SampleGame1.mp4"), 1);
    // A second pass finds the files there and fetches nothing.
    Engine::PlayerPrefs::SetInt(CrossPromStaticData::kLastUpdateStatus, 0);
    // The failed status set above makes a pass due although one has just succeeded. Without it,
    // the unchanged request counts could merely mean that no pass was due.
    DownloadSample(0);
    EXPECT_EQ(server->RequestsFor("/videos/SampleGame1.mp4"), 1);
    EXPECT_EQ(server->RequestsFor("/videos/SampleGame2.mp4"), 1);

    controller->InvokeNewAd(true);
    ASSERT_TRUE(controller->Showing());
    // An ASSERT, since the next line dereferences the chosen game.
    ASSERT_TRUE(controller->m_ChosenAd);
    EXPECT_EQ(controller->m_Title->text(), controller->m_ChosenAd->m_Name);
    RunFramesUntil([&] { return controller->PicturesShown() >= 10; });
    // Checked again after the wait, because the wait can also end by reaching its limit.
    EXPECT_GE(controller->PicturesShown(), 10u);
    // The panel's sprite shows the clip: its middle is the clip's colour, not the blank it started as.
    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
    const Engine::UI::AtlasRegion* region = canvas.sprites().Region(controller->m_VideoImage->sprite);
    ASSERT_NE(region, nullptr);
    const Engine::Texture2D& atlas = canvas.atlas().texture();
    // The uv corner is a fraction of the atlas and the region's size is in pixels. In an atlas
    // 1024 wide, a region at uv.x 0.25 with a width of 300 gives 256 + 75 = 331. The point lies a
    // quarter of the way across and half way down, well inside the region's edges.
    const int x = static_cast<int>(region->uv.x * atlas.width()) + region->size.x / 4;
    const int y = static_cast<int>(region->uv.y * atlas.height()) + region->size.y / 2;
    // Four bytes a pixel, row after row; the fourth is the opacity checked next. The cast makes
    // the index a size_t product instead of an int one.
    const uint8_t* pixel = &atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4];
    EXPECT_EQ(pixel[3], 255);
    // A low bound on the sum of the three colours, out of 765: it tells a picture from black
    // without asking for an exact colour.
    EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 60);

    controller->OnDownloadClick();
    EXPECT_FALSE(controller->Showing());
    ASSERT_EQ(opened.size(), 1u);
    // The chosen game is still set after the panel has closed, and the address is compared with
    // it.
    EXPECT_EQ(opened[0], controller->m_ChosenAd->m_AndroidUrl);
}

TEST_F(CrossPromPanelTest, ClosingThePanelSchedulesTheNextShowThreeToFiveMinutesLater) {
    // The delay is drawn at random, so twenty fixed seeds try the range in a repeatable way. The
    // lower limit of 180 seconds is allowed, the upper one of 300 is not.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(seed);
        controller->OnQuitClick();
        ASSERT_TRUE(controller->ShowScheduled());
        EXPECT_GE(controller->ScheduledDelay(), 180);
        EXPECT_LT(controller->ScheduledDelay(), 300);
        controller->InvokeNewAd();  // already scheduled: unchanged
        controller->DisableCrossProm();
        EXPECT_FALSE(controller->ShowScheduled());
        // Cleared by hand after DisableCrossProm, so that closing the panel can schedule a show
        // again for the next seed.
        controller->m_Disabled = false;
    }
    controller->m_DisableAutoAdShow = true;
    controller->OnQuitClick();
    EXPECT_FALSE(controller->ShowScheduled());
}

TEST_F(CrossPromPanelTest, TheScheduledShowComesAfterItsDelayInFrames) {
    ServeSample(1, true);
    DownloadSample(1);
    controller->InvokeNewAd();
    // The delay is in seconds and the loop runs 60 frames a second: 180 seconds become 10800
    // frames.
    const int delayFrames = controller->ScheduledDelay() * 60;
    int frames = 0;
    // The limit of 24000 frames lies above the 18000 that a delay of 300 seconds would take, so a
    // show that never comes ends in a failed check and not in an endless loop.
    while (!controller->Showing() && frames < 400 * 60) {
        Engine::Runtime::Frame(1.0f / 60);
        ++frames;
    }
    // Two frames of tolerance, as adding up 1/60 in floating point does not meet a whole second
    // exactly.
    EXPECT_NEAR(frames, delayFrames, 2);
}

TEST_F(CrossPromPanelTest, ThisGameAndGamesWithoutVideoAreNeverShown) {
    ServeSample(2, true);
    DownloadSample(2);
    controller->ownPackageId = "com.sample.game1";
    // With two games in the list, a draw that ignored ownPackageId could pick the right one by
    // luck; thirty draws make that very unlikely.
    for (int i = 0; i < 30; ++i) {
        controller->InvokeNewAd(true);
        ASSERT_TRUE(controller->Showing());
        EXPECT_EQ(controller->m_ChosenAd->m_PackageID, "com.sample.game2");
        controller->OnQuitClick();
    }
    // Every game this one: nothing shows, and the draw gives up instead of looping.
    controller->ownPackageId = "com.sample.game2";
    // Removing the first entry leaves just SampleGame2, which has become this game itself.
    options.m_PromoGamesList.erase(options.m_PromoGamesList.begin());
    controller->InvokeNewAd(true);
    EXPECT_FALSE(controller->Showing());
    EXPECT_TRUE(Logged("no promoted game can be shown"));
    // A game whose video is missing is not shown and nothing is scheduled.
    controller->ownPackageId.clear();
    // With ownPackageId empty, the missing file is the one thing left that can rule this game out.
    std::filesystem::remove(dataDir / "secure" / "SampleGame2" / "SampleGame2.mp4");
    controller->InvokeNewAd(true);
    EXPECT_FALSE(controller->Showing());
    // Closing the panel in the loop above had scheduled a show, so this also requires that no
    // earlier schedule is left standing.
    EXPECT_FALSE(controller->ShowScheduled());
}

TEST_F(CrossPromPanelTest, ADamagedVideoIsToldInOneLineAndShowsNoPicture) {
    ServeSample(1, false);
    // Replaces the served file before the download. The temporary stream closes at the end of this
    // statement, so the text is on disk when the server reads it; the download then succeeds and
    // the failure comes at playing.
    std::ofstream(sampleDir / "videos" / "SampleGame1.mp4") << "not a video at all";
    DownloadSample(1);
    controller->InvokeNewAd(true);
    // The panel does open: the damage is noticed later, when the video is played.
    ASSERT_TRUE(controller->Showing());
    RunFramesUntil([&] { return Logged("does not play"); }, 500);
    EXPECT_TRUE(Logged("house ads: the video of SampleGame1 does not play: "));
    EXPECT_EQ(controller->PicturesShown(), 0u);
}

TEST_F(CrossPromPanelTest, AStoreAddressThatIsNotHttpIsNeverOpened) {
    ServeSample(1, true);
    DownloadSample(1);
    // Changed after the download but before the draw, so that the game chosen below carries this
    // address.
    options.m_PromoGamesList[0].m_AndroidUrl = "file:///etc/passwd";
    controller->InvokeNewAd(true);
    ASSERT_TRUE(controller->Showing());
    controller->OnDownloadClick();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Logged("is not http or https; it is not opened"));
}

TEST_F(CrossPromPanelTest, TheGameplaySceneHidesThePanelAndOtherScenesShowIt) {
    controller->hiddenInScene = "Gameplay";
    controller->setwidth();
    EXPECT_EQ(controller->m_AdObject->rect.sizeDelta, glm::vec2(300, 350));
    EXPECT_EQ(controller->m_AdObject->rect.anchoredPosition, glm::vec2(312, 334));
    EXPECT_EQ(controller->m_AdObject->rect.rotation, -15);
    controller->OnSceneLoaded("Gameplay");
    // The panel is hidden by a scale of zero, and shown again by a scale of one.
    EXPECT_EQ(controller->m_AdObject->rect.scale, glm::vec2(0, 0));
    controller->OnSceneLoaded("Loading");
    EXPECT_EQ(controller->m_AdObject->rect.scale, glm::vec2(1, 1));
    // Not the -15 that setwidth gave: loading a scene that shows the panel sets a tilt of its own.
    EXPECT_EQ(controller->m_AdObject->rect.rotation, -10);
}

}  // namespace
