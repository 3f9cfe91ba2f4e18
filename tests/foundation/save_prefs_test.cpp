// The preferences store: the fresh store, version counting, save and reload across runs, protected entries, the
// pairing of accessors, and stored text that cannot be decoded.
#include <gtest/gtest.h>

#include "engine/core/player_prefs.h"
#include "foundation/save_prefs.h"
#include "support/store_fixture.h"

using Brimlark::SavePrefs;
using namespace Brimlark::Crypto;

namespace {

// Drives the preferences store through simulated program runs: a test writes through SavePrefs,
// saves, calls NewRun and reads back what reached the engine's PlayerPrefs text. Plain entries
// live under their own name and protected ones under its hash, so both kinds share one dictionary,
// together with the change counter behind Version. Many tests never call Init, because the
// accessors load the stored data themselves on first use. The tests on damaged data write the
// engine text directly, then check which error or which fresh store comes out.
class SavePrefsTest : public TestSupport::StoreTest {
protected:
    // Goes around SavePrefs and puts raw text under the engine key it loads from, so a test can
    // plant damaged or hand-made data. NewRun has to come last: the text is read when the store
    // initialises in the following run. A failed ASSERT_TRUE leaves only this helper, not the
    // calling test.
    void StoreEngineText(const std::string& text) {
        Engine::PlayerPrefs::SetString("SavePrefsData", text);
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        NewRun();
    }
};

TEST_F(SavePrefsTest, AFreshInitHoldsExactlyTheTwoCounters) {
    SavePrefs::Init();
    EXPECT_TRUE(SavePrefs::Initialized());
    // The integer widths are part of the comparison. Dictionary values are variants, so an int32_t
    // 0 under "version" would not equal the int64_t 0 expected here.
    const Dictionary expected{{"globalversion", int32_t{0}}, {"version", int64_t{0}}};
    EXPECT_EQ(SavePrefs::Data(), expected);
    EXPECT_EQ(SavePrefs::Version(), 0);
    // Having no stored text is the normal first start, so unlike damaged text it must not log a
    // warning.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SavePrefsTest, AValueSurvivesSaveAndANewRun) {
    SavePrefs::Init();
    SavePrefs::SetInt("Experiment_PreSpawnAll", 5);
    EXPECT_EQ(SavePrefs::GetInt("Experiment_PreSpawnAll"), 5);
    EXPECT_EQ(SavePrefs::Version(), 1);
    ASSERT_TRUE(SavePrefs::Save());

    // From here the values can only come from the saved text. The count is stored with them: it is
    // still 1 after the reload, so loading does not count as a change.
    NewRun();
    SavePrefs::Init();
    EXPECT_EQ(SavePrefs::GetInt("Experiment_PreSpawnAll"), 5);
    EXPECT_EQ(SavePrefs::Version(), 1);
}

TEST_F(SavePrefsTest, AValueSetWithoutSaveIsLostInTheNextRun) {
    SavePrefs::SetString("a", "kept");
    SavePrefs::Save();
    SavePrefs::SetString("b", "lost");
    NewRun();
    EXPECT_EQ(SavePrefs::GetString("a"), "kept");
    EXPECT_FALSE(SavePrefs::HasKey("b"));
}

// The version counts calls, not differences: two SetInt, one DeleteKey of an absent key and one
// protected SetFloat make 4. Reading, testing for a key and saving leave it alone, and the last
// DeleteKey makes it 5.
TEST_F(SavePrefsTest, EverySetAndDeleteCountsAndNothingElseDoes) {
    SavePrefs::Init();
    SavePrefs::SetInt("k", 1);
    SavePrefs::SetInt("k", 1);       // same value: still a change
    SavePrefs::DeleteKey("absent");  // absent: still a change, nothing else happens
    SavePrefs::SetFloat("f", 0.5f, true);
    EXPECT_EQ(SavePrefs::Version(), 4);
    EXPECT_EQ(SavePrefs::Data().size(), 4u);  // the counters, "k" and the protected "f"

    SavePrefs::GetInt("k");
    SavePrefs::HasKey("k");
    SavePrefs::Save();
    EXPECT_EQ(SavePrefs::Version(), 4);

    SavePrefs::DeleteKey("k");
    EXPECT_FALSE(SavePrefs::HasKey("k"));
    EXPECT_EQ(SavePrefs::Version(), 5);
}

// One name gives two independent slots, the name itself and its hash. Both may be filled at once,
// and the useCrypto flag of a call decides which one it touches, so a value written with the flag
// has to be read, tested and deleted with it.
TEST_F(SavePrefsTest, ProtectedAndPlainEntriesOfOneNameDoNotSeeEachOther) {
    SavePrefs::SetInt("shared", 1);
    EXPECT_FALSE(SavePrefs::HasKey("shared", true));
    SavePrefs::SetInt("shared", 2, true);
    EXPECT_EQ(SavePrefs::GetInt("shared"), 1);
    EXPECT_EQ(SavePrefs::GetInt("shared", 0, true), 2);

    SavePrefs::SetInt("secret", 3, true);
    EXPECT_FALSE(SavePrefs::HasKey("secret"));
    EXPECT_TRUE(SavePrefs::HasKey("secret", true));
    // Stored under the 64-digit hash, the value encrypted.
    const auto it = SavePrefs::Data().find(Crypto::SHA256("secret"));
    ASSERT_NE(it, SavePrefs::Data().end());
    ASSERT_TRUE(std::holds_alternative<Bytes>(it->second));
    // The exact size also shows that nothing is stored beside the two 16-byte cipher blocks.
    EXPECT_EQ(std::get<Bytes>(it->second).size(), 32u);  // a serialised int is 23 bytes: two blocks
    SavePrefs::DeleteKey("secret", true);
    EXPECT_FALSE(SavePrefs::HasKey("secret", true));
}

TEST_F(SavePrefsTest, EveryTypeRoundTripsPlainAndProtectedAcrossARun) {
    // The second pass reuses the names of the first. That works because protected entries go under
    // hashed keys, so the plain entries already saved do not get in the way.
    for (const bool useCrypto : {false, true}) {
        SavePrefs::Set<bool>("bool", true, useCrypto);
        SavePrefs::Set<int>("int", -42, useCrypto);
        // 1 << 40 does not fit in 32 bits, so a value cut to an int on the way would come back as
        // 0.
        SavePrefs::Set<int64_t>("long", int64_t{1} << 40, useCrypto);
        SavePrefs::Set<float>("float", 0.25f, useCrypto);
        SavePrefs::Set<std::string>("string", "Crimson,Lemon", useCrypto);
        SavePrefs::Set<std::vector<int>>("ints", {3, 1, 2}, useCrypto);
        // The empty element has to survive: the list must come back with two strings, not one.
        SavePrefs::Set<std::vector<std::string>>("strings", {"runner", ""}, useCrypto);
        // The typed accessors get names of their own, since a plain entry written with SetInt
        // cannot be read with Get<int>, nor the other way round.
        SavePrefs::SetInt("typedInt", 7, useCrypto);
        SavePrefs::SetFloat("typedFloat", 1.5f, useCrypto);
        SavePrefs::SetString("typedString", "x", useCrypto);
        SavePrefs::Save();
        NewRun();
        EXPECT_TRUE(SavePrefs::Get<bool>("bool", false, useCrypto));
        EXPECT_EQ(SavePrefs::Get<int>("int", 0, useCrypto), -42);
        EXPECT_EQ(SavePrefs::Get<int64_t>("long", 0, useCrypto), int64_t{1} << 40);
        // Exact comparison is fine here: 0.25 and 1.5 have exact binary forms, so a correct round
        // trip changes no bit.
        EXPECT_EQ(SavePrefs::Get<float>("float", 0, useCrypto), 0.25f);
        EXPECT_EQ(SavePrefs::Get<std::string>("string", "", useCrypto), "Crimson,Lemon");
        EXPECT_EQ(SavePrefs::Get<std::vector<int>>("ints", {}, useCrypto), (std::vector<int>{3, 1, 2}));
        EXPECT_EQ(SavePrefs::Get<std::vector<std::string>>("strings", {}, useCrypto),
                  (std::vector<std::string>{"runner", ""}));
        EXPECT_EQ(SavePrefs::GetInt("typedInt", 0, useCrypto), 7);
        EXPECT_EQ(SavePrefs::GetFloat("typedFloat", 0, useCrypto), 1.5f);
        EXPECT_EQ(SavePrefs::GetString("typedString", "", useCrypto), "x");
    }
}

// The defaults are non-zero or non-empty, so a result that was merely zero-initialised would be
// noticed. Absence is the one case that gives the default; a wrong type or a failed decryption
// throws instead.
TEST_F(SavePrefsTest, AbsentKeysGiveTheDefault) {
    EXPECT_EQ(SavePrefs::GetInt("none", 9), 9);
    EXPECT_EQ(SavePrefs::GetInt("none", 9, true), 9);
    EXPECT_EQ(SavePrefs::Get<std::vector<int>>("none", {1}), std::vector<int>{1});
    EXPECT_EQ(SavePrefs::GetString("none", "d", true), "d");
}

// A plain entry remembers the form it was written with. Neither a related type nor the other
// accessor family converts it: SetInt followed by Get<int> throws although both mean an int.
// Changing the accessor for an existing key therefore breaks reading profiles already saved.
TEST_F(SavePrefsTest, AKeyReadWithAnotherAccessorFormIsATypeError) {
    SavePrefs::SetInt("typed", 1);
    SavePrefs::Set<int>("generic", 1);
    SavePrefs::SetInt("protected", 1, true);
    EXPECT_THROW(SavePrefs::GetFloat("typed"), TypeError);
    EXPECT_THROW(SavePrefs::GetString("typed"), TypeError);
    EXPECT_THROW(SavePrefs::Get<int>("typed", 0), TypeError);
    EXPECT_THROW(SavePrefs::GetInt("generic"), TypeError);
    EXPECT_THROW(SavePrefs::Get<float>("generic", 0), TypeError);
    EXPECT_THROW(SavePrefs::Get<std::vector<int>>("generic", {}), TypeError);
    EXPECT_THROW(SavePrefs::GetString("protected", "", true), TypeError);
    EXPECT_EQ(SavePrefs::Get<int>("protected", 0, true), 1);  // SetInt protected is Set<int> protected
}

TEST_F(SavePrefsTest, AProtectedValueThatDoesNotDecryptIsAnErrorNotTheDefault) {
    // Bytes under the protected key that are no ciphertext of this key pair.
    SavePrefs::Set<Bytes>(Crypto::SHA256("Users_Local_Experience"), Bytes(16, 0x42));
    // The 16 bytes planted above fill one whole cipher block, and Set<Bytes> on the hash puts them
    // exactly where the protected lookup for this name reads.
    try {
        SavePrefs::GetInt("Users_Local_Experience", 7, true);
        FAIL() << "no error";
    } catch (const DecodeError& e) {
        // The message must carry the readable name, because the stored key is only a hash and
        // would not tell anyone which entry is damaged.
        EXPECT_NE(std::string(e.what()).find("Users_Local_Experience"), std::string::npos) << e.what();
    }
    // A protected key holding a plain number.
    SavePrefs::SetInt(Crypto::SHA256("other"), 5);
    // Here the slot holds no bytes to decrypt at all, so the failure is a TypeError, not a
    // DecodeError.
    EXPECT_THROW(SavePrefs::GetInt("other", 7, true), TypeError);
}

TEST_F(SavePrefsTest, DamagedStoredTextIsKeptAsideAndTheGameStarts) {
    const std::string header = "0001000000ffffffff0100000000000000";
    // The cases fail at different stages. "abc" leaves half a byte, "zzzz" has an even length but
    // no hex digits, and the two that begin with the header are valid hex that fails later, when
    // the bytes are read as a dictionary.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"odd digit count", "abc"},
        {"not hexadecimal", "zzzz"},
        {"not a dictionary", header + "060100000001610b"},
        {"truncated dictionary", header + "470100000002"},
        {"empty text", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Each case starts from an empty directory and an empty log. Otherwise the copy or the
        // warning left by the case before could satisfy the checks below, and the count of one
        // copy would be wrong.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        logLines.clear();
        StoreEngineText(text);

        SavePrefs::Init();
        const Dictionary fresh{{"globalversion", int32_t{0}}, {"version", int64_t{0}}};
        EXPECT_EQ(SavePrefs::Data(), fresh);
        EXPECT_TRUE(Logged("warning: The stored profile (SavePrefsData in "));
        const auto aside = FilesNamed("SavePrefsData.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy holds the text exactly as it was stored, with one newline added, so the damaged
        // profile can still be examined.
        EXPECT_EQ(ReadFile(aside[0]), text + "\n");

        // The game goes on and saves over the unreadable text; the copy stays.
        SavePrefs::SetInt("k", 1);
        ASSERT_TRUE(SavePrefs::Save());
        NewRun();
        EXPECT_EQ(SavePrefs::GetInt("k"), 1);
        // Still one copy after another run: the text saved in between is readable, so nothing more
        // is set aside.
        EXPECT_EQ(FilesNamed("SavePrefsData.unreadable-").size(), 1u);
    }
}

// Any readable dictionary is accepted, even one without counters. A missing "version" reads as 0
// and is not written back by Init; the first change then counts from there to 1.
TEST_F(SavePrefsTest, AStoredDictionaryIsUsedAsItIs) {
    const Dictionary stored{{"only", std::string("entry")}};
    StoreEngineText(ConvertToHex(SerializeObject(stored)));
    SavePrefs::Init();
    EXPECT_EQ(SavePrefs::Data(), stored);  // no counters added
    EXPECT_EQ(SavePrefs::Version(), 0);
    SavePrefs::SetInt("k", 1);
    EXPECT_EQ(SavePrefs::Version(), 1);
}

TEST_F(SavePrefsTest, AnOperationBeforeInitDoesNotOverwriteTheStoredData) {
    SavePrefs::SetInt("k", 3);
    SavePrefs::Save();
    NewRun();
    // Save has to load the stored text before it writes. If it wrote the still empty store of this
    // run, "k" would be gone in the next one.
    SavePrefs::Save();  // no Init first
    NewRun();
    EXPECT_EQ(SavePrefs::GetInt("k"), 3);
}

TEST_F(SavePrefsTest, DeleteAllEmptiesBothStoresAndRestoresTheCounters) {
    // This value is written straight to the engine's preferences, outside the SavePrefs
    // dictionary. DeleteAll removes it too, so settings kept there do not survive a reset of the
    // profile.
    Engine::PlayerPrefs::SetInt("soundLevel", 3);
    SavePrefs::SetInt("k", 1);
    SavePrefs::DeleteAll();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("soundLevel"));
    const Dictionary fresh{{"globalversion", int32_t{0}}, {"version", int64_t{0}}};
    EXPECT_EQ(SavePrefs::Data(), fresh);
}

TEST_F(SavePrefsTest, TheStoreIsLowercaseHexadecimalUnderOneEngineKey) {
    SavePrefs::SetString("name", "Zed");
    SavePrefs::Save();
    const std::string text = Engine::PlayerPrefs::GetString("SavePrefsData");
    // Passing the text's own length leaves only the digits to be checked.
    EXPECT_TRUE(IsLowerHex(text, text.size()));
    // Decoding the whole text gives back the dictionary, so the stored form is the hex of the
    // serialised bytes and nothing around it.
    EXPECT_EQ(Crypto::DeserializeFromBytes<Dictionary>(ConvertFromHex(text)), SavePrefs::Data());
}

}  // namespace
