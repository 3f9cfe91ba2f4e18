// The skin catalogue: lookups, index clamping, colour separation and the dealing of bot skins, the checks of its file,
// and the shipped catalogue itself.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include <glm/vec3.hpp>

#include "profile/skins.h"
#include "profile_fixture.h"

using Data::Skins::Skin;
using Data::Skins::Skins;

namespace {

// Hue in degrees, saturation and value 0..1, as RGBA.
glm::vec4 FromHsv(float hueDegrees, float s, float v) {
    // The hue is reduced to 0..360 and then to a sector number h from 0 up to 6, which picks the
    // branch below. Pass a hue of 0 or more: fmod keeps the sign, so a negative hue would land in
    // the first branch.
    const float h = std::fmod(hueDegrees, 360.0f) / 60.0f;
    // c is the spread between the largest and smallest channel, x the middle channel before the
    // lift. For (290, 0.9, 0.9): h = 4.83, c = 0.81, x = 0.675, so the fifth branch gives (0.675,
    // 0, 0.81).
    const float c = v * s;
    const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    const float m = v - c;
    glm::vec3 rgb;
    if (h < 1)
        rgb = {c, x, 0};
    else if (h < 2)
        rgb = {x, c, 0};
    else if (h < 3)
        rgb = {0, c, x};
    else if (h < 4)
        rgb = {0, x, c};
    else if (h < 5)
        rgb = {x, 0, c};
    else
        rgb = {c, 0, x};
    // Adding m to all three channels raises the largest to v and the smallest to v - c. The 290
    // degree example has m = 0.09 and ends as (0.765, 0.09, 0.9) with alpha 1.
    return glm::vec4(rgb + m, 1);
}

// Turns a colour into the number list that SkinJson takes. The catalogue accepts four channels as
// well as the three used elsewhere in these tests.
std::vector<float> Rgba(glm::vec4 c) { return {c.r, c.g, c.b, c.a}; }

class SkinsTest : public TestSupport::ProfileTest {
protected:
    /// A catalogue of kinds "a" and "b" (b has no skins unless given) with the given skins.
    Skins& Catalogue(const std::vector<nlohmann::json>& skins) {
        // MakeSkins installs the result as the shared instance, so the returned reference and
        // Skins::Instance() are the same object.
        return MakeSkins({{"kinds", {{{"name", "a"}}, {{"name", "b"}}}}, {"skins", skins}});
    }
};

TEST_F(SkinsTest, LookupsByNameIndexAndKind) {
    Skins& skins = Catalogue(
        {SkinJson("Red", "a", {1, 0, 0}), SkinJson("Green", "a", {0, 1, 0}), SkinJson("Red", "a", {0.5f, 0, 0})});
    // Equal names do not merge: both "Red" entries stay in the list, in file order.
    ASSERT_EQ(skins.AllSkins().size(), 3u);
    EXPECT_EQ(skins.FindByName("Red"), skins.AllSkins()[2]);  // the later of equal names
    EXPECT_EQ(skins.FindByName("Green"), skins.AllSkins()[1]);
    EXPECT_EQ(skins.FindByName("Blue"), nullptr);
    // An index outside the list is clamped to its ends: with three skins -3 reads entry 0 and 1000
    // reads entry 2.
    EXPECT_EQ(skins.AtIndex(-3), skins.AllSkins().front());
    EXPECT_EQ(skins.AtIndex(1), skins.AllSkins()[1]);
    EXPECT_EQ(skins.AtIndex(1000), skins.AllSkins().back());

    // OfKind returns a pointer to a list, and null instead of an empty list when the kind has no
    // skins, so callers must test the pointer before they loop.
    const auto* ofA = skins.OfKind(skins.Kinds()[0]);
    ASSERT_NE(ofA, nullptr);
    EXPECT_EQ(*ofA, skins.AllSkins());
    EXPECT_EQ(skins.OfKind(skins.Kinds()[1]), nullptr);  // a kind without skins
    EXPECT_EQ(skins.OfKind(nullptr), nullptr);
    // The JSON above names no creep, yet there is one. It belongs to no kind and is not counted
    // among the three skins of AllSkins.
    EXPECT_EQ(skins.Creep()->Name(), "Creep");
    EXPECT_EQ(skins.Creep()->Kind(), nullptr);
}

TEST_F(SkinsTest, IsSameColorsWeighsHueAgainstSaturationAndValue) {
    Skins& skins = Catalogue({SkinJson("Red", "a", {1, 0, 0})});
    struct Case {
        glm::vec4 a, b;
        bool same;
        const char* why;
    };
    // The distances quoted here fit a hue difference divided by 30 degrees: 2 / 30 = 0.067 and 4 /
    // 30 = 0.133. The default threshold therefore lies between those two. The first two rows also
    // show that hue is measured the short way round the circle, not as 358 degrees.
    const Case cases[] = {
        {FromHsv(359, 0.8f, 0.9f), FromHsv(1, 0.8f, 0.9f), true, "359 and 1 degrees: distance 0.067"},
        {FromHsv(1, 0.8f, 0.9f), FromHsv(359, 0.8f, 0.9f), true, "the same the other way round"},
        {FromHsv(100, 0.8f, 0.9f), FromHsv(104, 0.8f, 0.9f), false, "4 degrees: distance 0.133"},
        {FromHsv(100, 0.8f, 0.9f), FromHsv(100, 0.6f, 0.9f), false, "saturation 0.2 apart"},
        {FromHsv(100, 0.8f, 0.9f), FromHsv(100, 0.8f, 0.85f), true, "value 0.05 apart"},
        {FromHsv(180, 0.8f, 0.9f), FromHsv(0, 0.8f, 0.9f), false, "opposite hues"},
    };
    for (const Case& c : cases) EXPECT_EQ(skins.IsSameColors(c.a, c.b), c.same) << c.why;
    // The threshold is read at the time of the call, so raising it to 0.2 makes the 4 degree pair,
    // at 0.133, count as the same colour.
    skins.sameColorsThreshold = 0.2f;
    EXPECT_TRUE(skins.IsSameColors(FromHsv(100, 0.8f, 0.9f), FromHsv(104, 0.8f, 0.9f)));
}

TEST_F(SkinsTest, WithOneSkinEveryBotGetsIt) {
    Skins& skins = Catalogue({SkinJson("Red", "a", {1, 0, 0})});
    // The sequence starts from the local player's colour, which here equals the only skin.
    // GetNextRandom must still hand out that skin and not null.
    skins.ResetRandomColorSequence(glm::vec4(1, 0, 0, 1));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(skins.GetNextRandom(), skins.AllSkins()[0]);
    // Five entries are the colour given to the reset plus one for each of the four calls. Repeated
    // colours are kept, not merged.
    EXPECT_EQ(skins.RandomUsedColors().size(), 5u);
}

TEST_F(SkinsTest, BotsAvoidTheLocalColourAndEachOther) {
    const glm::vec4 local = FromHsv(0, 0.9f, 0.9f);
    Skins& skins = Catalogue(
        {SkinJson("Local", "a", Rgba(local)), SkinJson("Green", "a", Rgba(FromHsv(120, 0.9f, 0.9f))),
         SkinJson("Blue", "a", Rgba(FromHsv(240, 0.9f, 0.9f))), SkinJson("Yellow", "a", Rgba(FromHsv(60, 0.9f, 0.9f))),
         SkinJson("Violet", "a", Rgba(FromHsv(290, 0.9f, 0.9f)))});
    // Four skins differ from the local one and four bots are dealt, so a correct deal uses up all
    // of them. The deal is random, hence several rounds, each started by its own reset.
    for (int match = 0; match < 5; ++match) {
        skins.ResetRandomColorSequence(local);
        std::set<std::string> dealt;
        for (int bot = 0; bot < 4; ++bot) {
            const Skin* skin = skins.GetNextRandom();
            EXPECT_NE(skin->Name(), "Local") << "match " << match << " bot " << bot;
            dealt.insert(skin->Name());
        }
        EXPECT_EQ(dealt.size(), 4u) << "match " << match;
    }
}

TEST_F(SkinsTest, WhenEveryColourClashesBotsWalkTheShuffledViewBackwards) {
    const int n = 6;
    std::vector<nlohmann::json> entries;
    entries.reserve(n);
    // The names run from S0 to S5 but the colour is one and the same red, also given to the reset
    // below. No skin can pass the colour test, which forces the fallback order.
    for (int i = 0; i < n; ++i)
        entries.push_back(SkinJson(std::string(1, 'S').append(std::to_string(i)), "a", {1, 0, 0}));
    Skins& skins = Catalogue(entries);
    skins.ResetRandomColorSequence(glm::vec4(1, 0, 0, 1));
    std::vector<const Skin*> dealt;
    dealt.reserve(size_t{2} * n);
    for (int i = 0; i < 2 * n; ++i) dealt.push_back(skins.GetNextRandom());
    // One position back per call: n different skins, then the same cycle again.
    EXPECT_EQ(std::set<const Skin*>(dealt.begin(), dealt.begin() + n).size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(dealt[static_cast<size_t>(i + n)], dealt[static_cast<size_t>(i)]);
}

TEST_F(SkinsTest, TheFileIsCheckedFieldByField) {
    // A small file that is valid as it stands. It leaves out optional members such as
    // sameColorsThreshold and creep, so a case can add them with a bad value.
    const nlohmann::json good = {{"kinds", {{{"name", "a"}, {"ability", {{"speedRatio", 2}}}}}},
                                 {"skins", {SkinJson("Red", "a", {1, 0, 0})}}};
    struct Case {
        nlohmann::json::json_pointer at;
        nlohmann::json value;
        std::string field;
    };
    // Several values sit just past a limit: a characterModel of 4 where 3 is the largest, a colour
    // channel of 1.5, a creep colour with only two channels. The field column is the path that the
    // error must name.
    const std::vector<Case> cases = {
        {"/sameColorsThreshold"_json_pointer, 0.0, "sameColorsThreshold"},
        {"/kinds/0/ability/speedRatio"_json_pointer, 10.5, "kinds[0].ability.speedRatio"},
        {"/kinds/0/name"_json_pointer, "", "kinds[0].name"},
        {"/skins/0/characterModel"_json_pointer, 4, "skins[0].characterModel"},
        {"/skins/0/color/1"_json_pointer, 1.5, "skins[0].color[1]"},
        {"/skins/0/kind"_json_pointer, "nope", "skins[0].kind"},
        {"/skins/0/isAdReward"_json_pointer, "yes", "skins[0].isAdReward"},
        {"/kinds"_json_pointer, nlohmann::json::array(), "kinds"},
        {"/skins"_json_pointer, nlohmann::json::array(), "skins"},
        {"/creep"_json_pointer, {{"name", "Creep"}, {"color", {1, 1}}}, "creep.color"},
    };
    for (const Case& c : cases) {
        nlohmann::json bad = good;
        // The change goes into a fresh copy, so one case cannot disturb the next. Indexing a
        // non-const json with a pointer creates a member that is absent, which is how "/creep" and
        // "/sameColorsThreshold" get in.
        bad[c.at] = c.value;
        Skins skins;
        try {
            skins.LoadFromJson(bad);
            ADD_FAILURE() << c.field << ": no error";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 tests for a prefix. The added colon makes the match exact:
            // "kinds:" does not accept an error about "kinds[0].name:".
            EXPECT_EQ(std::string(e.what()).rfind(c.field + ":", 0), 0u) << e.what();
        }
    }
}

TEST_F(SkinsTest, ABadFileIsReportedWithItsPathAndField) {
    const auto root = dataDir / "resources";
    // The stream below does not create folders, so the path must exist before the file is opened.
    // The stream is a temporary and closes at the end of its statement, which puts the text on
    // disk before LoadChecked reads it.
    std::filesystem::create_directories(root / "Data" / "Skins");
    std::ofstream(root / "Data" / "Skins" / "Skins.json")
        << R"({"kinds": [{"name": "a"}], "skins": [{"name": "X", "kind": "a", "characterModel": 7}]})";
    // The resource root is shared by the whole process. It is put back before the checks, so a
    // failing expectation cannot leave later tests with this folder.
    const auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root);
    const std::string error = Skins::LoadChecked();
    Engine::Resources::SetRoot(previous);
    EXPECT_NE(error.find("Data/Skins/Skins.json: skins[0].characterModel: must be a whole number from 0 to 3"),
              std::string::npos)
        << error;
    // The old root is already back when this is asked, so a failed load leaves no catalogue and is
    // not retried from the restored folder.
    EXPECT_EQ(Skins::Instance(), nullptr);
    EXPECT_TRUE(Logged("error: "));
}

TEST_F(SkinsTest, TheShippedCatalogueKeepsEveryColourApart) {
    Skins* skins = Skins::Instance();
    ASSERT_NE(skins, nullptr);
    ASSERT_GE(skins->Kinds().size(), 5u);
    ASSERT_GE(skins->AllSkins().size(), 24u);

    const auto& all = skins->AllSkins();
    std::set<std::string> names;
    std::set<int> models;
    for (size_t i = 0; i < all.size(); ++i) {
        names.insert(all[i]->Name());
        models.insert(all[i]->characterModel);
        EXPECT_FALSE(skins->IsSameColors(all[i]->Color(), skins->Creep()->Color())) << all[i]->Name();
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(skins->IsSameColors(all[i]->Color(), all[j]->Color()))
                << all[i]->Name() << " and " << all[j]->Name();
    }
    EXPECT_EQ(names.size(), all.size()) << "skin names are unique";
    // Equality of the sets demands both that the four models are in use and that no skin has a
    // model outside 0 to 3.
    EXPECT_EQ(models, (std::set<int>{0, 1, 2, 3}));

    // Every kind has skins and a perk worth having; together they offer speed, more speed, passing and both.
    bool faster = false, muchFaster = false, through = false, both = false;
    for (const auto* kind : skins->Kinds()) {
        const auto* ofKind = skins->OfKind(kind);
        ASSERT_NE(ofKind, nullptr) << kind->Name();
        std::set<int> kindModels;
        for (const auto* skin : *ofKind) kindModels.insert(skin->characterModel);
        EXPECT_GE(kindModels.size(), 2u) << kind->Name() << " skins differ in shape";
        const auto& perk = kind->Ability();
        EXPECT_TRUE(perk.speedRatio > 1.05f || perk.noclipMode) << kind->Name();
        // The flags collect over the kinds, and one kind may set several: a ratio of 1.8 without
        // noclip sets faster and muchFaster, while noclip with 1.5 sets through and both.
        faster |= perk.speedRatio > 1.2f && !perk.noclipMode;
        muchFaster |= perk.speedRatio >= 1.8f && !perk.noclipMode;
        through |= perk.noclipMode;
        both |= perk.noclipMode && perk.speedRatio >= 1.5f;
    }
    EXPECT_TRUE(faster && muchFaster && through && both);
}

}  // namespace
