// What each screen makes heard and sent as the player goes through the program: its sounds (heard on the sound
// manager's sources), its advertisement calls (the placements' calls on a recording mediation) and its analytics
// events (a recording analytics provider). One table per screen of (action, sounds, ad calls, events), played in
// order through the real scenes: the menu and its options, the skins screen, the match's half-time panel and
// ability button, the finish screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/element.h"
#include "foundation/scenes_controller.h"
#include "foundation/sound_manager.h"
#include "match/crowd.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"
#include "profile/score.h"
#include "profile/users.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "services/analytics.h"
#include "services/fake_mediation.h"
#include "support/store_fixture.h"
#include "ui/ability_button.h"
#include "ui/finish_screen.h"
#include "ui/hud_marks.h"
#include "ui/main_menu_screen.h"
#include "ui/options_popup.h"
#include "ui/reward_popup.h"
#include "ui/screen_controller.h"
#include "ui/skins_screen.h"

namespace {

using Engine::Runtime;
using Strings = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60;
constexpr int kWaitFrames = 60 * 120;

/// Design events as "name=value", ad events as "ad:sdk/placement".
class RecordingAnalytics : public Services::AnalyticsService {
public:
    explicit RecordingAnalytics(Strings* events) : _events(events) {}
    void Initialize() override {}
    void DesignEvent(const std::string& name, float value) override {
        _events->push_back(name + "=" + std::to_string(static_cast<int>(value)));
    }
    void AdEvent(Services::AdAction, Services::AdType, const std::string& sdkName,
                 const std::string& placement) override {
        _events->push_back("ad:" + sdkName + "/" + placement);
    }

private:
    Strings* _events;
};

/// The sounds started on the sound manager's sources since the last look: a source that plays now and did not play
/// before, plays another clip, or started its clip over.
class SoundRecorder {
public:
    void Look() {
        Brimlark::SoundManager* manager = Brimlark::SoundManager::Instance();
        if (!manager) return;
        std::map<const Engine::AudioSource*, Playing> now;
        for (Engine::AudioSource* source : manager->Sources.list) {
            if (!source->gameObject().activeInHierarchy() || !source->isPlaying() || !source->clip()) continue;
            const Playing playing{source->clip()->name(), source->time()};
            const auto before = _playing.find(source);
            if (before == _playing.end() || before->second.clip != playing.clip || before->second.time > playing.time)
                heard.push_back(playing.clip);
            now[source] = playing;
        }
        _playing = std::move(now);
    }
    Strings heard;

private:
    struct Playing {
        std::string clip;
        float time = 0;
    };
    std::map<const Engine::AudioSource*, Playing> _playing;
};

/// One thing the player does (or waits for) and what it must make heard and called.
struct Cue {
    std::string action;
    std::function<void()> act;
    /// Frames played after the action before the cues are compared (the banner's routine waits 2 seconds).
    int framesAfter = 0;
    Strings sounds;  // each must be heard (others may be too: the match has its own)
    Strings ads;     // exactly these shows and dismissals, in order
    Strings events;  // exactly these analytics events, in order
};

class ScreenCuesTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        Scenes::RegisterAll();
        if (!Engine::SceneManager::IsRegistered(Scenes::kGameplayScene)) GTEST_SKIP() << "no gameplay scene";
        fake = &TestSupport::FakeMediation::InstallNew();
        fake->bannerReady = fake->interstitialReady = fake->rewardedReady = true;
        Services::Analytics::Install(std::make_unique<RecordingAnalytics>(&events));
    }

    template <class T>
    static T* Current() {
        return UI::ScreenController::CurrentOfType<T>();
    }
    void Frame() {
        Runtime::Frame(kFrame);
        sounds.Look();
    }
    template <class Done>
    bool RunUntil(Done done) {
        for (int i = 0; i < kWaitFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static UI::Screens::FinishScreen* FindFinish() {
        return Engine::SceneManager::FindObjectOfType<UI::Screens::FinishScreen>();
    }
    /// A tap on the screen's button of that name, as the canvas routes one.
    static void Tap(UI::AbstractScreen& screen, const char* name) {
        auto* button = dynamic_cast<Engine::UI::Button*>(screen.View()->Find(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        button->OnPointerDown({});
        button->OnPointerUp({}, true);
    }
    Strings AdCallsSince(size_t from) const {
        Strings shown;
        for (size_t i = from; i < fake->calls.size(); ++i)
            if (fake->calls[i].starts_with("Show") || fake->calls[i].starts_with("Dismiss"))
                shown.push_back(fake->calls[i]);
        return shown;
    }
    static std::string Joined(const Strings& items) {
        std::string text;
        for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
        return "[" + text + "]";
    }

    /// Plays the screen's table in order, each action's cues compared on their own.
    void Play(const std::string& screen, const std::vector<Cue>& table) {
        for (const Cue& cue : table) {
            SCOPED_TRACE(screen + ": " + cue.action);
            sounds.Look();
            sounds.heard.clear();
            events.clear();
            const size_t adsFrom = fake->calls.size();
            cue.act();
            sounds.Look();
            Frames(cue.framesAfter);
            for (const std::string& sound : cue.sounds)
                EXPECT_NE(std::find(sounds.heard.begin(), sounds.heard.end(), sound), sounds.heard.end())
                    << screen << ", " << cue.action << ": the sound \"" << sound << "\" was not played; heard "
                    << Joined(sounds.heard);
            EXPECT_EQ(Joined(AdCallsSince(adsFrom)), Joined(cue.ads))
                << screen << ", " << cue.action << ": the advertisement calls";
            EXPECT_EQ(Joined(events), Joined(cue.events)) << screen << ", " << cue.action << ": the analytics events";
        }
    }

    TestSupport::FakeMediation* fake = nullptr;
    Strings events;
    SoundRecorder sounds;
};

TEST_F(ScreenCuesTest, EveryScreenPlaysItsSoundsAndMakesItsAdCallsAndEvents) {
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    ASSERT_TRUE(RunUntil([] {
        return Current<UI::Screens::MainMenuScreen>() && Scenes::ScenesController::IsInstanced() &&
               !Scenes::ScenesController::Instance()->IsLoading();
    }));
    Frames(30);
    Services::Analytics::SetCollectionAllowed(true);
    Services::Analytics::Initialize();
    UI::Screens::MainMenuScreen* menu = Current<UI::Screens::MainMenuScreen>();
    if (menu->CleamPenal && menu->CleamPenal->activeInHierarchy()) menu->ClosePenalReward();
    if (menu->CleamPenal) menu->CleamPenal->SetActive(false);
    const auto back = [] { UI::ScreenController::GoBack(); };

    Play("main menu",
         {
             {"the options button", [&] { Tap(*menu, "OptionsButton"); }, 30, {"ButtonClick"}, {}, {}},
             {"back from the options", back, 30, {}, {}, {}},
             {"the coin bonus's video", [&] { menu->WatchAdsDailycoin(); }, 0, {}, {"ShowRewarded"}, {}},
             {"the skins button", [&] { Tap(*menu, "SkinsButton"); }, 30, {"ButtonClick"}, {"DismissBanner"}, {}},
         });
    auto* skins = Current<UI::Screens::SkinsScreen>();
    ASSERT_NE(skins, nullptr);
    Play("skins screen",
         {
             {"wearing the selected skin", [&] { skins->ConfirmChanges(); }, 30, {"ButtonClick"}, {}, {}},
             {"the skins button again", [&] { Tap(*menu, "SkinsButton"); }, 30, {"ButtonClick"}, {"DismissBanner"}, {}},
             {"the skin's video", [&] { skins->OnAd(); }, 0, {}, {"ShowRewarded"}, {}},
             {"the coin bonus's video", [&] { skins->WatchAdsCleamCoin(); }, 0, {}, {"ShowRewarded"}, {}},
             // The banner comes back by its routine, 2 seconds later.
             {"the back button",
              [&] { Tap(*skins, "BackButton"); },
              150,
              {},
              {"ShowInterstitial", "ShowBanner(34,10,10)"},
              {"ShopBackAds=1"}},
         });

    ASSERT_TRUE(RunUntil([] { return Current<UI::Screens::MainMenuScreen>() != nullptr; }));
    Frames(30);
    menu = Current<UI::Screens::MainMenuScreen>();
    if (menu->CleamPenal) menu->CleamPenal->SetActive(false);
    auto* mode = Gameplay::GameModeController::Instance();
    mode->modeTimerDuration = 50;  // half-time 5 seconds in
    Gameplay::GameplayController* gameplay = Gameplay::GameplayController::Instance();
    // The button runs the search for opponents first; the match starts, with the click, at its end.
    Play("main menu", {{"the start button",
                        [&] {
                            Tap(*menu, "StartButton");
                            RunUntil([&] { return gameplay->IsStarted(); });
                        },
                        0,
                        {"ButtonClick"},
                        {},
                        {}}});
    ASSERT_TRUE(gameplay->IsStarted());
    Frames(2);
    Gameplay::Units::UnitControllerAIPlayer::AddAutopilot(
        *Gameplay::Units::UnitsController::Instance()->LocalPlayerUnit());

    auto* marks = Engine::SceneManager::FindObjectOfType<UI::Gameplay::HUDMarks>();
    ASSERT_NE(marks, nullptr);
    Play("match screen",
         {
             {"half-time", [&] { RunUntil([] { return Engine::Time::timeScale() < 0.5f; }); }, 0, {"alarm"}, {}, {}},
             {"the half-time panel's continue", [&] { marks->ContinueGame(); }, 0, {}, {"ShowInterstitial"}, {}},
         });

    auto* ability = Engine::SceneManager::FindObjectOfType<UI::Gameplay::AbilityButton>();
    ASSERT_NE(ability, nullptr);
    ASSERT_NE(ability->crowd, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        return ability->isActiveAndEnabled() && !ability->crowd->IsAbilityInUse() && ability->crowd->IsAbilityCanUse();
    }));
    Play("match screen", {
                             {"the ability button", [&] { ability->OnClick(); }, 0, {"ELECTRIC Power Up 01"}, {}, {}},
                             {"the ability's video offer", [&] { ability->FastRunAds(); }, 0, {}, {"ShowRewarded"}, {}},
                         });

    ASSERT_EQ(mode->GameResult, Gameplay::Outcome::None) << "the match is still on";
    Play("finish screen",
         {
             {"the match won",
              [&] {
                  mode->FinishGame(Gameplay::Outcome::Win);
                  RunUntil([] { return FindFinish() != nullptr; });
              },
              0,
              {},
              {},
              {"Game_Win=1"}},
             // The after-win moments alternate: an interstitial, then a rewarded video.
             {"the first after-win moment", [] { FindFinish()->WinAds(); }, 0, {}, {"ShowInterstitial"}, {}},
             {"the second after-win moment", [] { FindFinish()->WinAds(); }, 0, {}, {"ShowRewarded"}, {}},
             {"the skin offer's video", [] { FindFinish()->WatchSkinCleam(); }, 0, {}, {"ShowRewarded"}, {}},
         });

    // A rank reached: the finish screen opens the reward popup over itself with the user and the score.
    Data::User* user = Data::Users::Instance()->Local();
    Play("reward popup",
         {{"a rank reached",
           [&] {
               UI::ScreenController::Show<UI::Screens::RewardPopup>(UI::ScreenArgs{user, Data::Score::Experience});
           },
           0,
           {"SUCCESS CHIME Bells Sparkle Tune 04"},
           {},
           {}}});
}

}  // namespace
