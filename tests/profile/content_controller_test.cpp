// Content unlocks: the initial and the conditional pass, one delivery per check, conditions by rank and by kind
// usage, the conditions shown for a skin, messages, the checks of the file and the shipped asset.
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "profile/content_controller.h"
#include "profile_fixture.h"

using Data::Score;
using Gameplay::ContentController;

namespace {

// Stands in for the match scene's GameplayController: all Init needs is its OnInitialized event.
struct FakeGameplay {
    // Tests fire this by hand with a null controller. Init subscribes to it, and the conditional
    // pass runs when it is invoked.
    Brimlark::Event<Gameplay::GameplayController*> OnInitialized;
};

// The helpers go through the Instance calls each time and keep no pointers, so they still work
// after a test has swapped the data sets.
class ContentControllerTest : public TestSupport::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The first letter of a name decides its kind: three skins of a, three of b and one of c.
        const char* names[] = {"A1", "A2", "A3", "B1", "B2", "B3", "C1"};
        std::vector<nlohmann::json> skins;
        skins.reserve(std::size(names));
        for (int i = 0; i < 7; ++i)
            skins.push_back(SkinJson(names[i],
                                     names[i][0] == 'A'   ? "a"
                                     : names[i][0] == 'B' ? "b"
                                                          : "c",
                                     {static_cast<float>(i) / 7, 0.5f, 0.5f}));
        MakeSkins({{"kinds", {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}}}, {"skins", skins}});
        // The table starts at rank 1: 0 experience is rank 1, 100 rank 2, 200 rank 3 and 300 rank
        // 4, the highest. A new user is therefore at rank 1.
        MakeUsers({{"experienceForRanks", {0, 100, 200, 300}}});
    }
    Data::User& Local() { return *Data::Users::Instance()->Local(); }
    bool Owns(const char* name) { return Local().IsOwned(Data::Skins::Skins::Instance()->FindByName(name)); }
    const Data::Skins::Skin* SkinNamed(const char* name) { return Data::Skins::Skins::Instance()->FindByName(name); }
    const Data::Skins::Kind* KindNamed(const char* name) { return Data::Skins::Skins::Instance()->FindKind(name); }
    // Only the usage statistic is written, which is all a UseKind condition looks at; no match is
    // played.
    void FinishMatchesWith(const char* kind, int count) {
        for (int i = 0; i < count; ++i) Local().Statistics().LogSkinKindUsed(KindNamed(kind));
    }

    // Without `extra` the default is a JSON null and not an empty object. The is_object test skips
    // it, because update would throw on a null.
    static nlohmann::json Group(const char* condition, const nlohmann::json& skins, const nlohmann::json& extra = {}) {
        nlohmann::json group = {{"condition", condition}, {"content", skins}};
        if (extra.is_object()) group.update(extra);
        return group;
    }
    static nlohmann::json Rank(int rank) { return {{"reachRank", {{"rank", rank}}}}; }
    static nlohmann::json UseKind(const char* kind, int count) {
        return {{"useKind", {{"kind", kind}, {"useCount", count}}}};
    }
};

TEST_F(ContentControllerTest, FirstLaunchGetsTheFirstStartingGroupAndTheNextAtTheNextSetUp) {
    // A new user is at rank 1, so the middle group's condition holds from the beginning. What
    // delays B1 is the order of the passes and not the rank.
    ContentController& content = MakeContent(
        {{"skins", {Group("None", {"A1", "A2"}), Group("ReachRank", {"B1"}, Rank(1)), Group("None", {"A3"})}}});
    FakeGameplay gameplay;
    content.Init(gameplay);  // the initial pass
    EXPECT_TRUE(Owns("A1") && Owns("A2"));
    EXPECT_FALSE(Owns("A3"));
    EXPECT_FALSE(Owns("B1"));  // the conditional pass waits for OnInitialized
    gameplay.OnInitialized.Invoke(nullptr);
    EXPECT_TRUE(Owns("B1"));
    EXPECT_FALSE(Owns("A3"));

    FakeGameplay nextScene;
    // The first starting group is owned by now, so the initial pass of the next Init moves on to
    // the next starting group, past the conditional one between them.
    content.Init(nextScene);
    EXPECT_TRUE(Owns("A3"));
    EXPECT_EQ(Local().Skin()->Kind(), KindNamed("a"));
}

TEST_F(ContentControllerTest, AReachRankGroupArrivesAtTheFirstCheckAfterTheRank) {
    ContentController& content = MakeContent({{"skins", {Group("ReachRank", {"B1", "B2"}, Rank(3))}}});
    // 150 lies between the thresholds of 100 and 200, so the user is at rank 2, one short of what
    // the group asks for.
    Local().SetScore(Score::Experience, 150);  // rank 2
    EXPECT_FALSE(content.CheckAndDeliver());
    EXPECT_FALSE(Owns("B1"));
    Local().SetScore(Score::Experience, 200);     // rank 3
    EXPECT_FALSE(content.CheckAndDeliver(true));  // the initial pass looks only at starting groups
    EXPECT_TRUE(content.CheckAndDeliver());
    EXPECT_TRUE(Owns("B1") && Owns("B2"));
    EXPECT_FALSE(content.CheckAndDeliver());  // delivered: nothing more to give
}

TEST_F(ContentControllerTest, AUseKindGroupArrivesAfterTheFifthMatchWithTheKind) {
    ContentController& content = MakeContent({{"skins", {Group("UseKind", {"C1"}, UseKind("b", 5))}}});
    // Nine matches with another kind must not count. With b the user has four of five, and the
    // next single match meets the condition.
    FinishMatchesWith("a", 9);
    FinishMatchesWith("b", 4);
    EXPECT_FALSE(content.CheckAndDeliver());
    FinishMatchesWith("b", 1);
    EXPECT_TRUE(content.CheckAndDeliver());
    EXPECT_TRUE(Owns("C1"));
}

TEST_F(ContentControllerTest, OneGroupIsDeliveredPerCheck) {
    ContentController& content =
        MakeContent({{"skins",
                      {Group("ReachRank", {"B1"}, Rank(2)), Group("UseKind", {"B2"}, UseKind("a", 1)),
                       Group("ReachRank", {"B3"}, Rank(4))}}});
    // 100 experience is rank 2, so the first two groups are both due at once. They arrive in the
    // order of the file, one per check, while B3 would need rank 4.
    Local().SetScore(Score::Experience, 100);
    FinishMatchesWith("a", 1);
    EXPECT_TRUE(content.CheckAndDeliver());
    EXPECT_TRUE(Owns("B1"));
    EXPECT_FALSE(Owns("B2"));
    EXPECT_TRUE(content.CheckAndDeliver());
    EXPECT_TRUE(Owns("B2"));
    EXPECT_FALSE(content.CheckAndDeliver());
    EXPECT_FALSE(Owns("B3"));
}

TEST_F(ContentControllerTest, OwnershipNotARecordDecidesDelivery) {
    // The null entry must be accepted and skipped. If it counted as a missing skin, the group
    // would never be complete and the second check could not return false.
    ContentController& content = MakeContent({{"skins", {Group("None", {"A1", nullptr, "A2"})}}});
    // A1 is owned before the listener is added, so the counter sees only what the delivery itself
    // hands out.
    Local().Own(SkinNamed("A1"));
    int announced = 0;
    Brimlark::ScopedConnection c = Local().OnSkinOwned.AddListener([&](const Data::Skins::Skin*) { ++announced; });
    EXPECT_TRUE(content.CheckAndDeliver(true));  // A2 was missing
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(content.CheckAndDeliver(true));
}

TEST_F(ContentControllerTest, ConditionsThatCanNeverHoldDeliverNothing) {
    // A rank of 0, a use count of 0 and a missing kind are settings left blank. A bare "at least"
    // comparison would find the first two met by everybody.
    ContentController& content =
        MakeContent({{"skins",
                      {Group("ReachRank", {"B1"}, Rank(0)), Group("UseKind", {"B2"}, UseKind("a", 0)),
                       Group("UseKind", {"B3"}, {{"useKind", {{"useCount", 1}}}})}}});
    // The user is at the highest rank and has used the kind three times, so nothing but the
    // rejected settings can hold the groups back.
    Local().SetScore(Score::Experience, 300);
    FinishMatchesWith("a", 3);
    EXPECT_FALSE(content.CheckAndDeliver());
    EXPECT_FALSE(Owns("B1") || Owns("B2") || Owns("B3"));
}

TEST_F(ContentControllerTest, ASkinShowsTheConditionOfItsFirstGroup) {
    // B2 is listed in two groups, and the first in the file decides which condition is shown. A1
    // is in a starting group, which has no condition, and C1 is in no group at all: both give
    // null.
    ContentController& content = MakeContent({{"skins",
                                               {Group("None", {"A1"}), Group("ReachRank", {"B1", "B2"}, Rank(3)),
                                                Group("UseKind", {"B2"}, UseKind("a", 2))}}});
    EXPECT_EQ(content.GetCondition(SkinNamed("A1")), nullptr);
    EXPECT_EQ(content.GetCondition(SkinNamed("C1")), nullptr);
    const auto* condition = content.GetCondition(SkinNamed("B2"));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->ProgressMax(), 3);
    // Progress is the user's present rank, 1 for a new user, out of the 3 required.
    EXPECT_EQ(condition->Progress(), 1);
    // The caption is built from the names of the group's skins with a space between them.
    EXPECT_EQ(content.skins[1].editorCaption, "B1 B2");
}

TEST_F(ContentControllerTest, MessagesFillInTheirTranslatedFormats) {
    ContentController& content =
        MakeContent({{"skins", {Group("ReachRank", {"B1"}, Rank(3)), Group("UseKind", {"B2"}, UseKind("c", 5))}}});
    // Unknown keys come back unchanged, so a wrong key would show up in the message. The kind's
    // name is looked up under "kind_" followed by the name, and the second format uses {0} twice
    // to check that every occurrence is filled in.
    const ContentController::Translate translate = [](const std::string& key) -> std::string {
        if (key == "content_reach_rank") return "Reach rank {0}!";
        if (key == "content_use_kind") return "Finish {0} matches as {1} ({0})";
        if (key == "kind_c") return "Comet";
        return key;
    };
    EXPECT_EQ(content.skins[0].Condition()->Message(translate), "Reach rank 3!");
    EXPECT_EQ(content.skins[1].Condition()->Message(translate), "Finish 5 matches as Comet (5)");
    // Without a translator the message falls back to the bare key.
    EXPECT_EQ(content.skins[0].Condition()->Message(nullptr), "content_reach_rank");
}

TEST_F(ContentControllerTest, ALaterInitReplacesTheSubscription) {
    ContentController& content = MakeContent({{"skins", {Group("ReachRank", {"B1"}, Rank(1))}}});
    int delivered = 0;
    Brimlark::ScopedConnection c = Local().OnSkinOwned.AddListener([&](const Data::Skins::Skin*) { ++delivered; });
    // Held by pointer so that the test can destroy it before the second one fires, as happens when
    // a scene is left.
    auto first = std::make_unique<FakeGameplay>();
    content.Init(*first);
    FakeGameplay second;
    content.Init(second);
    // The second Init has dropped the first subscription, so this call must reach nobody. If both
    // were kept, the old scene could still trigger a delivery.
    first->OnInitialized.Invoke(nullptr);
    EXPECT_EQ(delivered, 0);
    first.reset();  // the old scene's controller is gone
    second.OnInitialized.Invoke(nullptr);
    // The rank 1 group was due all along, so this one delivery shows that the new subscription is
    // the one that works.
    EXPECT_EQ(delivered, 1);
}

TEST_F(ContentControllerTest, TheFileIsCheckedFieldByField) {
    struct Case {
        nlohmann::json json;
        std::string field;
    };
    // In turn: an unknown skin, an unknown kind, an unknown condition, a number where a skin's
    // name belongs, and a string where a number belongs. The error must name the exact field, with
    // its index, so that it can be found in the file.
    const std::vector<Case> cases = {
        {{{"skins", {Group("None", {"Nope"})}}}, "skins[0].content[0]"},
        {{{"skins", {Group("UseKind", {"A1"}, UseKind("zzz", 1))}}}, "skins[0].useKind.kind"},
        {{{"skins", {Group("Sometimes", {"A1"})}}}, "skins[0].condition"},
        {{{"skins", {{{"condition", 1}, {"content", {5}}}}}}, "skins[0].content[0]"},
        {{{"skins", {Group("ReachRank", {"A1"}, {{"reachRank", {{"rank", "3"}}}})}}}, "skins[0].reachRank.rank"},
    };
    for (const Case& c : cases) {
        // Each case gets a controller of its own, so nothing loaded by one can influence the next.
        ContentController content;
        try {
            content.LoadFromJson(c.json);
            // Reached only when loading did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.field << ": no error";
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can only match at the very start, so this means
            // "begins with". The colon keeps a longer path that starts the same from passing.
            EXPECT_EQ(std::string(e.what()).rfind(c.field + ":", 0), 0u) << e.what();
        }
    }
}

TEST_F(ContentControllerTest, TheShippedAssetStartsWithSkinsOfTheFirstKind) {
    NewRun();  // the shipped catalogue, users and content
    ContentController* content = ContentController::Instance();
    ASSERT_NE(content, nullptr);
    const auto* catalogue = Data::Skins::Skins::Instance();
    ASSERT_FALSE(content->skins.empty());
    const auto& first = content->skins.front();
    EXPECT_TRUE(first.IsInitial());
    ASSERT_FALSE(first.content.empty());
    // The first group is what a new user starts with, so it may hold no skin that has to be earned
    // by an advert or bought.
    for (const auto* skin : first.content) {
        EXPECT_EQ(skin->Kind(), catalogue->Kinds().front()) << skin->Name();
        EXPECT_FALSE(skin->isAdReward || skin->CoinClem) << skin->Name();
    }
    bool byRank = false, byKind = false;
    // insert reports false for a name already present, so a skin listed in two groups fails here.
    // GetCondition would show only the first of them.
    std::set<std::string> unlocked;
    for (const auto& group : content->skins) {
        byRank |= group.condition == ContentController::Content::Type::ReachRank;
        byKind |= group.condition == ContentController::Content::Type::UseKind;
        if (const auto* condition = group.Condition()) {
            EXPECT_TRUE(condition->IsActive());
        }
        for (const auto* skin : group.content) EXPECT_TRUE(unlocked.insert(skin->Name()).second) << skin->Name();
    }
    EXPECT_TRUE(byRank && byKind);
    // The last group's rank must exist in the users' table, or no user could ever reach it.
    EXPECT_LE(content->skins.back().reachRank.rank, Data::Users::Instance()->RankCount());

    FakeGameplay gameplay;
    // The shipped asset then goes through a real launch, Init followed by the event, and the whole
    // first group must be owned afterwards.
    content->Init(gameplay);
    gameplay.OnInitialized.Invoke(nullptr);
    for (const auto* skin : first.content) EXPECT_TRUE(Data::Users::Instance()->Local()->IsOwned(skin));
}

}  // namespace
