// The consent answer: "1" allows and anything else refuses, stored as 1 or 0 and read at the next start; the policy
// text's address by the application's identifier; the consent region by the locale's country or the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "services/analytics.h"
#include "services/analytics_fixture.h"
#include "services/consent_answer.h"
#include "services/consent_region.h"
#include "services/consent_settings.h"
#include "services/policy_checker.h"

namespace {

using Services::PolicyChecker;

// Follows an answer from the dialog's request, through the checker's onClose, to the stored key
// and the permission seen after a restart. These tests install the dialog before starting the
// checker, because the start is what asks. The region test works on plain locale strings and needs
// no store. The settings tests write a small JSON file, read it back and look at the chosen
// address or the error text, and the last test reads the configuration the program really uses.
class ConsentTest : public TestSupport::AnalyticsTest {
protected:
    // The frame runs the checker's start, which reads the stored answer or asks for one; adding
    // the component alone is not enough.
    void StartChecker() {
        Engine::GameObject::Create("PolicyChecker")->AddComponent<PolicyChecker>();
        Engine::Runtime::Frame(1.0f / 60);
    }
};

// Each case spans two runs: the first asks and stores, the second must find the answer and stay
// silent.
TEST_F(ConsentTest, TheAnswerIsStoredAsOneOrZeroAndHoldsAtTheNextStart) {
    struct Case {
        const char* message;
        int stored;
    };
    // The message is matched as exact text. "1 " would pass as a number but is stored as 0, just
    // like "true".
    const std::vector<Case> cases = {{"1", 1}, {"0", 0}, {"", 0}, {"true", 0}, {"1 ", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.message + "\"");
        // Without clearing and saving, the second case would find the 1 stored by the first, and
        // the checker would not ask.
        Engine::PlayerPrefs::DeleteAll();
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        NewRun();
        InstallDialog();
        StartChecker();
        ASSERT_EQ(dialog->requests.size(), 1u);
        // Starts as the opposite of the expected result, so a callback that never runs fails. For
        // "1" it begins false and has to become true.
        bool closedWith = !c.stored;
        // Set after the start, since there is no started instance earlier. A callback must be
        // present for the answer to be stored, as the next test shows.
        PolicyChecker::StartedInstance()->onClose = [&](bool allowed) { closedWith = allowed; };
        Answer(c.message);
        EXPECT_EQ(closedWith, c.stored == 1);
        EXPECT_EQ(PolicyChecker::CanShowPersonalizedAds(), c.stored == 1);

        NewRun();
        EXPECT_FALSE(PolicyChecker::CanShowPersonalizedAds()) << "private until the stored answer is read";
        // The restart dropped the recording dialog. Installing another also gives an empty log, so
        // the check for no requests judges the second run alone.
        InstallDialog();
        StartChecker();
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Services::kConsentKey, -1), c.stored);
        EXPECT_TRUE(dialog->requests.empty()) << "an answer is not asked for again";
        EXPECT_EQ(PolicyChecker::CanShowPersonalizedAds(), c.stored == 1);
        // Only the checker was started here, so it is the checker that passes the answer on to the
        // analytics.
        EXPECT_EQ(Services::Analytics::CollectionAllowed(), c.stored == 1);
    }
}

TEST_F(ConsentTest, AClosedDialogWithoutACallbackRecordsNothing) {
    InstallDialog();
    StartChecker();
    // The start leaves a callback in place, which is how the analytics tests get an answer stored
    // without setting one. Clearing it cuts the path from the answer to the store.
    PolicyChecker::StartedInstance()->onClose = nullptr;
    Answer("1");
    // Proves that the answer reached the checker, so the missing key below is not merely an answer
    // that got lost.
    EXPECT_TRUE(Logged("OnClosed: 1"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Services::kConsentKey));
    EXPECT_FALSE(PolicyChecker::CanShowPersonalizedAds());
}

TEST_F(ConsentTest, TheDialogIsAskedWithThePolicyAddressAndTheForceFlag) {
    // A stored refusal counts as an answer, so the start stays silent and the forced question is
    // the only request.
    Services::StoreConsent(false);
    InstallDialog();
    StartChecker();
    PolicyChecker::ShowDialog(true, [](bool) {});
    ASSERT_EQ(dialog->requests.size(), 1u);
    EXPECT_TRUE(dialog->requests[0].forceAsk);
    EXPECT_EQ(dialog->requests[0].policyAddress, PolicyChecker::GetPolicyUrl());
    // Searching backwards from position 0 can match only at the very beginning, so this is a
    // prefix test: 0 on a match, npos otherwise.
    EXPECT_EQ(dialog->requests[0].policyAddress.rfind("https://", 0), 0u);
}

TEST_F(ConsentTest, AnAnswerAfterTheCheckerIsGoneIsDropped) {
    InstallDialog();
    StartChecker();
    // The copy keeps the answer function callable after the run that created it has ended.
    Services::ConsentRequest request = dialog->requests.back();
    NewRun();
    // The function outlives its checker, so it has to notice that the checker is gone and store
    // nothing.
    request.answer("1");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Services::kConsentKey));
}

TEST(ConsentRegion, TheLocalesCountryDecides) {
    struct Case {
        const char* locale;
        const char* country;
        bool asks;
    };
    // The country is the two letters after "_" or "-", upper-cased, with encoding and modifier cut
    // off: "nb_NO.UTF-8@euro" gives NO and "is-is" gives IS. Three letters, as in "de_DEU", give
    // no country.
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", "DE", true},
        {"fr_FR", "FR", true},
        {"nb_NO.UTF-8@euro", "NO", true},
        {"is-is", "IS", true},
        {"en_US.UTF-8", "US", false},
        {"ru_RU.UTF-8", "RU", false},
        {"en_GB.UTF-8", "GB", false},
        {"C", "", false},
        {"POSIX", "", false},
        {"en", "", false},
        {"", "", false},
        {"de_DEU", "", false},
        {"el_GR.UTF-8", "GR", true},
        {"sv_SE.ISO-8859-1", "SE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Services::CountryOfLocale(c.locale), c.country);
        // Feeds the extracted country straight in, so a locale without one also checks that an
        // empty country does not ask.
        EXPECT_EQ(Services::IsConsentRegionCountry(Services::CountryOfLocale(c.locale)), c.asks);
    }
}

class ConsentSettingsTest : public testing::Test {
protected:
    // The process number keeps test processes running at once from sharing a file. The temporary
    // stream closes at the end of its statement, so the text is on disk before the path is
    // returned.
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("consent-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << text;
        return file;
    }
    // Runs after a failed assertion too, and removing a file that does not exist is no error.
    void TearDown() override {
        std::filesystem::remove(std::filesystem::temp_directory_path() /
                                ("consent-" + std::to_string(::getpid()) + ".json"));
    }
};

TEST_F(ConsentSettingsTest, ThePolicyAddressIsTheFirstPrefixTheIdentifierStartsWith) {
    std::string error;
    const std::optional<Services::ConsentSettings> settings = Services::ConsentConfig::ReadSettings(
        Write(R"({"policyAddresses": [{"prefix": "com.Brimlark.", "address": "https://a.example/p"},
                                      {"prefix": "com.brimlark.crowd", "address": "https://b.example/p"},
                                      {"prefix": "org.crowd.", "address": "http://c.example/p"}],
                  "defaultAddress": "https://d.example/p", "consentRegion": "locale"})"),
        error);
    ASSERT_TRUE(settings) << error;
    struct Case {
        const char* id;
        const char* address;
    };
    // Order beats length: "com.brimlark.crowd" matches the second entry in full, yet the first one
    // wins, with letter case ignored. "org.crowdgame" lacks the prefix's final dot and
    // "com.brimlar" is shorter than the prefix, so both get the default.
    const std::vector<Case> cases = {
        {"com.brimlark.crowd", "https://a.example/p"},
        {"COM.BRIMLARK.CROWD", "https://a.example/p"},
        {"org.crowd.game", "http://c.example/p"},
        {"org.crowdgame", "https://d.example/p"},
        {"", "https://d.example/p"},
        {"com.brimlar", "https://d.example/p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Services::ConsentConfig::PolicyAddressFor(*settings, c.id), c.address);
    }
}

TEST_F(ConsentSettingsTest, ABadFileNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;  // in the error
    };
    // Apart from the first, each text spoils a single field. An empty prefix is refused; every
    // identifier starts with it, so it would hide all later entries.
    const std::vector<Case> cases = {
        {"[", "not a JSON object"},
        {R"({"defaultAddress": "https://d.example", "consentRegion": "locale"})", "\"policyAddresses\""},
        {R"({"policyAddresses": [{"prefix": "a", "address": "javascript:void"}],
             "defaultAddress": "https://d.example", "consentRegion": "locale"})",
         "\"policyAddresses[0].address\" is not an http or https address"},
        {R"({"policyAddresses": [{"prefix": "", "address": "https://a.example"}],
             "defaultAddress": "https://d.example", "consentRegion": "locale"})",
         "\"policyAddresses[0].prefix\""},
        {R"({"policyAddresses": [], "defaultAddress": "file:///etc/passwd", "consentRegion": "locale"})",
         "\"defaultAddress\" is not an http or https address"},
        {R"({"policyAddresses": [], "defaultAddress": "https://d.example", "consentRegion": "sometimes"})",
         "\"consentRegion\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::filesystem::path file = Write(c.text);
        EXPECT_FALSE(Services::ConsentConfig::ReadSettings(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

// Reads the file from the program's configuration folder, so an edit that breaks it fails here.
TEST(ConsentConfigFile, TheShippedSettingsAreUsable) {
    std::string error;
    EXPECT_TRUE(Services::ConsentConfig::ReadSettings(
        Engine::Resources::ConfigDir() / Services::ConsentConfig::kFileName, error))
        << error;
}

}  // namespace
