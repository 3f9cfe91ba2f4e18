// The skin catalogue's colours can be told apart: at least fifteen skins, every two of them and the wanderers' grey
// at least 12 apart in CIEDE2000, and the catalogue's own "same colour" test tells every two of them apart while a
// colour stays the same as itself. The distance measure is checked against published reference pairs first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/profile_fixture.h"
#include "profile/skins.h"
#include "support/ciede2000.h"

namespace {

TEST(Ciede2000Test, MatchesTheReferencePairs) {
    // Pairs from Sharma, Wu and Dalal's table of test data for CIEDE2000 (L*, a*, b*).
    struct Case {
        glm::dvec3 a, b;
        double expected;
    } cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TestSupport::Ciede2000(c.a, c.b), c.expected, 1e-4);
        EXPECT_NEAR(TestSupport::Ciede2000(c.b, c.a), c.expected, 1e-4) << "symmetric";
    }
    // White and black through the sRGB conversion: L* 100 and 0.
    EXPECT_NEAR(TestSupport::ToLab({1, 1, 1, 1}).x, 100, 1e-3);
    EXPECT_NEAR(TestSupport::ToLab({0, 0, 0, 1}).x, 0, 1e-9);
}

class SkinColoursTest : public TestSupport::ProfileTest {};

TEST_F(SkinColoursTest, EveryTwoSkinsAndTheWanderersGreyAreToldApart) {
    const Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(skins->Creep(), nullptr);
    const std::vector<const Data::Skins::Skin*>& all = skins->AllSkins();
    EXPECT_GE(all.size(), 15u) << "fifteen crowds need fifteen colours";

    std::vector<const Data::Skins::Skin*> colours = all;
    colours.push_back(skins->Creep());
    double smallest = 1e9;
    std::string closest;
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            const double d = TestSupport::Ciede2000(colours[i]->Color(), colours[j]->Color());
            if (d < smallest) {
                smallest = d;
                closest = colours[i]->Name() + " and " + colours[j]->Name();
            }
        }
    EXPECT_GE(smallest, 12) << closest << " are too alike";

    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(skins->IsSameColors(all[i]->Color(), all[i]->Color())) << all[i]->Name();
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(skins->IsSameColors(all[i]->Color(), all[j]->Color()))
                << all[i]->Name() << " and " << all[j]->Name() << " count as the same colour";
    }
}

}  // namespace
