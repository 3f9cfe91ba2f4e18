// The sound list: reading the catalogue asset, its errors, and the shipped catalogue holding every sound the game
// plays, each rendered as a clip that starts and ends cleanly at a sensible level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/sound_list.h"
#include "foundation/sound_names.h"
#include "foundation/sound_synth.h"
#include "support/engine_fixture.h"

using namespace Brimlark;

namespace {

// Follows a sound from catalogue JSON to rendered clip: reading entries, refusing malformed ones,
// looking up by name and synthesising recipes. The static lookups work on one shared SoundList,
// which a test either installs with SetInstance or leaves to be loaded from the resource root on
// first use. LoadFromJson throws on bad input, while a catalogue that cannot be loaded shows up as
// a captured log line. The recipe checks need no engine and call SoundSynth directly.
class SoundListTest : public TestSupport::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
};

TEST_F(SoundListTest, ReadsEntriesInOrder) {
    SoundList list;
    list.LoadFromJson(nlohmann::json::parse(R"({"AudioClips": [
        {"name": "b", "synth": "click"}, {"name": "a", "synth": "pop_small", "volume": 0.5}]})"));
    ASSERT_EQ(list.AudioClips.size(), 2u);
    EXPECT_EQ(list.AudioClips[0].name, "b");
    EXPECT_EQ(list.AudioClips[1].synth, "pop_small");
    EXPECT_FLOAT_EQ(list.AudioClips[1].volume, 0.5f);
    auto asset = std::make_unique<SoundList>(std::move(list));
    SoundList::SetInstance(std::move(asset));
    EXPECT_EQ(SoundList::GetSoundNames(), (std::vector<std::string>{"b", "a"}));
    const auto full = SoundSynth::Make("pop_small", "x");
    const auto half = SoundList::GetSound("a");
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->name(), "a");
    // Sample 200 lies inside the clip, away from the near-silent start, where an ignored volume
    // could go unnoticed.
    EXPECT_NEAR(half->samples()[200], full->samples()[200] * 0.5f, 1e-6f) << "volume scales the samples";
    // Compares pointers, not samples, so the second lookup must hand back the stored clip instead
    // of rendering an equal one.
    EXPECT_EQ(SoundList::GetSound("a"), half) << "rendered once";
    EXPECT_EQ(SoundList::GetSound("missing"), nullptr);
}

TEST_F(SoundListTest, BadEntriesNameTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each error is a fragment of the message, which must give the index and field at fault. For a
    // repeated name the later entry is blamed and the earlier one cited, so [1] points back to
    // [0].
    const Case cases[] = {
        {R"({})", "AudioClips: missing"},
        {R"({"AudioClips": {}})", "AudioClips: must be an array"},
        {R"({"AudioClips": [3]})", "AudioClips[0]: must be an object"},
        {R"({"AudioClips": [{"synth": "click"}]})", "AudioClips[0].name"},
        {R"({"AudioClips": [{"name": "", "synth": "click"}]})", "AudioClips[0].name"},
        {R"({"AudioClips": [{"name": "a"}]})", "AudioClips[0].synth"},
        {R"({"AudioClips": [{"name": "a", "synth": "kazoo"}]})", "AudioClips[0].synth: unknown recipe 'kazoo'"},
        {R"({"AudioClips": [{"name": "a", "synth": "click", "volume": 1.5}]})", "AudioClips[0].volume"},
        {R"({"AudioClips": [{"name": "a", "synth": "click"}, {"name": "a", "synth": "alarm"}]})",
         "AudioClips[1].name: 'a' is already the name of AudioClips[0]"},
    };
    for (const auto& c : cases) {
        SoundList list;
        // Only std::runtime_error passes: nlohmann's own exceptions do not derive from it, so one
        // leaking out of the reader would fail the test.
        try {
            list.LoadFromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(SoundListTest, MissingCatalogueIsLoggedOnceAndPlaysNothing) {
    // The root outlives the test body, so it is put back below. The checks in between use EXPECT,
    // since a failing ASSERT would return early and leave the empty folder in place.
    const auto root = Engine::Resources::Root();
    const auto empty = std::filesystem::temp_directory_path() / "crowd-sound-empty-resources";
    std::filesystem::create_directories(empty);
    Engine::Resources::SetRoot(empty);
    EXPECT_EQ(SoundList::GetSound(SoundNames::ButtonClick), nullptr);
    // Needs the catalogue again after the failed load above; a second logged attempt would break
    // the count of one.
    EXPECT_TRUE(SoundList::GetSoundNames().empty());
    Engine::Resources::SetRoot(root);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("SoundList.json") != std::string::npos; }),
              1);
}

TEST_F(SoundListTest, ShippedCatalogueHoldsEverySoundTheGamePlays) {
    const std::vector<std::string> played = {
        SoundNames::ButtonClick, SoundNames::AbilityPowerUp, SoundNames::Alarm,     SoundNames::TickTock,
        SoundNames::WinTune,     SoundNames::LoseBells,      SoundNames::RankChime, SoundNames::PickupBeep,
        SoundNames::KillPop,     SoundNames::UnitPop,        SoundNames::Coins,     SoundNames::MusicLoop,
    };
    const auto names = SoundList::GetSoundNames();
    EXPECT_FALSE(Logged("error")) << logLines.front();
    for (const auto& name : played)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "missing " << name;
    // Duplicate names are refused on loading, so equal sizes rule out extra entries: a sound added
    // to the catalogue must join the list above.
    EXPECT_EQ(names.size(), played.size());
}

/// Every recipe the catalogue can use, checked the way an ear would: no click at either end, no offset, a level
/// between quiet and loud.
TEST(SoundSynthTest, EveryRecipeStartsAndEndsCleanlyAtASensibleLevel) {
    for (const std::string& recipe : SoundSynth::Recipes()) {
        SCOPED_TRACE(recipe);
        const auto clip = SoundSynth::Make(recipe, recipe);
        ASSERT_NE(clip, nullptr);
        const auto& s = clip->samples();
        ASSERT_GT(s.size(), 1000u);
        float peak = 0;
        double sum = 0;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        EXPECT_GE(peak, 0.3f);
        EXPECT_LE(peak, 0.6f);
        EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.005) << "no offset";
        // In a loop the last sample is followed by the first, so only their difference matters:
        // 0.15 then 0.16 joins well, though neither is silent.
        if (SoundSynth::IsLoop(recipe)) {
            EXPECT_LT(std::fabs(s.back() - s.front()), 0.02f) << "the loop joins without a step";
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_EQ(s.back(), 0) << "ends in silence";
        }
    }
    EXPECT_EQ(SoundSynth::Make("pop_kill", "a")->samples(), SoundSynth::Make("pop_kill", "b")->samples())
        << "deterministic";
    EXPECT_EQ(SoundSynth::Make("no such recipe", "x"), nullptr);
}

}  // namespace
