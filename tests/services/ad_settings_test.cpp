// The advertising log's tag and the events' names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ad_fixture.h"
#include "services/ad_log.h"
#include "services/ad_mediation.h"
#include "services/ad_settings.h"

namespace {

using Services::AdSettings;

// Checks how advertising log lines are labelled: event values turn into fixed names, the tag from
// the settings goes in front of each line, and a malformed tag makes loading throw. The fixture
// adds nothing to AdTest, so every test starts with a fresh engine and fake provider. The load and
// install tests go through the shared settings instance, while the table of tags loads into local
// objects.
class AdSettingsTest : public TestSupport::AdTest {};

TEST_F(AdSettingsTest, EveryEventHasItsName) {
    // The cast in the last row reaches the numeric form: 1003 is expected as "Event1003".
    const std::vector<std::pair<Services::AdEvent, std::string>> cases = {
        {Services::AdEvent::Error, "Error"},
        {Services::AdEvent::Opened, "Opened"},
        {Services::AdEvent::Closed, "Closed"},
        {Services::AdEvent::RewardEarned, "RewardEarned"},
        {static_cast<Services::AdEvent>(1003), "Event1003"},
    };
    for (const auto& [event, name] : cases) EXPECT_EQ(Services::AdEventName(event), name);
}

TEST_F(AdSettingsTest, TheShippedSettingsLoadAndTagEveryLine) {
    EXPECT_EQ(AdSettings::LoadChecked(), "");
    Services::AdLog::Info("Banner ad has been shown.");
    EXPECT_EQ(logLines.back(), "info: [AdService] Banner ad has been shown.");
}

TEST_F(AdSettingsTest, ATagMustBeANameInBrackets) {
    struct Case {
        const char* json;
        const char* tag;  // nullptr: rejected
    };
    const std::vector<Case> cases = {
        {R"({"logTag": "[Ads]"})", "[Ads]"},
        {R"({})", "[AdService]"},
        {R"({"logTag": "[Ad mediation 2]"})", "[Ad mediation 2]"},
        {R"({"logTag": "Ads"})", nullptr},
        {R"({"logTag": "[]"})", nullptr},
        {R"({"logTag": "[Ads"})", nullptr},
        {R"({"logTag": "[A]ds]"})", nullptr},
        {R"({"logTag": "[Ads\n]"})", nullptr},
        {R"({"logTag": ""})", nullptr},
        {R"({"logTag": 3})", nullptr},
        {R"({"logTag": "[a very long tag that goes on and on and on]"})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new object for each row keeps an accepted tag from carrying over, which is why the {}
        // row can expect the default tag.
        AdSettings settings;
        if (c.tag) {
            settings.LoadFromJson(nlohmann::json::parse(c.json));
            EXPECT_EQ(settings.logTag, c.tag);
        } else {
            try {
                settings.LoadFromJson(nlohmann::json::parse(c.json));
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& e) {
                // With a start position of 0, rfind can match only at the beginning, so this
                // requires the message to open with the name of the setting.
                EXPECT_EQ(std::string(e.what()).rfind("logTag: ", 0), 0u) << e.what();
            }
        }
    }
}

TEST_F(AdSettingsTest, AnInstalledTagIsUsed) {
    auto settings = std::make_unique<AdSettings>();
    settings->logTag = "[Ads]";
    AdSettings::SetInstance(std::move(settings));
    Services::AdLog::Warning("Banner ad error, timeout");
    EXPECT_EQ(logLines.back(), "warning: [Ads] Banner ad error, timeout");
}

}  // namespace
