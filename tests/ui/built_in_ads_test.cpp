// The game's own advertisement provider: its cards' countdowns and close button on real time, the reward at the end
// of a video, the cards that close themselves in unwatched runs, one card at a time, the "not ready" and failure
// paths its settings make, and the banner in the band at the bottom edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "services/ad_mediation.h"
#include "services/built_in_ads_settings.h"
#include "support/store_fixture.h"
#include "ui/ad_banner_strip.h"
#include "ui/ad_card.h"
#include "ui/built_in_ad_mediation.h"
#include "ui/hud_screens.h"
#include "ui/screen_files.h"
#include "ui/ui_canvas.h"
#include "ui/unwatched_run.h"

namespace {

using Services::AdEvent;
using Services::AdMediation;
using Services::BuiltInAdsSettings;
using UI::AdCard;

// The length of one simulated frame in seconds. The frame counts below come from it: 60 frames
// make a second, so a card of 3 seconds needs 180 frames and a video of 5 seconds needs 300.
constexpr float kFrame = 1.0f / 60;

// Starts each test with a headless loop and a provider made from default settings. A test that
// needs other settings, or a clean list of events, calls Install again, which replaces the
// provider.
class BuiltInAdsTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        Install({});
    }
    /// Installs the provider with `settings`, recording every listener call as "<kind> <event>[: error]".
    void Install(const BuiltInAdsSettings& settings) {
        // Emptied before the new provider is put in, so that a table-driven test can compare the
        // whole list for each row without the events of the row before.
        events.clear();
        AdMediation::Install(UI::MakeBuiltInAdMediation(settings));
        AdMediation& ads = AdMediation::Current();
        // The listeners are set on the provider just installed, so each Install has to set them
        // again. They capture the fixture and write to its list. The initialization listener
        // reports once a test calls Initialize; installing alone adds no event.
        ads.SetInitializationListener([this](bool success, const Services::AdError& error) {
            events.push_back(std::string("init ") + (success ? "success" : "failure") + Suffix(error));
        });
        ads.SetBannerListener(Recorder("banner"));
        ads.SetInterstitialListener(Recorder("interstitial"));
        ads.SetRewardedListener(Recorder("rewarded"));
    }
    // Takes the kind by value and keeps a copy in the returned listener, which is called long
    // after this method has returned. With the kind "rewarded", an opening without an error is
    // recorded as "rewarded Opened".
    Services::AdListener Recorder(std::string kind) {
        return [this, kind](AdEvent event, const Services::AdError& error) {
            events.push_back(kind + " " + Services::AdEventName(event) + Suffix(error));
        };
    }
    // Turns an error into the tail of a recorded line: the text "no network" gives ": no network",
    // and an empty text gives nothing, so that successful events compare as plain names.
    static std::string Suffix(const Services::AdError& error) { return error.text.empty() ? "" : ": " + error.text; }
    // Runs whole engine frames of kFrame real seconds each. The time scale changes how much game
    // time passes in them, not how many are needed for a real second.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(kFrame);
    }
    // Presses and releases the button without running a frame. Callers run one afterwards before
    // they check that the card is gone.
    static void Click(Engine::UI::Button& button) {
        const Engine::UI::PointerData pointer;
        button.OnPointerDown(pointer);
        button.OnPointerUp(pointer, true);
    }
    // What the listeners reported, in the order of the calls. Tests compare it whole, so an extra,
    // missing or misplaced event fails them.
    std::vector<std::string> events;
};

// One kind of card at one game speed. The frame count is one less than the countdown: 3 x 60 - 1 =
// 179 for an interstitial and 5 x 60 - 1 = 299 for a video.
struct CountdownCase {
    const char* name;
    bool video;
    float timeScale;
    int framesBefore;  // the frames after which the reward or the close button is not there yet
    // The full list once the countdown is over. Its first entry is the opening, which must already
    // be there before the countdown ends, and the test adds the closing event to a copy of it.
    std::vector<std::string> atTheEnd;
};

TEST_F(BuiltInAdsTest, ACardCountsRealSecondsToItsRewardOrCloseButtonAndClosesOnlyThen) {
    const std::vector<CountdownCase> cases = {
        {"interstitial", false, 1, 179, {"interstitial Opened"}},
        {"interstitial in the slow motion", false, 0.05f, 179, {"interstitial Opened"}},
        {"video", true, 1, 299, {"rewarded Opened", "rewarded RewardEarned"}},
        {"video in the slow motion", true, 0.05f, 299, {"rewarded Opened", "rewarded RewardEarned"}},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.name);
        Install({});
        // Set before the card opens. At 0.05 the 180 frames of an interstitial hold just 0.15
        // seconds of game time, so a countdown that followed the game's clock would be far from
        // its end.
        Engine::Time::SetTimeScale(c.timeScale);
        AdMediation& ads = AdMediation::Current();
        c.video ? ads.ShowRewarded() : ads.ShowInterstitial();
        AdCard* card = UI::ShownAdCard();
        ASSERT_NE(card, nullptr);
        // The button exists from the start and is hidden until the countdown ends, so having a
        // pointer to it does not mean that it can be used. CloseButtonShown tells the two states
        // apart.
        ASSERT_NE(card->CloseButton(), nullptr);
        EXPECT_EQ(card->SecondsLeft(), c.video ? 5 : 3);
        Frames(c.framesBefore);
        EXPECT_FALSE(card->CloseButtonShown());
        // One frame, about 0.017 seconds, is left here. The number must not have dropped to 0 yet,
        // which it would if the remainder were rounded down to whole seconds.
        EXPECT_GT(card->SecondsLeft(), 0);
        EXPECT_EQ(events, std::vector<std::string>{c.atTheEnd.front()}) << "nothing before the countdown ends";
        card->Close();  // ignored: not yet
        // The frame that completes the countdown, the 180th or the 300th. The early Close above
        // must have left no trace: the same card is still up, and it was not marked to close as
        // soon as it may.
        Frames(1);
        ASSERT_EQ(UI::ShownAdCard(), card);
        EXPECT_TRUE(card->CloseButtonShown());
        EXPECT_EQ(events, c.atTheEnd);
        // Two more seconds, in which the card must not close by itself. That happens in unwatched
        // runs alone.
        Frames(120);
        EXPECT_EQ(UI::ShownAdCard(), card) << "a watched card waits for its close button";
        Click(*card->CloseButton());
        Frames(1);
        EXPECT_EQ(UI::ShownAdCard(), nullptr);
        std::vector<std::string> closed = c.atTheEnd;
        closed.push_back(c.video ? "rewarded Closed" : "interstitial Closed");
        EXPECT_EQ(events, closed);
        // The time scale is shared by the whole engine, so it is put back before the next row sets
        // its own.
        Engine::Time::SetTimeScale(1);
    }
}

// Compares the game's two clocks before and after a long stay of the card. The slow-motion row
// shows that the speed found at the opening comes back, and not simply the normal speed of 1.
TEST_F(BuiltInAdsTest, TheGameStandsStillWhileACardIsUpAndGetsItsSpeedBackAfter) {
    struct Case {
        const char* name;
        bool video;
        float timeScale;  // the game's speed when the card comes up
    };
    const std::vector<Case> cases = {
        {"interstitial", false, 1},
        {"video", true, 1},
        {"video in the slow motion", true, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install({});
        Engine::Time::SetTimeScale(c.timeScale);
        // Lets the game run for a moment at the row's speed, so that the card stops clocks which
        // were moving.
        Frames(3);
        AdMediation& ads = AdMediation::Current();
        c.video ? ads.ShowRewarded() : ads.ShowInterstitial();
        AdCard* card = UI::ShownAdCard();
        ASSERT_NE(card, nullptr);
        // The match's clock is game time, and the crowds move only in physics steps, which follow it.
        const float gameTime = Engine::Time::time();
        const float physicsTime = Engine::Time::fixedTime();
        Frames(400);  // past the countdown: the close button waits for the player
        ASSERT_TRUE(card->CloseButtonShown());
        // Compared exactly, with no tolerance: a stopped clock adds nothing at all over the 400
        // frames, while even a tiny scale would show up here.
        EXPECT_EQ(Engine::Time::time(), gameTime);
        EXPECT_EQ(Engine::Time::fixedTime(), physicsTime);
        Click(*card->CloseButton());
        Frames(1);
        EXPECT_EQ(UI::ShownAdCard(), nullptr);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.timeScale);
        // A second of real time is enough in the slow motion too, where it moves the game's clock
        // by 0.05 seconds.
        Frames(60);
        EXPECT_GT(Engine::Time::time(), gameTime);
        Engine::Time::SetTimeScale(1);
    }
}

// The card goes without its close button being pressed, so this covers the other way out: the
// speed must be restored whenever the card is removed, or the game would stay stopped.
TEST_F(BuiltInAdsTest, ACardTakenWithItsProviderGivesTheGameItsSpeedBack) {
    AdMediation::Current().ShowInterstitial();
    ASSERT_NE(UI::ShownAdCard(), nullptr);
    // Checked without running a frame, since the game has to stop within the call that shows the
    // card.
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    Install({});  // the provider that showed it goes, and the card with it
    Frames(1);
    EXPECT_EQ(UI::ShownAdCard(), nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(BuiltInAdsTest, UnwatchedACardClosesItselfWhenItsCountdownEnds) {
    UI::CurrentUnwatchedRun().adCardsCloseThemselves = true;
    struct Case {
        const char* name;
        std::function<void(AdMediation&)> show;
        // The length of the countdown itself, not one less as in the watched cases: 3 x 60 = 180
        // and 5 x 60 = 300.
        int frames;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"interstitial",
         [](AdMediation& a) { a.ShowInterstitial(); },
         180,
         {"interstitial Opened", "interstitial Closed"}},
        {"video",
         [](AdMediation& a) { a.ShowRewarded(); },
         300,
         {"rewarded Opened", "rewarded RewardEarned", "rewarded Closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install({});
        c.show(AdMediation::Current());
        // Stops one frame short of the end, where the card must still be up. The two frames that
        // follow complete the countdown and leave one more for the card to be gone.
        Frames(c.frames - 1);
        EXPECT_NE(UI::ShownAdCard(), nullptr);
        Frames(2);
        EXPECT_EQ(UI::ShownAdCard(), nullptr);
        // For a video the order matters too: the reward has to be reported before the closing,
        // even when nobody presses the button.
        EXPECT_EQ(events, c.events);
    }
}

// Both kinds share the one place on the screen, so an open interstitial makes the video not ready
// as well.
TEST_F(BuiltInAdsTest, OneCardAtATimeAndTheNextIsReadyOnceItCloses) {
    AdMediation& ads = AdMediation::Current();
    ASSERT_TRUE(ads.IsInterstitialReady());
    ASSERT_TRUE(ads.IsRewardedReady());
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedReady());
    // A show that ignores the readiness answers with an error to the listener of the kind that was
    // asked for. The interstitial stays up, as the click on its close button further down needs.
    ads.ShowRewarded();
    EXPECT_EQ(events.back(), "rewarded Error: another advertisement is on the screen");
    // One frame more than the 180 of the countdown, so the button is there to be clicked. The next
    // load started with the show and has had all this time to finish.
    Frames(181);
    Click(*UI::ShownAdCard()->CloseButton());
    Frames(1);
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsRewardedReady());
}

TEST_F(BuiltInAdsTest, ACardUnderTheProviderThatGoesIsRemovedAndCallsNothing) {
    AdMediation::Current().ShowRewarded();
    ASSERT_NE(UI::ShownAdCard(), nullptr);
    // Drops the opening event, so that whatever is found in the list at the end was reported
    // during or after the removal.
    events.clear();
    AdMediation::Install(nullptr);
    // 400 frames are about 6.7 seconds, well past the 5 at which this video would have earned its
    // reward. A countdown that outlived its provider would therefore be noticed.
    Frames(400);
    EXPECT_EQ(UI::ShownAdCard(), nullptr);
    EXPECT_TRUE(events.empty());
}

// One row: a change to the default settings, the calls made on the provider, then the exact events
// and whether a card is up one frame later.
struct SettingsCase {
    const char* name;
    std::function<void(BuiltInAdsSettings&)> set;
    std::function<void(AdMediation&)> act;
    std::vector<std::string> events;
    bool cardShown;
};

TEST_F(BuiltInAdsTest, TheSettingsMakeEachNotReadyAndFailurePath) {
    // Asks before showing. A video that is not ready therefore leaves no event, whereas a direct
    // show of something not loaded reports an error.
    const auto showVideo = [](AdMediation& a) {
        if (a.IsRewardedReady()) a.ShowRewarded();
    };
    // The settings' arrays are indexed by kind: 0 is the banner, 1 the interstitial and 2 the
    // rewarded video. The rows that change a single index also show that the other kinds keep
    // their defaults.
    const std::vector<SettingsCase> cases = {
        {"defaults", [](BuiltInAdsSettings&) {}, [](AdMediation& a) { a.Initialize(); }, {"init success"}, false},
        {"switched off",
         [](BuiltInAdsSettings& s) { s.enabled = false; },
         [&](AdMediation& a) {
             a.Initialize();
             showVideo(a);
         },
         {"init failure: the built-in ads are switched off (enabled is false in ads.json)"},
         false},
        {"a start that fails",
         [](BuiltInAdsSettings& s) { s.initializeError = "no network"; },
         [](AdMediation& a) { a.Initialize(); },
         {"init failure: no network"},
         false},
        {"videos never fill",
         [](BuiltInAdsSettings& s) { s.fillRate[2] = 0; },
         [&](AdMediation& a) {
             // Twenty attempts, because a rate of 0 has to mean no fill at all and not merely a
             // rare one. A single attempt could miss the difference.
             for (int i = 0; i < 20; ++i) showVideo(a);
         },
         {},
         false},
        {"a show of nothing loaded",
         [](BuiltInAdsSettings& s) { s.fillRate[1] = 0; },
         [](AdMediation& a) { a.ShowInterstitial(); },
         {"interstitial Error: no interstitial is loaded"},
         false},
        {"a video that fails to show",
         [](BuiltInAdsSettings& s) { s.showError[2] = "the video broke"; },
         showVideo,
         {"rewarded Error: the video broke"},
         false},
        {"a banner that fails to show",
         [](BuiltInAdsSettings& s) { s.showError[0] = "no banner today"; },
         [](AdMediation& a) { a.ShowBanner(34, 10, 10); },
         {"banner Error: no banner today"},
         false},
        {"interstitials still fill when videos do not",
         [](BuiltInAdsSettings& s) { s.fillRate[2] = 0; },
         [](AdMediation& a) {
             if (a.IsInterstitialReady()) a.ShowInterstitial();
         },
         {"interstitial Opened"},
         true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so that a change from one row cannot reach the next.
        BuiltInAdsSettings settings;
        c.set(settings);
        Install(settings);
        c.act(AdMediation::Current());
        Frames(1);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(UI::ShownAdCard() != nullptr, c.cardShown);
        // Destroys the card directly, since closing it would mean waiting for its countdown. The
        // frame after this lets it disappear before the next row begins.
        if (AdCard* card = UI::ShownAdCard()) Engine::GameObject::Destroy(&card->gameObject());
        Frames(1);
    }
}

TEST_F(BuiltInAdsTest, ALoadTakesItsRealSecondsAndAHalfFillRateFillsSomeLoadsOnly) {
    BuiltInAdsSettings slow;
    // A load of 2 seconds takes 120 frames. The first check comes after 100 frames, about 1.67
    // seconds, and the second after 130, about 2.17.
    slow.loadSeconds = 2;
    Install(slow);
    AdMediation& ads = AdMediation::Current();
    Frames(100);
    EXPECT_FALSE(ads.IsInterstitialReady());
    Engine::Time::SetTimeScale(0.05f);  // real seconds: the slow motion does not hold a load back
    // In game time these 30 frames are worth 0.025 seconds. A load counted on the game's clock
    // would stand at about 1.69 seconds and still be unfinished.
    Frames(30);
    EXPECT_TRUE(ads.IsInterstitialReady());
    Engine::Time::SetTimeScale(1);
    ads.ShowInterstitial();
    Frames(1);
    // Takes the card off the screen at once. Otherwise the open card would itself make the
    // interstitial not ready, and the check below would say nothing about the load. Since the show
    // 101 frames pass before that check and 126 before the last, on either side of 120.
    Engine::GameObject::Destroy(&UI::ShownAdCard()->gameObject());
    Frames(100);
    EXPECT_FALSE(ads.IsInterstitialReady()) << "the next load started with the show and takes its 2 seconds";
    Frames(25);
    EXPECT_TRUE(ads.IsInterstitialReady());

    BuiltInAdsSettings half;
    half.fillRate[2] = 0.5f;
    Install(half);
    int ready = 0;
    // A round that finds no video runs no frame, so the count can go on only if asking again may
    // itself bring a new attempt to fill. A round that finds one shows it and removes it, which
    // makes room for the next.
    for (int i = 0; i < 200; ++i)
        if (AdMediation::Current().IsRewardedReady()) {
            ++ready;
            AdMediation::Current().ShowRewarded();
            Frames(1);
            Engine::GameObject::Destroy(&UI::ShownAdCard()->gameObject());
            Frames(1);
        }
    // Wide limits for a random result. With 200 even draws about 100 are expected, with a typical
    // spread of 7, so chance alone practically cannot reach 20 or 180, but a rate treated as none
    // or all would.
    EXPECT_GT(ready, 20);
    EXPECT_LT(ready, 180);
}

TEST_F(BuiltInAdsTest, TheBannerSitsInTheBottomBandAndGoesWhenDismissed) {
    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
    AdMediation& ads = AdMediation::Current();
    ASSERT_TRUE(ads.IsBannerReady());
    ads.ShowBanner(Services::kAlignBottom | Services::kAlignHorizontalCenter, 10, 10);
    ads.ShowBanner(34, 10, 10);  // a second show keeps the one banner
    UI::AdBannerStrip* banner = UI::ShownAdBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->View(), nullptr);
    // Gives the elements their places for this screen size before their corners are read.
    canvas.Layout({1080, 1920});
    const Engine::UI::Element& overlay = UI::UICanvas::Instance()->Layer(UI::UILayer::Overlay);
    // Start values far outside the screen, so that the first corner replaces them and the loop
    // ends with the strip's bounding box. The y axis points up: the lowest y is the bottom edge.
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    for (const glm::vec2& corner : banner->View()->CanvasCorners()) {
        lowest = std::min(lowest, corner.y);
        highest = std::max(highest, corner.y);
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
    }
    float layerBottom = 1e9f, layerLeft = 1e9f, layerRight = -1e9f;
    for (const glm::vec2& corner : overlay.CanvasCorners()) {
        layerBottom = std::min(layerBottom, corner.y);
        layerLeft = std::min(layerLeft, corner.x);
        layerRight = std::max(layerRight, corner.x);
    }
    // Distances are measured from the layer's own edges, so the check does not depend on where the
    // canvas has its origin. The offset of 10 also applies at both sides, which makes the strip 20
    // narrower than the layer.
    EXPECT_NEAR(lowest - layerBottom, 10, 0.01f);
    EXPECT_LE(highest - layerBottom, UI::AdBannerStrip::kBandHeight);
    EXPECT_NEAR(left - layerLeft, 10, 0.01f);
    EXPECT_NEAR(layerRight - right, 10, 0.01f);
    // One opening for two shows: the second neither makes another strip nor reports again.
    EXPECT_EQ(events, std::vector<std::string>{"banner Opened"});

    ads.DismissBanner();
    Frames(1);
    EXPECT_EQ(UI::ShownAdBanner(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"banner Opened", "banner Closed"}));
}

TEST_F(BuiltInAdsTest, TheBannersTextFollowsALanguageSwitch) {
    using Brimlark::LanguageCode;
    using Brimlark::Localizator;
    Localizator::SetLanguage(LanguageCode::English);
    AdMediation::Current().ShowBanner(Services::kAlignBottom | Services::kAlignHorizontalCenter, 10, 10);
    UI::AdBannerStrip* banner = UI::ShownAdBanner();
    ASSERT_NE(banner, nullptr);
    // The cast gives null both when there is no such element and when it is not a text, so the one
    // check below covers both.
    auto* label = dynamic_cast<Engine::UI::Text*>(banner->View()->Find("Label"));
    ASSERT_NE(label, nullptr);
    // Ends on English, which tests a switch back to the first language and leaves the shared
    // language setting as it was at the start of the test.
    for (const LanguageCode language : {LanguageCode::Russian, LanguageCode::Spanish, LanguageCode::English}) {
        SCOPED_TRACE(Brimlark::LanguageName(language));
        Localizator::SetLanguage(language);
        Frames(1);
        const std::string pitch = Localizator::s("ad_banner_pitch", language);
        // Looks for the two parts inside the text, because the one label holds both the badge and
        // the pitch. The expected words are asked for by language and so do not depend on the
        // switch having worked.
        EXPECT_NE(label->text().find(Localizator::s("ad_badge", language)), std::string::npos) << label->text();
        EXPECT_NE(label->text().find(pitch), std::string::npos) << label->text();
    }
}

/// The elements that draw something (pictures, texts, buttons) under `element`, the city's marks left out.
void CollectDrawn(Engine::UI::Element& element, std::vector<Engine::UI::Element*>& out) {
    // Leaves out the whole branch, since the children of the marks are not visited either.
    if (element.name == "Marks") return;
    if (dynamic_cast<Engine::UI::Image*>(&element) || dynamic_cast<Engine::UI::Text*>(&element))
        out.push_back(&element);
    // Goes on below elements that were added and below those that were not, so pictures inside
    // plain groups are found too. Inactive elements are not left out, and hidden parts of a screen
    // have to keep clear of the banner as well.
    for (size_t i = 0; i < element.childCount(); ++i) CollectDrawn(element.child(i), out);
}

TEST_F(BuiltInAdsTest, NothingOfTheMatchLayoutLiesUnderTheBannerOnAnyScreenShape) {
    // The strip's top with the placement's offset of 10: inside the band of 150 the match's layout keeps.
    constexpr float kBannerTop = 10 + UI::AdBannerStrip::kHeight;
    static_assert(kBannerTop <= UI::AdBannerStrip::kBandHeight);
    UI::RegisterHUDScreens();
    // Reads the layout the game itself uses, so moving an element in that file into the banner's
    // place makes this test fail.
    const std::filesystem::path file = Engine::Resources::PathOf("screens") / "GameplayScreen.json";
    Engine::UI::LayoutOptions options;
    options.fileName = file.string();
    options.spriteFolder = Engine::Resources::PathOf("ui");
    Engine::UI::Element& layer = UI::UICanvas::Instance()->Layer(UI::UILayer::Screens);
    Engine::UI::Element& screen = layer.AddChild(Engine::UI::BuildLayout(UI::ReadScreenFile(file).root, options));
    // Collected once and used for all the screen shapes: a new layout moves the elements but keeps
    // the tree, so the pointers stay good while the corners have to be read again.
    std::vector<Engine::UI::Element*> drawn;
    CollectDrawn(screen, drawn);
    // Guards against an empty result. With nothing collected, the loops below would check nothing
    // and the test would pass.
    ASSERT_GT(drawn.size(), 10u);
    // The shapes are 9:16, the taller 9:20 and the wider 3:4, so elements tied to different edges
    // or scaled with the screen come out in different places.
    for (const glm::vec2 pixels : {glm::vec2(1080, 1920), glm::vec2(1080, 2400), glm::vec2(1536, 2048)}) {
        SCOPED_TRACE(std::to_string(pixels.x) + " x " + std::to_string(pixels.y));
        UI::UICanvas::Instance()->Canvas().Layout(pixels);
        float layerBottom = 1e9f, layerTop = -1e9f;
        for (const glm::vec2& corner : layer.CanvasCorners()) {
            layerBottom = std::min(layerBottom, corner.y);
            layerTop = std::max(layerTop, corner.y);
        }
        for (Engine::UI::Element* element : drawn) {
            float bottom = 1e9f, top = -1e9f;
            for (const glm::vec2& corner : element->CanvasCorners()) {
                bottom = std::min(bottom, corner.y);
                top = std::max(top, corner.y);
            }
            // A full-screen panel (the half-time alarm) covers everything; anything smaller stays above the band.
            const bool fullScreen = top - bottom >= (layerTop - layerBottom) * 0.9f;
            // Elements without height cover nothing and are passed over. Full-screen means at
            // least nine tenths of the layer's height: on a layer 2000 high, 1800 is let through
            // and 1799 has to stay above the strip.
            if (!fullScreen && top - bottom > 0) {
                EXPECT_GE(bottom - layerBottom, kBannerTop) << element->name;
            }
        }
    }
}

}  // namespace
