// A reset starts the next run from a fresh game state: what one run put in the store, the keys, the translations,
// the profile saver, the haptics and the sound manager is gone, nothing of it comes back while the old state goes,
// and going never writes the profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/player_prefs.h"
#include "foundation/crypto.h"
#include "foundation/game_state.h"
#include "foundation/haptics.h"
#include "foundation/localizator.h"
#include "foundation/profile_saver.h"
#include "foundation/save_prefs.h"
#include "foundation/sound_list.h"
#include "foundation/sound_manager.h"
#include "support/store_fixture.h"

namespace {

using Brimlark::SavePrefs;

class SilentHaptics : public Brimlark::IHaptics {
public:
    void LightImpact() override {}
};

class GameStateResetTest : public TestSupport::StoreTest {
protected:
    /// Puts something of this run into every slot the foundation keeps.
    void UseEverySlot() {
        SavePrefs::SetInt("saved", 1);
        ASSERT_TRUE(SavePrefs::Save());
        SavePrefs::SetInt("unsaved", 2);  // in memory only
        (void)Brimlark::Crypto::Crypto::SHA256("a key hashed with the build's keys");
        Brimlark::Localizator::LoadFromText("key\tEnglish\nplay\tPlay\n");
        Brimlark::Localizator::SetDeviceLanguageSource([] { return Brimlark::LanguageCode::Spanish; });
        _listener = Brimlark::Localizator::OnLanguageChanged().AddListener([] {});
        Brimlark::ProfileSaver::Install([] { SavePrefs::Save(); }, [] { return true; });
        Brimlark::Haptics::SetService(std::make_unique<SilentHaptics>());
        Brimlark::SoundManager::GenerateManager();
        Brimlark::SoundManager::SetVibration(true);
        (void)Brimlark::SoundList::GetSoundNames();
    }
    static std::string StoredText() { return ReadFile(Engine::PlayerPrefs::FilePath()); }

    Brimlark::ScopedConnection _listener;
};

TEST_F(GameStateResetTest, NothingOfTheLastRunSurvivesOrComesBack) {
    UseEverySlot();
    ASSERT_FALSE(Brimlark::CurrentGameState().SlotNames().empty());
    const std::string stored = StoredText();

    NewRun();

    EXPECT_EQ(Brimlark::CurrentGameState().SlotNames(), std::vector<std::string>{})
        << "made again while the last run's state went";
    EXPECT_EQ(StoredText(), stored) << "the reset wrote the profile";
    EXPECT_FALSE(SavePrefs::Initialized());
    EXPECT_EQ(Brimlark::Localizator::OnLanguageChanged().ListenerCount(), 0u);
    EXPECT_FALSE(Brimlark::ProfileSaver::IsProfileLoaded());
    EXPECT_EQ(Brimlark::SoundManager::Instance(), nullptr);
    EXPECT_FALSE(Brimlark::SoundManager::GetVibration());
    EXPECT_NE(dynamic_cast<Brimlark::DesktopHaptics*>(&Brimlark::Haptics::Service()), nullptr);

    // The next run reads what was saved, and only that.
    EXPECT_EQ(SavePrefs::GetInt("saved"), 1);
    EXPECT_FALSE(SavePrefs::HasKey("unsaved"));
}

}  // namespace
